// SPDX-License-Identifier: GPL-3.0-or-later
// From real input to the pixels that show it, for several programs in turn:
//
//   latency_probe [--rounds N] [--keep FILE] SCREEN ACTIONS LABEL=WINDOW[>WINDOW]@DISPLAY...
//
// Each program runs on an X server of its own (DISPLAY), in the window named
// by WINDOW: its title, or id:ID (the X window's id, for windows whose title
// changes as they play). With two, the input goes to the first and the
// second is timed: a key typed in one seat of a room, until another seat's
// window shows it (both windows on DISPLAY, side by side: a window hidden
// under another cannot be read back). The input's own window is then timed
// as well, from the same input, as LABEL:input; the two are read in turns,
// so each is looked at half as often as a window timed alone. ACTIONS is a
// round of input separated by ';', played on every program alike and over
// again; a round must leave each picture as it found it (a key and
// Backspace, a move down and back up):
//
//   key KEYSYM   the key goes down; answered when the picture changes
//   move X Y     the pointer jumps to logical pixel (X, Y) of a 320 x 200
//                picture filling the window as the game draws it
//   hold MS      the left button goes down and is let go of MS later;
//                answered by the first change, the step the press makes at
//                once; a second change before the release is the held
//                button's first repeat, timed from the press as well
//
// All of it in one process: the input goes out through XTest, the clock
// (CLOCK_MONOTONIC) is read as soon as it is flushed to the server, and the
// window is read back with XGetImage, a small patch at a time, until the
// patch changes; that is when the pixels can be seen. Reading the whole
// window takes milliseconds, so a first round looks at the whole window
// before and after each input and picks, for each program and input, a patch
// of 32 x 16 window pixels where it changed (the same size for every program,
// so that every read costs the same). Later rounds check that the patch
// shows what it showed then before they send the input, so a program that
// drifted from its round is found, not timed.
//
// Why an X server each: input then reaches each program without switching
// the keyboard focus or moving the pointer across another program's window
// (which sends focus, enter and leave events that a fair comparison would
// have to wait out), and no program's idle waking runs on the server that
// draws another's picture. The programs take their turns input by input, in
// an order that turns round each round, so that whatever else the machine
// does weighs on all alike; before each input a program has had QUIET_MS
// without input, so that a menu that paces its marker has gone quiet and the
// input is the first after a quiet moment. A random part of that time, up
// to a quarter of a second, keeps the inputs out of step with anything a
// program does at a steady pace.
//
// Output, one line a program and kind of input (key, move, press), and one
// for the repeat of a held button where there was one:
//   latency SCREEN KIND LABEL SAMPLES MEDIAN_MS P99_MS MAX_MS
//   repeat SCREEN LABEL SAMPLES MEDIAN_MS P99_MS MAX_MS
// and for the first program against each other, the median of the
// differences between their samples of the same input of the same round:
//   pair SCREEN KIND FIRST OTHER PAIRS MEDIAN_MS
// --keep FILE writes every sample: "ROUND ACTION LABEL KIND MS".

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/view_rect.h"

using namespace sevantik;

namespace {

constexpr int kPatchWidth = 32;
constexpr int kPatchHeight = 16;
constexpr double kQuietMs = 400;
constexpr double kJitterMs = 250;
// Between one program's input and the next program's: the last one's
// drawing threads have gone to sleep.
constexpr double kGapMs = 50;
constexpr double kTimeoutMs = 2000;
// The first round looks this long after a key or a move; a menu's marker
// makes its step at once and its next pass 120 ms later.
constexpr double kSettleMs = 300;

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void sleepUntil(double ms) {
    const double left = ms - nowMs();
    if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(left * 1000)));
}

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "latency_probe: %s\n", message.c_str());
    std::exit(1);
}

struct Action {
    enum class Kind { Key, Move, Hold } kind;
    std::string keysym;
    int x = 0, y = 0;
    double holdMs = 0;
};

const char* kindName(Action::Kind kind) {
    switch (kind) {
    case Action::Kind::Key:
        return "key";
    case Action::Kind::Move:
        return "move";
    case Action::Kind::Hold:
        return "press";
    }
    return "?";
}

