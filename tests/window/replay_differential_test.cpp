// SPDX-License-Identifier: GPL-3.0-or-later
// A recording replays the very game the window played, whatever the input's
// timing: seeded streams of SDL events, timed as a player's hands give them,
// drive the window machine through SDL's own queue on a virtual clock; each
// run is recorded and replayed headless, and at every wait the two must show
// the same picture, read the same clock and input and hold the same state
// (its digest at every wait, all of it every 16th wait and at the end).
// Its length is the rig of this one test (clock, hands, digest), used by no other.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/screens.h"
#include "fleet/ship_market.h"
#include "platform/headless_machine.h"
#include "platform/recording_file.h"
#include "platform/sdl_machine.h"
#include "rules/state_json.h"
#include "screen/picture.h"
#include "screen/screen_text.h"
#include "tests/busy_policy.h"
#include "tests/soak/random_player.h"
#include "texts/cp437.h"

namespace sevantik {
namespace {

using soak::mixedSeed;
using soak::RandomPlayer;
using soak::RunConfig;

constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 240;

/// The player has stopped: the stream ends at this wait, as a replay does
/// when its recording is over.
struct StreamEnded {};

class Draws {
public:
    explicit Draws(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t below(std::uint64_t n) { return n <= 1 ? 0 : engine_() % n; }
    std::uint64_t between(std::uint64_t low, std::uint64_t high) { return low + below(high - low + 1); }
    bool chance(double p) { return static_cast<double>(engine_() >> 11) * 0x1.0p-53 < p; }

private:
    std::mt19937_64 engine_;
};

// --- the clock ----------------------------------------------------------------

/// Virtual time and the events due in it: each is put on SDL's queue as soon
/// as the clock is looked at after its time, as real input arrives while the
/// game is busy, and a wait with nothing on the queue sleeps to the next one.
class VirtualClock : public SdlClock {
public:
    explicit VirtualClock(std::uint64_t seed) : draws_(seed), now_(1'000'000'000 + draws_.below(1'000'000'000)) {}

    std::uint64_t nowUs() override {
        // Time passes between two looks at the clock too.
        if (draws_.chance(0.1)) now_ += draws_.below(2000);
        pushDue();
        return now_;
    }

    bool waitEvent(SDL_Event* event, int timeoutMs) override {
        pushDue();
        if (SDL_PollEvent(event) != 0) return true;
        const std::uint64_t deadline =
            timeoutMs < 0 ? std::numeric_limits<std::uint64_t>::max() : now_ + std::uint64_t(timeoutMs) * 1000;
        for (;;) {
            if (queue_.empty() || queue_.begin()->first > deadline) {
                if (timeoutMs < 0) throw std::logic_error("the game waits for input and none will come");
                now_ = std::max(now_, deadline);
                return SDL_PollEvent(event) != 0;
            }
            now_ = std::max(now_, queue_.begin()->first);
            pushDue();
            if (SDL_PollEvent(event) != 0) return true;
        }
    }

    void sleepUs(std::uint64_t us) override {
        now_ += us;
        pushDue();
    }