std::vector<Action> parseActions(const std::string& text) {
    std::vector<Action> actions;
    std::stringstream all(text);
    std::string one;
    while (std::getline(all, one, ';')) {
        std::istringstream words(one);
        std::string verb;
        if (!(words >> verb)) continue;
        Action action{};
        if (verb == "key" && words >> action.keysym) {
            action.kind = Action::Kind::Key;
        } else if (verb == "move" && words >> action.x >> action.y) {
            action.kind = Action::Kind::Move;
        } else if (verb == "hold" && words >> action.holdMs && action.holdMs > kSettleMs) {
            action.kind = Action::Kind::Hold;
        } else {
            die("cannot read the input \"" + one + "\"");
        }
        actions.push_back(action);
    }
    if (actions.empty()) die("no input to send");
    return actions;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

using Pixels = std::vector<char>;

struct Program {
    std::string label;
    Display* display = nullptr;
    Window window = 0;  // the window timed
    int width = 0, height = 0;
    // The window the input goes to (the focus, the pointer's place): its origin on the screen and its size.
    Window input = 0;
    int rootX = 0, rootY = 0;
    int inputWidth = 0, inputHeight = 0;
    double lastInputEnd = -1e9;
    // Per action, from the first round: where to look, what it showed before.
    std::vector<Rect> first, second;
    std::vector<Pixels> firstBefore;
    // The input's own window when another one is timed, read as a program of its own.
    std::unique_ptr<Program> own;
};

Pixels read(Program& p, const Rect& r) {
    XImage* image = XGetImage(p.display, p.window, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                              AllPlanes, ZPixmap);
    if (image == nullptr) die("cannot read the window of " + p.label);
    Pixels pixels(image->data, image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

Rect whole(const Program& p) { return {0, 0, p.width, p.height}; }

/// The patch `r` of a reading of the whole window, as read() would read it alone.
Pixels crop(const Program& p, const Pixels& all, const Rect& r) {
    const std::size_t line = all.size() / static_cast<std::size_t>(p.height);
    const std::size_t bytes = line / static_cast<std::size_t>(p.width);
    Pixels part;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto from = all.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * line +
                                                                    static_cast<std::size_t>(r.x) * bytes);
        part.insert(part.end(), from, from + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r.w) * bytes));
    }
    return part;
}

/// The patch around the first pixel, in reading order, where two readings of the whole window differ.
std::optional<Rect> changed(const Program& p, const Pixels& before, const Pixels& after) {
    const std::size_t line = before.size() / static_cast<std::size_t>(p.height);
    const std::size_t bytesPerPixel = line / static_cast<std::size_t>(p.width);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        const int y = static_cast<int>(i / line), x = static_cast<int>((i % line) / bytesPerPixel);
        if (x >= p.width) continue;  // padding at the end of a line
        return Rect{std::clamp(x - kPatchWidth / 2, 0, p.width - kPatchWidth), std::min(y, p.height - kPatchHeight),
                    kPatchWidth, kPatchHeight};
    }
    return std::nullopt;
}

Window findWindow(Display* display, Window under, const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &name) && name != nullptr) {
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
        if (found == 0) found = findWindow(display, children[i], title);
    }
    if (children != nullptr) XFree(children);
    return found;
}

/// The window a title or id:ID names, waiting up to ten seconds for a title to appear.
Window windowNamed(Display* display, const std::string& name, const std::string& displayName) {
    if (name.starts_with("id:")) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(name.c_str() + 3, &end, 0);
        XWindowAttributes attributes{};
        if (end == name.c_str() + 3 || *end != '\0' || !XGetWindowAttributes(display, id, &attributes) ||
            attributes.map_state != IsViewable)
            die("no window " + name + " to be seen on " + displayName);
        return id;
    }
    const double until = nowMs() + 10000;
    Window found = 0;
    while ((found = findWindow(display, DefaultRootWindow(display), name)) == 0) {
        if (nowMs() > until) die("no window \"" + name + "\" on " + displayName);
        sleepUntil(nowMs() + 100);
    }
    return found;
}

void measure(Program& p) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(p.display, p.window, &attributes);
    p.width = attributes.width;
    p.height = attributes.height;
    if (p.width < kPatchWidth || p.height < kPatchHeight) die("the window of " + p.label + " is too small");
}

/// `windows` is WINDOW or INPUT>TIMED.
void open(Program& p, const std::string& windows, const std::string& displayName) {
    p.display = XOpenDisplay(displayName.c_str());
    if (p.display == nullptr) die("cannot open the display " + displayName);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(p.display, &event, &error, &major, &minor)) die(displayName + " has no XTest");
    const std::size_t arrow = windows.find('>');
    p.input = windowNamed(p.display, windows.substr(0, arrow), displayName);
    p.window = arrow == std::string::npos ? p.input : windowNamed(p.display, windows.substr(arrow + 1), displayName);
    measure(p);
    if (p.input != p.window) {
        p.own = std::make_unique<Program>();
        p.own->label = p.label + ":input";
        p.own->display = p.display;
        p.own->window = p.input;
        measure(*p.own);
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(p.display, p.input, &attributes);
    p.inputWidth = attributes.width;
    p.inputHeight = attributes.height;
    Window child = 0;
    XTranslateCoordinates(p.display, p.input, DefaultRootWindow(p.display), 0, 0, &p.rootX, &p.rootY, &child);
    XSetInputFocus(p.display, p.input, RevertToParent, CurrentTime);
    XSync(p.display, False);
}

// Where logical pixel (x, y) lies on the screen, as the game maps the input's window to its picture.
void pointAt(const Program& p, int x, int y, int& rootX, int& rootY) {
    const ViewRect view = viewRect(p.inputWidth, p.inputHeight, false);
    rootX = p.rootX + view.x + static_cast<int>((x + 0.5) * view.w / 320.0);
    rootY = p.rootY + view.y + static_cast<int>((y + 0.5) * view.h / 200.0);
}

/// Sends the input that starts an action and returns when it was flushed.
double send(Program& p, const Action& a) {
    switch (a.kind) {
    case Action::Kind::Key: {
        const KeySym sym = XStringToKeysym(a.keysym.c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(p.display, sym);
        if (code == 0) die("no key " + a.keysym);
        XTestFakeKeyEvent(p.display, code, True, CurrentTime);
        break;
    }
    case Action::Kind::Move: {
        int x = 0, y = 0;
        pointAt(p, a.x, a.y, x, y);
        XTestFakeMotionEvent(p.display, DefaultScreen(p.display), x, y, CurrentTime);
        break;
    }
    case Action::Kind::Hold:
        XTestFakeButtonEvent(p.display, 1, True, CurrentTime);
        break;
    }
    XFlush(p.display);
    return nowMs();
}

/// Ends an action: the key or the button goes up.
void release(Program& p, const Action& a) {
    if (a.kind == Action::Kind::Key) {
        XTestFakeKeyEvent(p.display, XKeysymToKeycode(p.display, XStringToKeysym(a.keysym.c_str())), False,
                          CurrentTime);
    } else if (a.kind == Action::Kind::Hold) {
        XTestFakeButtonEvent(p.display, 1, False, CurrentTime);
    }
    XSync(p.display, False);
    p.lastInputEnd = nowMs();
}

/// Reads the patch until it differs from `before`; the time it did, or none.
std::optional<double> waitForChange(Program& p, const Rect& patch, const Pixels& before, double deadline) {
    for (;;) {
        if (read(p, patch) != before) return nowMs();
        if (nowMs() > deadline) return std::nullopt;
    }
}

/// The same for the timed window and the input's own, read in turns until both changed.
std::pair<std::optional<double>, std::optional<double>> waitForBoth(Program& p, const Rect& patch,
                                                                    const Pixels& before, const Rect& ownPatch,
                                                                    const Pixels& ownBefore, double deadline) {
    std::optional<double> seen, ownSeen;
    while (!seen || !ownSeen) {
        if (!seen && read(p, patch) != before) seen = nowMs();
        if (!ownSeen && read(*p.own, ownPatch) != ownBefore) ownSeen = nowMs();
        if (nowMs() > deadline) break;
    }
    return {seen, ownSeen};
}

// A random part of the quiet time, so that the inputs keep no step with
// anything a program does at a steady pace (a poller's 10 ms, a marker's
// 120 ms pass) and meet it at every point of its period.
double jitterMs() {
    static std::mt19937 draw(20241230);
    return std::uniform_real_distribution<double>(0, kJitterMs)(draw);
}

void waitQuiet(Program& p, double& lastAny) {
    sleepUntil(std::max(p.lastInputEnd + kQuietMs + jitterMs(), lastAny + kGapMs));
}

// The first round: where each input changes each picture.
void calibrate(std::vector<Program>& programs, const std::vector<Action>& actions) {
    double lastAny = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        for (Program& p : programs) {
            waitQuiet(p, lastAny);
            const Pixels before = read(p, whole(p));
            const Pixels ownBefore = p.own ? read(*p.own, whole(*p.own)) : Pixels{};
            const double sent = send(p, a);
            Pixels after;
            std::optional<Rect> second;
            if (a.kind == Action::Kind::Hold) {
                sleepUntil(sent + kSettleMs * 2 / 3);
                after = read(p, whole(p));
                sleepUntil(sent + a.holdMs - 20);
                second = changed(p, after, read(p, whole(p)));
            } else {
                sleepUntil(sent + kSettleMs);
                after = read(p, whole(p));
            }
            if (p.own) {
                const Pixels ownAfter = read(*p.own, whole(*p.own));
                const std::optional<Rect> ownFirst = changed(*p.own, ownBefore, ownAfter);
                if (!ownFirst) die(p.own->label + " showed nothing for input " + std::to_string(i + 1));
                p.own->first.push_back(*ownFirst);
                p.own->firstBefore.push_back(crop(*p.own, ownBefore, *ownFirst));
            }
            release(p, a);
            lastAny = nowMs();
            const std::optional<Rect> first = changed(p, before, after);
            if (!first) die(p.label + " showed nothing for input " + std::to_string(i + 1));
            p.first.push_back(*first);
            p.firstBefore.push_back(crop(p, before, *first));
            p.second.push_back(second.value_or(Rect{}));
        }
    }
}