    void schedule(std::uint64_t atUs, const SDL_Event& event) { queue_.emplace(atUs, event); }
    /// The game works for a while before it looks for input again.
    void busy() {
        if (draws_.chance(0.15)) now_ += draws_.between(200, 25'000);
    }
    bool nothingScheduled() const { return queue_.empty(); }
    std::uint64_t now() const { return now_; }
    std::uint64_t fed() const { return fed_; }

private:
    void pushDue() {
        while (!queue_.empty() && queue_.begin()->first <= now_) {
            SDL_Event event = queue_.begin()->second;
            queue_.erase(queue_.begin());
            if (SDL_PushEvent(&event) < 0) throw std::runtime_error(std::string("SDL_PushEvent: ") + SDL_GetError());
            ++fed_;
        }
    }

    Draws draws_;
    std::uint64_t now_;
    std::multimap<std::uint64_t, SDL_Event> queue_;  // equal times keep their order
    std::uint64_t fed_ = 0;
};

// --- the hands ------------------------------------------------------------------

/// Logical pixel to window pixel, as the window maps it back.
std::pair<int, int> windowPoint(int x, int y, bool squarePixels) {
    const ViewRect view = viewRect(kWindowWidth, kWindowHeight, squarePixels);
    return {static_cast<int>(view.x + (x + 0.5) * view.w / kScreenWidth),
            static_cast<int>(view.y + (y + 0.5) * view.h / kScreenHeight)};
}

/// Takes what the random player puts in its script: every event it hands
/// over, and the time its waits let pass.
struct Intents : RecordingSink {
    std::vector<std::pair<std::uint64_t, std::vector<ScriptEvent>>> steps;
    void step(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) override {
        steps.emplace_back(advanceMs, events);
    }
};

/// The random player's intents turned into what SDL gives a window: glides
/// of the pointer, quick and held clicks, keys one by one or in bursts, each
/// at its own time.
class Hands {
public:
    Hands(VirtualClock& clock, Game& game, const RunConfig& config, bool squarePixels, std::uint64_t seed,
          std::uint64_t budget)
        : clock_(clock),
          squarePixels_(squarePixels),
          draws_(mixedSeed(seed * 3 + 1)),
          budget_(budget),
          script_({}, true),
          player_(script_, game, config, seed) {
        script_.record(&intents_);
    }