double medianOf(const std::vector<double>& sorted) {
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

struct Sample {
    std::string label, kind;
    double ms;
    int round = 0;
    std::size_t action = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 50;
    std::string keep;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-' && argv[arg][1] == '-'; arg += 2) {
        const std::string option = argv[arg];
        if (option == "--rounds") {
            rounds = std::atoi(argv[arg + 1]);
        } else if (option == "--keep") {
            keep = argv[arg + 1];
        } else {
            die("unknown option " + option);
        }
    }
    if (argc - arg < 3 || rounds < 1) {
        std::fprintf(stderr,
                     "usage: latency_probe [--rounds N] [--keep FILE] SCREEN ACTIONS LABEL=WINDOW[>WINDOW]@DISPLAY...\n");
        return 2;
    }
    const std::string screen = argv[arg];
    const std::vector<Action> actions = parseActions(argv[arg + 1]);
    std::vector<Program> programs;
    for (int i = arg + 2; i < argc; ++i) {
        const std::string given = argv[i];
        const std::size_t equals = given.find('='), at = given.rfind('@');
        if (equals == std::string::npos || at == std::string::npos || at < equals) die("cannot read " + given);
        Program p;
        p.label = given.substr(0, equals);
        open(p, given.substr(equals + 1, at - equals - 1), given.substr(at + 1));
        programs.push_back(std::move(p));
    }
    // Every pointer where the round leaves it, so that the first round starts as the others do.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        if (it->kind != Action::Kind::Move) continue;
        for (Program& p : programs) {
            send(p, *it);
            p.lastInputEnd = nowMs();
        }
        break;
    }
    calibrate(programs, actions);

    std::FILE* kept = keep.empty() ? nullptr : std::fopen(keep.c_str(), "w");
    std::vector<Sample> samples, repeats;
    int missed = 0;
    double lastAny = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const Action& a = actions[i];
            for (std::size_t k = 0; k < programs.size(); ++k) {
                Program& p = programs[(k + static_cast<std::size_t>(round)) % programs.size()];
                waitQuiet(p, lastAny);
                const Rect& patch = p.first[i];
                const Pixels before = read(p, patch);
                const Pixels ownBefore = p.own ? read(*p.own, p.own->first[i]) : Pixels{};
                if (before != p.firstBefore[i] || (p.own && ownBefore != p.own->firstBefore[i]))
                    die(p.label + " does not show before input " + std::to_string(i + 1) + " of round " +
                        std::to_string(round) + " what it showed in the first round");
                const double sent = send(p, a);
                std::optional<double> seen;
                if (p.own) {
                    const auto [timed, own] =
                        waitForBoth(p, patch, before, p.own->first[i], ownBefore, sent + kTimeoutMs);
                    seen = timed;
                    if (!own) {
                        ++missed;
                        std::fprintf(stderr, "latency_probe: %s showed nothing for input %zu of round %d\n",
                                     p.own->label.c_str(), i + 1, round);
                    } else {
                        samples.push_back({p.own->label, kindName(a.kind), *own - sent, round, i});
                        if (kept != nullptr)
                            std::fprintf(kept, "%d %zu %s %s %.3f\n", round, i + 1, p.own->label.c_str(),
                                         kindName(a.kind), *own - sent);
                    }
                } else {
                    seen = waitForChange(p, patch, before, sent + kTimeoutMs);
                }
                if (!seen) {
                    ++missed;
                    std::fprintf(stderr, "latency_probe: %s showed nothing for input %zu of round %d\n",
                                 p.label.c_str(), i + 1, round);
                } else {
                    samples.push_back({p.label, kindName(a.kind), *seen - sent, round, i});
                    if (kept != nullptr)
                        std::fprintf(kept, "%d %zu %s %s %.3f\n", round, i + 1, p.label.c_str(), kindName(a.kind),
                                     *seen - sent);
                }
                if (a.kind == Action::Kind::Hold) {
                    const Rect& second = p.second[i];
                    if (seen && second.w > 0) {
                        // The repeat comes a third of a second after the press; reading
                        // all that time would only load the server.
                        const Pixels shown = read(p, second);
                        sleepUntil(sent + kSettleMs * 2 / 3);
                        if (const auto again = waitForChange(p, second, shown, sent + a.holdMs)) {
                            repeats.push_back({p.label, "repeat", *again - sent});
                            if (kept != nullptr)
                                std::fprintf(kept, "%d %zu %s repeat %.3f\n", round, i + 1, p.label.c_str(),
                                             *again - sent);
                        } else {
                            ++missed;
                            std::fprintf(stderr, "latency_probe: %s did not repeat input %zu of round %d\n",
                                         p.label.c_str(), i + 1, round);
                        }
                    }
                    sleepUntil(sent + a.holdMs);
                }
                release(p, a);
                lastAny = nowMs();
            }
        }
    }
    if (kept != nullptr) std::fclose(kept);

    const auto report = [&](const std::vector<Sample>& from, const char* head, bool withKind) {
        std::map<std::pair<std::string, std::string>, std::vector<double>> groups;
        std::vector<std::pair<std::string, std::string>> order;
        for (const Sample& s : from) {
            auto key = std::make_pair(s.kind, s.label);
            if (groups.find(key) == groups.end()) order.push_back(key);
            groups[key].push_back(s.ms);
        }
        for (const auto& key : order) {
            std::vector<double>& ms = groups[key];
            std::sort(ms.begin(), ms.end());
            const std::size_t n = ms.size();
            const double median = medianOf(ms);
            const double p99 = ms[static_cast<std::size_t>(0.99 * static_cast<double>(n - 1))];
            if (withKind) {
                std::printf("%s %s %s %s %zu %.2f %.2f %.2f\n", head, screen.c_str(), key.first.c_str(),
                            key.second.c_str(), n, median, p99, ms.back());
            } else {
                std::printf("%s %s %s %zu %.2f %.2f %.2f\n", head, screen.c_str(), key.second.c_str(), n, median,
                            p99, ms.back());
            }
        }
    };
    report(samples, "latency", true);
    report(repeats, "repeat", false);
    // The first program against each other one, input by input: the two
    // samples of a pair were taken moments apart, so a change in what the
    // machine does meanwhile weighs on both.
    for (std::size_t other = 1; other < programs.size(); ++other) {
        std::map<std::string, std::vector<double>> differences;
        std::vector<std::string> kinds;
        for (const Sample& a : samples) {
            if (a.label != programs[0].label) continue;
            for (const Sample& b : samples) {
                if (b.label != programs[other].label || b.round != a.round || b.action != a.action) continue;
                if (differences.find(a.kind) == differences.end()) kinds.push_back(a.kind);
                differences[a.kind].push_back(a.ms - b.ms);
            }
        }
        for (const std::string& kind : kinds) {
            std::vector<double>& d = differences[kind];
            std::sort(d.begin(), d.end());
            std::printf("pair %s %s %s %s %zu %.2f\n", screen.c_str(), kind.c_str(), programs[0].label.c_str(),
                        programs[other].label.c_str(), d.size(), medianOf(d));
        }
    }
    for (Program& p : programs) XCloseDisplay(p.display);
    return missed == 0 ? 0 : 1;
}