    /// At an idle wait with nothing to come: schedules the next things the
    /// player does; false once the stream has had its events.
    bool act(const Machine& machine, const std::optional<ScreenId>& screen) {
        const std::vector<std::string> rows = screenRows(machine.pixels());
        // Sometimes at once, mostly after a look at the screen, now and then much later.
        const double think = static_cast<double>(draws_.below(1000)) / 1000;
        at_ = std::max(at_, clock_.now()) +
              (think < 0.35 ? draws_.below(30'000) : think < 0.85 ? draws_.between(30'000, 600'000)
                                                                 : draws_.between(600'000, 2'500'000));
        burst_ = draws_.chance(0.4);
        while (clock_.nothingScheduled() && used_ < budget_) {
            used_ += static_cast<std::uint64_t>(std::max(1, player_.act(rows, screen ? &*screen : nullptr)));
            while (!script_.scriptDone()) script_.idleWait();
            for (const auto& [advanceMs, events] : intents_.steps) {
                at_ += advanceMs * 1000;
                perform(events);
            }
            intents_.steps.clear();
        }
        return !clock_.nothingScheduled();
    }

private:
    void perform(const std::vector<ScriptEvent>& events) {
        const ScriptEvent* move = nullptr;
        int pressed = 0, released = 0;
        for (const ScriptEvent& e : events) {
            switch (e.kind) {
            case ScriptEvent::Kind::Move:
                move = &e;
                break;
            case ScriptEvent::Kind::Press:
                pressed = e.button;
                break;
            case ScriptEvent::Kind::Release:
                released = e.button;
                break;
            case ScriptEvent::Kind::Key:
                key(e.key);
                break;
            default:
                break;
            }
        }
        if (move) glide(move->x, move->y);
        if (pressed != 0 && pressed == released) {
            click(pressed);
        } else {
            if (pressed != 0) button(pressed, true);
            if (released != 0) button(released, false);
        }
    }

    void schedule(const SDL_Event& event) { clock_.schedule(at_, event); }

    void motion(int wx, int wy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = held_;
        e.motion.x = wx;
        e.motion.y = wy;
        e.motion.xrel = wx - wx_;
        e.motion.yrel = wy - wy_;
        wx_ = wx;
        wy_ = wy;
        schedule(e);
    }

    /// Several small moves 5 to 40 ms apart, or one jump; now and then past the window's edge first.
    void glide(int x, int y) {
        auto [tx, ty] = windowPoint(x, y, squarePixels_);
        if (draws_.chance(0.03)) {
            at_ += draws_.between(5'000, 40'000);
            motion(draws_.chance(0.5) ? -3 : kWindowWidth + 4, ty);
        }
        const int steps = draws_.chance(0.3) ? 1 : static_cast<int>(draws_.between(2, 8));
        const int fromX = wx_, fromY = wy_;
        for (int i = 1; i <= steps; ++i) {
            at_ += draws_.between(5'000, 40'000);
            motion(fromX + (tx - fromX) * i / steps, fromY + (ty - fromY) * i / steps);
        }
    }

    void button(int which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = which == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx_;
        e.button.y = wy_;
        const Uint32 mask = which == 2 ? SDL_BUTTON_RMASK : SDL_BUTTON_LMASK;
        held_ = down ? held_ | mask : held_ & ~mask;
        at_ += draws_.below(80'000);
        schedule(e);
    }

    /// Down and up within 60 ms mostly, held for up to a second and a half now and then.
    void click(int which) {
        button(which, true);
        const bool held = draws_.chance(0.15);
        at_ += held ? draws_.between(200'000, 1'500'000) : draws_.below(60'000);
        if (held && draws_.chance(0.2)) motion(wx_ + 1, wy_);  // a hand that trembles
        button(which, false);
    }

    void key(const std::string& keyText) {
        at_ += burst_ ? draws_.below(3'000) : draws_.between(40'000, 300'000);
        SDL_Keycode sym = SDLK_UNKNOWN;
        Uint16 mod = KMOD_NONE;
        std::string text;
        if (keyText.size() == 2 && keyText[0] == '\0') {
            sym = extendedKey(static_cast<unsigned char>(keyText[1]), mod);
        } else if (keyText == "\r") {
            sym = draws_.chance(0.8) ? SDLK_RETURN : SDLK_KP_ENTER;
        } else if (keyText == "\b") {
            sym = SDLK_BACKSPACE;
        } else if (keyText == "\x1b") {
            sym = SDLK_ESCAPE;
        } else if (keyText == "\t") {
            sym = SDLK_TAB;
        } else if (keyText.size() == 1 && static_cast<unsigned char>(keyText[0]) >= 32) {
            const char c = keyText[0];
            text = cp437::toUtf8(keyText);
            if (c >= '0' && c <= '9' && draws_.chance(0.3)) {
                // The keypad's digits with Num Lock on come as text.
                sym = c == '0' ? SDLK_KP_0 : static_cast<SDL_Keycode>(SDLK_KP_1 + (c - '1'));
                mod = KMOD_NUM;
            } else if (static_cast<unsigned char>(c) < 128) {
                sym = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
                if (c >= 'A' && c <= 'Z') mod = KMOD_LSHIFT;
            }
        } else {
            return;  // none the random player types
        }
        // A key held long enough repeats, its text with it.
        const int repeats = draws_.chance(0.03) ? static_cast<int>(draws_.between(1, 4)) : 0;
        for (int r = 0; r <= repeats; ++r) {
            if (r > 0) at_ += draws_.between(30'000, 40'000);
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.state = SDL_PRESSED;
            down.key.repeat = r > 0;
            down.key.keysym.sym = sym;
            down.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
            down.key.keysym.mod = mod;
            schedule(down);
            if (!text.empty()) {
                SDL_Event typed{};
                typed.type = SDL_TEXTINPUT;
                std::strncpy(typed.text.text, text.c_str(), sizeof typed.text.text - 1);
                schedule(typed);
            }
        }
        // Let go of after the next key has come down, sometimes.
        SDL_Event up{};
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        up.key.keysym.sym = sym;
        up.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        up.key.keysym.mod = mod;
        clock_.schedule(at_ + draws_.between(20'000, 150'000), up);
    }

    /// The key of an extended key's scan code; the keypad's without Num Lock now and then.
    SDL_Keycode extendedKey(int scan, Uint16& mod) {
        struct Pair {
            int scan;
            SDL_Keycode key, keypad;
        };
        static constexpr Pair kKeys[] = {
            {72, SDLK_UP, SDLK_KP_8},        {80, SDLK_DOWN, SDLK_KP_2},    {75, SDLK_LEFT, SDLK_KP_4},
            {77, SDLK_RIGHT, SDLK_KP_6},     {71, SDLK_HOME, SDLK_KP_7},    {79, SDLK_END, SDLK_KP_1},
            {73, SDLK_PAGEUP, SDLK_KP_9},    {81, SDLK_PAGEDOWN, SDLK_KP_3}, {82, SDLK_INSERT, SDLK_KP_0},
            {83, SDLK_DELETE, SDLK_KP_PERIOD}, {59, SDLK_F1, SDLK_F1},      {60, SDLK_F2, SDLK_F2},
            {61, SDLK_F3, SDLK_F3},          {62, SDLK_F4, SDLK_F4},        {63, SDLK_F5, SDLK_F5},
            {64, SDLK_F6, SDLK_F6},          {65, SDLK_F7, SDLK_F7},        {66, SDLK_F8, SDLK_F8},
            {67, SDLK_F9, SDLK_F9},          {68, SDLK_F10, SDLK_F10},
        };
        for (const Pair& p : kKeys) {
            if (p.scan != scan) continue;
            mod = KMOD_NONE;
            return draws_.chance(0.25) ? p.keypad : p.key;
        }
        return SDLK_UNKNOWN;
    }

    VirtualClock& clock_;
    const bool squarePixels_;
    Draws draws_;
    const std::uint64_t budget_;
    std::uint64_t used_ = 0;
    HeadlessMachine script_;  // where the random player writes; only played to read its intents
    Intents intents_;
    RandomPlayer player_;
    std::uint64_t at_ = 0;  // where the hands are in time
    bool burst_ = false;
    int wx_ = kWindowWidth / 2, wy_ = kWindowHeight / 2;
    Uint32 held_ = 0;
};

/// The window machine that lets the game work a while at the start of each
/// wait and, at an idle wait with nothing scheduled, asks the hands for more.
class StreamMachine : public SdlMachine {
public:
    StreamMachine(const SdlOptions& options, VirtualClock& clock) : SdlMachine(options), clock_(clock) {}
    std::function<void()> beforeIdle;

protected:
    void waitIdle(std::optional<std::uint64_t> untilMs) override {
        clock_.busy();
        if (beforeIdle) beforeIdle();
        SdlMachine::waitIdle(untilMs);
    }
    void pauseFor(double ms) override {
        clock_.busy();
        SdlMachine::pauseFor(ms);
    }

private:
    VirtualClock& clock_;
};

// --- the streams -------------------------------------------------------------

enum class Ending { Stop, Quit, Close };

struct Stream {
    std::uint64_t seed = 0;
    bool auction = false;  ///< from a prepared auction, otherwise the whole game from the start-up
    bool squarePixels = false;  ///< the picture unscaled, with bands above and below it
    RunConfig config;
    std::uint64_t budget = 0;  ///< the random player's events
    Ending ending = Ending::Stop;
    std::uint32_t dayMs = 0;
};

Stream streamOf(std::uint64_t seed) {
    Draws d(mixedSeed(seed));
    Stream s;
    s.seed = seed;
    s.auction = d.chance(0.45);
    s.squarePixels = d.chance(0.7);
    s.config.ega = d.chance(0.5);
    s.config.mouse = d.chance(0.75);
    s.config.players = static_cast<int>(d.between(1, 4));
    s.config.level = static_cast<int>(d.between(1, 3));
    s.config.diligent = d.chance(0.5);
    if (s.auction) {
        s.budget = d.between(6, 80);
    } else {
        // Mostly the start-up and the first screens; now and then a few turns.
        const double depth = static_cast<double>(d.below(100)) / 100;
        s.budget = depth < 0.8 ? d.between(15, 80) : depth < 0.96 ? d.between(80, 200) : d.between(300, 600);
    }
    const double end = static_cast<double>(d.below(100)) / 100;
    s.ending = end < 0.7 ? Ending::Stop : end < 0.85 ? Ending::Quit : Ending::Close;
    s.dayMs = static_cast<std::uint32_t>(d.below(86'400'000));
    s.config.computers = static_cast<int>(d.between(0, static_cast<std::uint64_t>(4 - s.config.players)));
    s.config.strength = static_cast<int>(d.between(1, 3));
    return s;
}

Ship ship(const std::string& descriptor, int age) { return {descriptor, {0, 1, 1, 1}, age}; }

/// Shipowner 1 auctions its second ship; the other human shipowners bid in
/// the boxes (some with too little money or no berth), the computer
/// shipowners by a limit of their own, the companies nobody plays by the draws.
void prepareAuction(Game& game, const Stream& s) {
    Draws d(mixedSeed(s.seed + 17));
    Screen& screen = game.screen();
    if (s.config.ega) {
        screen.setMode(DisplayMode::Ega);
        screen.colourMap = kColourMapEga;
    }
    GameState& state = game.state;
    state.initialise(game.random);
    state.playerCount = s.config.players;
    state.level = s.config.level;
    state.currentPlayer = 1;
    for (int p = 1; p <= 4; ++p) {
        Player& player = state.players[static_cast<std::size_t>(p)];
        player.ownerName = "Reeder" + std::to_string(p);
        player.companyName = "Firma" + std::to_string(p);
        if (p == 1) continue;
        const auto pick = d.below(6);
        if (pick == 0) player.cash = 0;
        if (pick == 1) player.cash *= 20;
        if (pick == 2) {
            player.shipCount = kShipSlots;
            for (int slot = 2; slot <= kShipSlots; ++slot) player.ships[static_cast<std::size_t>(slot)] = ship("080003", 30);
        }
    }
    Player& seller = state.players[1];
    seller.shipCount = 3;
    seller.ships[1] = ship("080003", 12);
    seller.ships[2] = ship(d.chance(0.5) ? " 5 00 2" : " 7300 4", static_cast<int>(d.between(0, 60)));
    seller.ships[3] = ship(" 1 00 1", 24);
    state.computerCount = s.config.computers;
    for (int q = s.config.players + 1; q <= state.shipownerCount(); ++q) {
        state.computerStrength[static_cast<std::size_t>(q)] = s.config.strength;
        game.computers[static_cast<std::size_t>(q)] = std::make_unique<testing::BusyPolicy>(static_cast<int>(d.between(18, 40)));
    }
    game.pictures = std::make_unique<Pictures>(screen.mode());
    game.input().mouse.reset();
}

/// What the game had before it at one wait.
struct Seen {
    std::uint64_t picture = 0;
    std::uint64_t state = 0;
    std::uint64_t ms = 0;
    std::uint32_t dayMs = 0;
    MouseReading mouse;
    bool keyWaiting = false;
    bool operator==(const Seen& o) const {
        return picture == o.picture && state == o.state && ms == o.ms && dayMs == o.dayMs &&
               mouse.x == o.mouse.x && mouse.y == o.mouse.y && mouse.buttons == o.mouse.buttons &&
               keyWaiting == o.keyWaiting;
    }
};

std::uint64_t hashOf(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

/// Four independent lanes over whole words, so that hashing a picture costs next to nothing.
std::uint64_t pictureHash(const Machine::Pixels& pixels) {
    static_assert(sizeof(Machine::Pixels) % 32 == 0);
    std::uint64_t a = 1, b = 2, c = 3, d = 4;
    const std::uint8_t* p = pixels.data();
    const std::uint8_t* const end = p + pixels.size();
    constexpr std::uint64_t k = 0x9e3779b97f4a7c15ull;
    for (std::uint64_t w[4]; p != end; p += 32) {
        std::memcpy(w, p, 32);
        a = (a ^ w[0]) * k;
        b = (b ^ w[1]) * k;
        c = (c ^ w[2]) * k;
        d = (d ^ w[3]) * k;
    }
    return mixedSeed(a ^ mixedSeed(b ^ mixedSeed(c ^ mixedSeed(d))));
}

/// What of the state the game changes, digested cheaply enough for every
/// wait; the state's JSON, which holds everything, is compared now and then.
class StateDigest {
public:
    std::uint64_t of(const GameState& s) {
        h_ = 1469598103934665603ull;
        for (int v : {s.playerCount, s.currentPlayer, s.quarter, s.year, s.level, s.gameOver, s.winner,
                      s.forecastPending, s.forecastGood, s.forecastDirection, int(s.shipOrderedThisTurn),
                      int(s.routesVisitedThisTurn), int(s.shipMarketClosedThisTurn)})
            add(v);
        for (const Player& p : s.players) {
            text(p.ownerName);
            text(p.companyName);
            add(p.cash);
            add(p.shipCount);
            for (double v : p.sharePrice) add(v);
            for (double v : p.shareHistory) add(v);
            for (double v : p.sharesHeld) add(v);
            for (double v : p.goodsStock) add(v);
            for (const Mio& v : p.expenses) add(v.hundredths);
            for (const Mio& v : p.income) add(v.hundredths);
            add(p.freightPremium.hundredths);
            for (const Ship& ship : p.ships) {
                text(ship.descriptor);
                add(ship.ageMonths);
                for (int leg : ship.route) add(leg);
            }
        }
        for (const Good& g : s.goods)
            for (int v : g.priceHistory) add(v);
        for (const Port& port : s.ports)
            for (int v : port.priceLevel) add(v);
        return h_;
    }

private:
    template <typename T>
    void add(T value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
    }
    void text(const std::string& t) {
        add(t.size());
        for (char c : t) h_ = (h_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    std::uint64_t h_ = 0;
};

/// Every wait of a run; the texts of one of them in full, to show a difference.
struct Played {
    std::vector<Seen> seen;
    std::optional<std::size_t> keep;
    std::string keptScreen, keptState;
    std::string recording;
    std::uint64_t fed = 0;
    std::uint64_t crowdedWakes = 0;  ///< waits that took in more than one input event
    std::string endState;
    int buyer = 0;  ///< who bought the auctioned ship, 0 for nobody
    std::set<ScreenId> reached;

    void look(const Machine& machine, const Game& game) {
        // The whole picture at every wait: its text follows from it, and is read only to show a difference.
        const Machine::Pixels& pixels = machine.pixels();
        if (seen.empty() || std::memcmp(pixels.data(), lastPixels_.data(), pixels.size()) != 0) {
            lastPixels_ = pixels;
            lastPicture_ = pictureHash(pixels);
        }
        const std::uint64_t picture = lastPicture_;
        const bool kept = keep && *keep == seen.size();
        if (kept) keptScreen = screenTextUtf8(pixels);
        // The state's digest at every wait; its whole JSON costs many times
        // what the rest does, so it is compared every 16th wait and at the end.
        std::uint64_t stateHash = digest_.of(game.state);
        if (kept || seen.size() % 16 == 0) {
            const std::string state = stateToJson(game.state).dump();
            stateHash ^= mixedSeed(hashOf(state));
            if (kept) keptState = state;
        }
        seen.push_back({picture, stateHash, machine.milliseconds(), machine.dayMs(), machine.pointerPosition(),
                        machine.keyWaiting()});
    }

private:
    // Most waits follow no drawing: the picture is hashed only when it changed.
    Machine::Pixels lastPixels_{};
    std::uint64_t lastPicture_ = 0;
    StateDigest digest_;
};

struct TextSink : RecordingSink {
    std::string text;
    std::uint64_t crowded = 0;
    void step(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) override {
        text += recordingStep(events, advanceMs);
        crowded += events.size() > 1;
    }
};

/// The game of a stream on `machine` until it ends or the stream does.
template <typename Ends>
void playStream(Machine& machine, Game& game, const Stream& s, Played& run, std::optional<ScreenId>& screen) {
    machine.onEveryWait([&] { run.look(machine, game); });
    auto ships = [&](int p) { return game.state.players[static_cast<std::size_t>(p)].shipCount; };
    std::array<int, kCompanySlots + 1> before{};
    try {
        if (s.auction) {
            prepareAuction(game, s);
            for (int p = 1; p <= kCompanySlots; ++p) before[static_cast<std::size_t>(p)] = ships(p);
            ShipMarket::auction(game, 2);
        } else {
            play(game, [&](ScreenId id) {
                screen = id;
                run.reached.insert(id);
            });
        }
    } catch (const Ends&) {
    } catch (const QuitRequested&) {
    }
    if (s.auction) {
        for (int p = 2; p <= kCompanySlots; ++p) {
            if (ships(p) > before[static_cast<std::size_t>(p)]) run.buyer = p;
        }
    }
    run.endState = stateToJson(game.state).dump();
}

Played live(const Stream& s, std::optional<std::size_t> keep = std::nullopt) {
    VirtualClock clock(mixedSeed(s.seed * 7 + 3));
    Played run;
    run.keep = keep;
    TextSink sink;
    SdlOptions options;
    options.mute = true;
    options.noMouse = !s.config.mouse;
    options.windowWidth = kWindowWidth;
    options.windowHeight = kWindowHeight;
    options.squarePixels = s.squarePixels;
    options.clock = &clock;
    StreamMachine machine(options, clock);
    machine.setDayMs(s.dayMs);
    machine.record(&sink);
    sink.text = recordingHeader(ScriptSettings{s.seed, !s.config.mouse}, machine.milliseconds(), machine.dayMs());
    Console console(machine);
    UniformRandom random(s.auction ? s.seed : 0);
    Game game(console, random, s.auction ? std::nullopt : std::optional<std::uint64_t>(s.seed));
    Hands hands(clock, game, s.config, s.squarePixels, s.seed, s.budget);
    std::optional<ScreenId> screen;
    if (s.auction) screen = ScreenId::ShipMarket;
    machine.beforeIdle = [&] {
        if (!clock.nothingScheduled() || hands.act(machine, screen)) return;
        SDL_Event end{};
        switch (s.ending) {
        case Ending::Stop:
            throw StreamEnded{};
        case Ending::Quit:
            end.type = SDL_QUIT;
            break;
        case Ending::Close:
            end.type = SDL_WINDOWEVENT;
            end.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
        }
        // On the queue at once, so that this very wait takes it.
        SDL_PushEvent(&end);
    };
    playStream<StreamEnded>(machine, game, s, run, screen);
    run.recording = std::move(sink.text);
    run.fed = clock.fed();
    run.crowdedWakes = sink.crowded;
    return run;
}

Played replay(const Stream& s, const std::string& recording, std::optional<std::size_t> keep = std::nullopt) {
    Played run;
    run.keep = keep;
    ScriptReader reader(recording);
    HeadlessMachine machine({}, !reader.settings().noMouse);
    const std::uint64_t seed = reader.settings().seed.value_or(0);
    machine.replayFirst(std::move(reader));
    Console console(machine);
    UniformRandom random(s.auction ? seed : 0);
    Game game(console, random, s.auction ? std::nullopt : std::optional<std::uint64_t>(seed));
    std::optional<ScreenId> screen;
    playStream<ScriptFinished>(machine, game, s, run, screen);
    return run;
}

/// Where two states' texts part, with some text before.
std::string jsonDifference(const std::string& live, const std::string& replayed) {
    std::size_t at = 0;
    while (at < live.size() && at < replayed.size() && live[at] == replayed[at]) ++at;
    const std::size_t from = at > 80 ? at - 80 : 0;
    return "\nlive state: ..." + live.substr(from, 200) + "\nreplayed state: ..." + replayed.substr(from, 200);
}

/// The first difference of the two runs in words, "" when there is none.
std::string firstDifference(const Stream& s, const Played& a, const Played& b) {
    const std::size_t common = std::min(a.seen.size(), b.seen.size());
    std::size_t i = 0;
    while (i < common && a.seen[i] == b.seen[i]) ++i;
    if (i == common && a.seen.size() == b.seen.size() && a.endState == b.endState) return {};
    std::ostringstream out;
    out << "stream " << s.seed << (s.auction ? " (auction" : " (game") << (s.config.mouse ? ", mouse" : ", keyboard")
        << "): ";
    if (i == common && a.seen.size() != b.seen.size()) {
        out << "the live run made " << a.seen.size() << " waits, the replay " << b.seen.size();
        return out.str();
    }
    if (i == common) {
        out << "the state at the end differs:" << jsonDifference(a.endState, b.endState);
        return out.str();
    }
    const Seen &x = a.seen[i], &y = b.seen[i];
    out << "wait " << i + 1 << " of " << a.seen.size() << " differs:";
    if (x.picture != y.picture) out << " the screen;";
    if (x.state != y.state) out << " the state;";
    if (x.ms != y.ms) out << " the clock " << x.ms << " live, " << y.ms << " replayed;";
    if (x.dayMs != y.dayMs) out << " the time of day " << x.dayMs << " live, " << y.dayMs << " replayed;";
    if (x.mouse.x != y.mouse.x || x.mouse.y != y.mouse.y || x.mouse.buttons != y.mouse.buttons)
        out << " the mouse " << x.mouse.x << "," << x.mouse.y << "/" << x.mouse.buttons << " live, " << y.mouse.x
            << "," << y.mouse.y << "/" << y.mouse.buttons << " replayed;";
    if (x.keyWaiting != y.keyWaiting) out << " a key waiting " << x.keyWaiting << " live, " << y.keyWaiting << " replayed;";
    // Both again, keeping that wait's texts.
    const Played liveAgain = live(s, i);
    const Played replayAgain = replay(s, liveAgain.recording, i);
    if (x.picture != y.picture) out << "\nlive screen:\n" << liveAgain.keptScreen << "\nreplayed screen:\n" << replayAgain.keptScreen;
    if (x.state != y.state) out << jsonDifference(liveAgain.keptState, replayAgain.keptState);
    return out.str();
}

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}

// SEVANTIK_REPLAY_STREAMS sets how many streams run (a longer run finds
// rarer timings), SEVANTIK_REPLAY_FIRST the seed of the first, to run one again.
TEST(ReplayDifferential, RealTimeInputInTheWindowReplaysWaitByWait) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The offscreen driver would load the GL drivers for every window, tens
    // of milliseconds each; the software renderer presents without them.
    ::setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    const std::uint64_t first = fromEnvironment("SEVANTIK_REPLAY_FIRST", 1);
#if defined(__SANITIZE_ADDRESS__)
    // Checked for memory faults, each stream takes some fifteen times as long.
    constexpr std::uint64_t kStreams = 600;
#else
    constexpr std::uint64_t kStreams = 2000;
#endif
    const std::uint64_t count = fromEnvironment("SEVANTIK_REPLAY_STREAMS", kStreams);
    std::uint64_t streams = 0, auctions = 0, playedOn = 0, toShipowners = 0, toComputers = 0, toCompanies = 0, fed = 0, waits = 0,
                  crowded = 0, closed = 0;
    std::set<ScreenId> reached;
    int failures = 0;
    for (std::uint64_t seed = first; seed < first + count && failures < 3; ++seed) {
        const Stream s = streamOf(seed);
        ++streams;
        const Played a = live(s);
        const Played b = replay(s, a.recording);
        const std::string difference = firstDifference(s, a, b);
        if (!difference.empty()) {
            ADD_FAILURE() << difference;
            ++failures;
        }
        fed += a.fed;
        waits += std::min(a.seen.size(), b.seen.size());
        crowded += a.crowdedWakes;
        closed += s.ending != Ending::Stop;
        reached.insert(a.reached.begin(), a.reached.end());
        if (s.auction) {
            ++auctions;
            if (a.buyer >= 2 && a.buyer <= s.config.players) ++toShipowners;
            if (a.buyer > s.config.players && a.buyer <= s.config.players + s.config.computers) ++toComputers;
            if (a.buyer > s.config.players + s.config.computers) ++toCompanies;
        } else {
            playedOn += a.reached.count(ScreenId::MainScreen);
        }
    }
    const auto n = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
    std::printf("replay differential: %llu streams (%llu auctions: %llu sold to a human shipowner, %llu to a computer "
                "shipowner, %llu to a company nobody plays; %llu games past the start-up; %llu ended by closing the window), "
                "%llu SDL events fed, %llu waits compared, %llu waits took in more than one event, %zu screens reached\n",
                n(streams), n(auctions), n(toShipowners), n(toComputers), n(toCompanies), n(playedOn), n(closed), n(fed),
                n(waits), n(crowded), reached.size());
    // The streams got where they should: sales of both kinds, busy wakes, most screens.
    if (streams >= 400) {
        EXPECT_GT(toShipowners, 0u);
        EXPECT_GT(toComputers, 0u);
        EXPECT_GT(toCompanies, 0u);
        EXPECT_GT(crowded, 0u);
        EXPECT_GE(reached.size(), 15u);
    }
}

}  // namespace
}  // namespace sevantik
