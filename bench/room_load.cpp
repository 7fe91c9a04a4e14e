// SPDX-License-Identifier: GPL-3.0-or-later
// Rooms of four seats on a real sevantik-server, and beside it a bare
// broadcast echo server of the same library (Boost.Beast, one thread),
// driven by the same seats: what the server holds, what a room costs it in
// memory and processor time, and how soon a seat's input reaches the others.
//
//   room_load --server PATH [--rooms N] [--seconds S] [--think-ms MS] ...
//   room_load --echo-server       the reference, as a process of its own
//
// Each room: the first seat opens it, three more join. Two seats play
// shipowners and two computers play the others (the move passes from seat to
// seat every turn and the computers' turns run on the room's thread, the
// two things a room does that an echo does not); the other two seats watch.
// Every seat takes in every text the room sends, as a real seat does, and
// sends the digest of every turn's snapshot; the seat that has the move
// clicks the hourglass, which also dismisses every notice, one click at a
// time: the next only after the last came back in the recording, and a
// think time later. A room that stops answering is reported, not waited for.
//
// Prints key=value lines for each server, then a Markdown table.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "game/start_up.h"
#include "platform/room_feed.h"
#include "platform/room_protocol.h"
#include "platform/script.h"
#include "texts/catalog.h"
#include "ui/choice_box.h"

#ifndef SEVANTIK_VERSION
#define SEVANTIK_VERSION "unknown"
#endif

using namespace sevantik;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Options {
    std::string server;          // the sevantik-server program
    int rooms = 100;
    double seconds = 60;         // the measured window
    double warmup = 5;           // played before the window opens
    int thinkMs = 500;           // a seat's mean pause before its next click
    int threads = 4;             // the seats' event loops
    int openAtOnce = 50;         // rooms being opened at the same time
    long serverFiles = 0;        // the servers' RLIMIT_NOFILE; 0: the limit this program was started with
    bool noDelay = false;        // TCP_NODELAY on the seats' sockets (neither the server nor the window sets it)
    bool echo = true;
    bool keepState = false;
    double traceMs = 0;          // prints every measured input slower than this; 0: none
    bool check = false;          // exit 1 unless every room played turns and nothing went wrong
    std::filesystem::path stateParent;
    int strength = 2;
};

// ---------------------------------------------------------------- /proc

struct ProcReading {
    double cpuSeconds = 0;  // utime + stime, every thread's, the ended ones' too
    double mainCpuSeconds = 0;  // the first thread's: the servers' event loop
    long rssKb = 0;
    long hwmKb = 0;
    int threads = 0;
    int files = 0;
};

/// utime + stime from a stat file of /proc.
double statCpuSeconds(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold blanks: the fields are counted after its end.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // Fields 14 and 15 of stat, counted from the state (field 3) here.
    if (fields.size() <= 12) return 0;
    const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
    return (std::stod(fields[11]) + std::stod(fields[12])) / tick;
}

ProcReading readProc(pid_t pid) {
    ProcReading r;
    const std::string base = "/proc/" + std::to_string(pid);
    r.cpuSeconds = statCpuSeconds(base + "/stat");
    r.mainCpuSeconds = statCpuSeconds(base + "/task/" + std::to_string(pid) + "/stat");
    std::ifstream status(base + "/status");
    std::string line;
    while (std::getline(status, line)) {
        const auto value = [&] { return std::atol(line.c_str() + line.find(':') + 1); };
        if (line.rfind("VmRSS:", 0) == 0) r.rssKb = value();
        if (line.rfind("VmHWM:", 0) == 0) r.hwmKb = value();
        if (line.rfind("Threads:", 0) == 0) r.threads = static_cast<int>(value());
    }
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(base + "/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++r.files;
    return r;
}

double ownCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

// ---------------------------------------------------------------- the servers' processes

struct Child {
    pid_t pid = -1;
    std::uint16_t port = 0;
    std::filesystem::path log;
};

/// Starts `argv` with its standard error in `log` and waits for its line
/// "... listening on http://HOST:PORT/".
Child spawn(const std::vector<std::string>& argv, const std::filesystem::path& log, long files) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, 2);
        if (files > 0) {
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(files);
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        std::perror("exec");
        ::_exit(127);
    }
    ::close(out[1]);
    Child child;
    child.pid = pid;
    child.log = log;
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char buffer[512];
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        const std::size_t at = text.find("listening on http://");
        const std::size_t end = at == std::string::npos ? at : text.find('\n', at);
        if (end != std::string::npos) {
            const std::string address = text.substr(at, end - at);
            const std::size_t colon = address.rfind(':');
            child.port = static_cast<std::uint16_t>(std::atoi(address.c_str() + colon + 1));
            break;
        }
    }
    ::close(out[0]);
    if (child.port == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        throw std::runtime_error("the server did not say where it listens: " + argv[0]);
    }
    return child;
}

/// Ends the child as a service manager would, by SIGTERM; the seconds it took.
double stopChild(const Child& child) {
    const auto from = Clock::now();
    ::kill(child.pid, SIGTERM);
    for (;;) {
        int status = 0;
        if (::waitpid(child.pid, &status, WNOHANG) == child.pid) break;
        if (Clock::now() - from > std::chrono::seconds(120)) {
            ::kill(child.pid, SIGKILL);
            ::waitpid(child.pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return msBetween(from, Clock::now()) / 1000;
}

// ---------------------------------------------------------------- what the seats share

struct Shared {
    const Options& options;
    tcp::endpoint server;
    std::atomic<bool> collecting{false};
    std::atomic<int> joined{0}, playing{0}, stuck{0}, failed{0}, ended{0};
    std::atomic<long> turns{0}, inputs{0}, lost{0}, received{0}, sent{0}, replays{0}, badFeeds{0}, emptyWelcomes{0};
    std::mutex mutex;
    std::vector<double> latency;  // ms: send to the last of the other three seats
    std::vector<double> ownTrip;  // ms: send to the sender's own copy
    std::vector<double> openMs;   // ms: the first connect to the fourth welcome
    // ms: connect to handshake done, and the greeting sent to the welcome; the first seat's and the others'.
    std::vector<std::pair<double, double>> hostWelcome, joinWelcome;
    std::vector<double> seatsGap;  // ms: a text to the seats message that follows it on the same seat
    std::vector<std::string> problems;

    explicit Shared(const Options& o) : options(o) {}
    void problem(const std::string& text) {
        std::lock_guard lock(mutex);
        if (problems.size() < 40) problems.push_back(text);
    }
};

class Seat;

/// One room's (or echo group's) four seats, on one event loop.
class Driver {
public:
    virtual ~Driver() = default;
    virtual void start() = 0;
    virtual void heard(Seat& seat, std::string text, Clock::time_point at) = 0;
    virtual void failed(Seat& seat, const std::string& why) = 0;
    /// Four times a second: the watchdogs.
    virtual void tick(Clock::time_point now) = 0;
    virtual void closeAll() = 0;
};

/// One seat's WebSocket, as the window's client has it: one message a frame,
/// read one at a time, written in order.
class Seat {
public:
    Seat(asio::io_context& io, Driver& driver, int index) : driver_(driver), index_(index), ws_(io) {}

    void open(const tcp::endpoint& at, std::string target, std::vector<std::string> greeting, bool noDelay) {
        target_ = std::move(target);
        greeting_ = std::move(greeting);
        connectAt = Clock::now();
        beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(30));
        beast::get_lowest_layer(ws_).async_connect(at, [this, noDelay](beast::error_code error) {
            if (error) return lost("connect: " + error.message());
            beast::get_lowest_layer(ws_).expires_never();
            if (noDelay) beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), error);
            ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
            ws_.read_message_max(kRoomTextMostBytes + 64);
            ws_.text(true);
            ws_.async_handshake("127.0.0.1", target_, [this](beast::error_code e) {
                if (e) return lost("handshake: " + e.message());
                open_ = true;
                greetedAt = Clock::now();
                for (std::string& text : greeting_) send(std::move(text));
                greeting_.clear();
                read();
            });
        });
    }

    void send(std::string text) {
        if (!open_ || closed_) return;
        outbox_.push_back(std::move(text));
        if (outbox_.size() == 1) writeNext();
    }

    void close() {
        if (closed_) return;
        closed_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    int index() const { return index_; }
    bool isOpen() const { return open_ && !closed_; }

    // The room's side of it, kept by the driver.
    int seat = 0;
    bool welcomed = false;
    std::uint64_t startAt = 0;
    RoomFeed feed;
    std::uint64_t steps = 0;  // the room's waits this seat has seen
    Clock::time_point connectAt, greetedAt, lastTextAt;

private:
    void read() {
        ws_.async_read(buffer_, [this](beast::error_code error, std::size_t) {
            const Clock::time_point at = Clock::now();
            if (error) return lost("read: " + error.message());
            std::string text = beast::buffers_to_string(buffer_.data());
            buffer_.consume(buffer_.size());
            driver_.heard(*this, std::move(text), at);
            if (!closed_) read();
        });
    }

    void writeNext() {
        ws_.async_write(asio::buffer(outbox_.front()), [this](beast::error_code error, std::size_t) {
            if (error) return lost("write: " + error.message());
            outbox_.pop_front();
            if (!outbox_.empty()) writeNext();
        });
    }

    void lost(const std::string& why) {
        if (closed_) return;
        close();
        driver_.failed(*this, why);
    }

    Driver& driver_;
    int index_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    std::string target_;
    std::vector<std::string> greeting_;
    bool open_ = false;
    bool closed_ = false;
};

std::string helloText() {
    SeatMessage hello;
    hello.kind = SeatMessage::Kind::Hello;
    hello.version = SEVANTIK_VERSION;
    hello.recordingVersion = kRecordingVersion;
    return seatMessageText(hello);
}

std::string inputText(const ScriptEvent& event) {
    SeatMessage message;
    message.kind = SeatMessage::Kind::Input;
    message.input.push_back(event);
    return seatMessageText(message);
}

ScriptEvent clickAt(int x, int y) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Click;
    e.x = x;
    e.y = y;
    e.button = 1;
    return e;
}

ScriptEvent keyOf(const std::string& text) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Key;
    e.key = text;
    return e;
}

std::vector<ScriptEvent> typed(const std::string& text) {
    std::vector<ScriptEvent> events;
    for (char c : text) events.push_back(keyOf(std::string(1, c)));
    return events;
}

/// Where a click chooses option `option` (0-based) of a choice box.
ScriptEvent choose(const std::string& description, int option) {
    const ChoiceBoxLayout layout = ChoiceBoxLayout::of(description);
    return clickAt(layout.frameLeft[static_cast<std::size_t>(option)] + 4 * layout.fieldWidth, 8 * layout.optionsRow + 2);
}

/// The payload of a snapshot line ("snapshot LENGTH {...}"); none for any other text.
std::optional<std::string_view> snapshotIn(std::string_view text) {
    std::size_t at = text.starts_with("snapshot ") ? 0 : text.find("\nsnapshot ");
    if (at == std::string_view::npos) return std::nullopt;
    if (text[at] == '\n') ++at;
    const std::size_t open = text.find(' ', at + 9);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t end = std::min(text.find('\n', open), text.size());
    return text.substr(open + 1, end - open - 1);
}

std::uint64_t stepLines(std::string_view text) {
    std::uint64_t count = text.starts_with("step ") ? 1 : 0;
    for (std::size_t at = text.find("\nstep "); at != std::string_view::npos; at = text.find("\nstep ", at + 1)) ++count;
    return count;
}

// ---------------------------------------------------------------- a room of the game

// The game's pauses after input (a click's tone and pause, 50 ms, 400 ms
// after a point picked on the main screen; a choice box's highlight) are
// shorter than this.
constexpr double kQuietMs = 450;

/// One input whose way to the seats is followed: sent by one seat, it is
/// back when a step of the recording carries it, at every seat.
struct Probe {
    bool active = false;
    int sender = 0;  // seat number
    Clock::time_point sentAt;
    bool collect = false;
    // What carries it: a press (a click), or the count-th key `key`.
    bool click = true;
    std::string key;
    std::array<int, kRoomSeats + 1> left{};  // matching events still to come, a seat
    std::array<Clock::time_point, kRoomSeats + 1> got{};
    int arrived = 0;
    std::uint64_t stepMs = 0;  // how long the wait that took it had lasted
};

class RoomDriver final : public Driver {
public:
    RoomDriver(Shared& shared, asio::io_context& io, int number)
        : shared_(shared), timer_(io), random_(static_cast<unsigned>(number) * 7919u + 17u) {
        for (int i = 0; i < kRoomSeats; ++i) seats_[static_cast<std::size_t>(i)] = std::make_unique<Seat>(io, *this, i);
        code_ = newRoomCode();
        plan();
    }

    void start() override {
        openedAt_ = Clock::now();
        SeatMessage create;
        create.kind = SeatMessage::Kind::Create;
        create.language = std::string(kGerman);
        create.room = code_;
        seats_[0]->open(shared_.server, "/room?room=" + code_, {helloText(), seatMessageText(create)},
                        shared_.options.noDelay);
    }

    void closeAll() override {
        done_ = true;
        timer_.cancel();
        for (auto& s : seats_) s->close();
    }

    void failed(Seat& seat, const std::string& why) override {
        if (done_) return;
        shared_.problem("room " + code_ + " seat " + std::to_string(seat.seat) + ": " + why);
        giveUp(shared_.failed);
    }

    void heard(Seat& seat, std::string text, Clock::time_point at) override {
        shared_.received.fetch_add(1, std::memory_order_relaxed);
        std::string why;
        std::optional<RoomMessage> message = readRoomMessage(text, why);
        if (!message) return failed(seat, "unreadable message: " + why);
        switch (message->kind) {
        case RoomMessage::Kind::Welcome:
            welcome(seat, *message);
            break;
        case RoomMessage::Kind::Text:
            textCame(seat, *message, at);
            break;
        case RoomMessage::Kind::Seats:
            // The room tells the move right after the step before it: a gap here is the wire's.
            if (shared_.collecting.load(std::memory_order_relaxed) && msBetween(seat.lastTextAt, at) < 200) {
                std::lock_guard lock(shared_.mutex);
                shared_.seatsGap.push_back(msBetween(seat.lastTextAt, at));
            }
            if (seat.index() == 0) {
                mover_ = message->mover;
                advance();
            }
            break;
        case RoomMessage::Kind::Refused:
            return failed(seat, "refused " + message->text);
        case RoomMessage::Kind::Replay:
            shared_.replays.fetch_add(1, std::memory_order_relaxed);
            break;
        }
    }

    void tick(Clock::time_point now) override {
        if (done_) return;
        if (!joinedAll_ && msBetween(openedAt_, now) > 60000) {
            shared_.problem("room " + code_ + ": not all four seats in after 60 s");
            return giveUp(shared_.failed);
        }
        if (waitingForBack_) {
            const double waited = msBetween(probe_.sentAt, now);
            if (escaped_ && waited > 10000) {
                // Escape on the certificate ended the game: nothing takes input any more.
                return giveUp(shared_.ended);
            }
            if (waited > 3000 && mover_ != probe_.sender && playing_) {
                // The move passed before the click came: the room did not take it.
                shared_.lost.fetch_add(1, std::memory_order_relaxed);
                probe_.active = false;
                waitingForBack_ = false;
                return think(0);
            }
            if (waited > 30000) {
                shared_.problem("room " + code_ + ": " + (playing_ ? "a click" : "start-up step " + std::to_string(action_)) +
                                " from seat " + std::to_string(probe_.sender) + " not in the recording after 30 s (the move: " +
                                std::to_string(mover_) + ")");
                return giveUp(shared_.stuck);
            }
        } else if (joinedAll_ && msBetween(lastProgress_, now) > 60000) {
            shared_.problem("room " + code_ + ": " + (playing_ ? "nothing to click" : "start-up step " + std::to_string(action_) + " not due") +
                            " for 60 s (the move: " + std::to_string(mover_) + ")");
            return giveUp(shared_.stuck);
        }
        advance();
    }

private:
    struct Action {
        enum class Gate { Joined, Back, TitleOver, Mover };
        Gate gate;
        int seat;  // who sends, and for Gate::Mover who must have the move
        std::vector<ScriptEvent> events;
    };

    // The start-up as the seats answer it: the host's questions, each row of
    // the entry from its own seat (rows 3 and 4 left empty), two computers.
    void plan() {
        using G = Action::Gate;
        plan_.push_back({G::Joined, 1, {clickAt(180, 100)}});  // four colours
        plan_.push_back({G::Back, 1, {choose(tr("Mouseposition okay?| Ja *Nein*1"), 0)}});
        plan_.push_back({G::TitleOver, 1, typed("Anna\rReederei\r")});
        plan_.push_back({G::Mover, 2, typed("Bert\rLinie\r")});
        plan_.push_back({G::Mover, 3, typed("\r\r")});
        plan_.push_back({G::Mover, 4, typed("\r\r")});
        plan_.push_back({G::Mover, 1, typed("1x")});  // the level, and a key to go on
        plan_.push_back({G::Back, 1, {choose(StartUp::computerQuestion(2), 2)}});
        plan_.push_back({G::Back, 1, {choose(tr("Spielstärke?| 1 * 2 * 3 * 4 *2"), shared_.options.strength - 1)}});
    }

    void giveUp(std::atomic<int>& counter) {
        if (done_) return;
        counter.fetch_add(1);
        if (playing_) shared_.playing.fetch_sub(1);
        playing_ = false;
        closeAll();
    }

    void welcome(Seat& seat, const RoomMessage& message) {
        if (seat.welcomed) return;
        seat.welcomed = true;
        seat.seat = message.seat;
        {
            std::lock_guard lock(shared_.mutex);
            (seat.index() == 0 ? shared_.hostWelcome : shared_.joinWelcome)
                .push_back({msBetween(seat.connectAt, seat.greetedAt), msBetween(seat.greetedAt, Clock::now())});
        }
        seat.startAt = message.offset;
        if (message.seat < 1 || message.seat > kRoomSeats || bySeat_[static_cast<std::size_t>(message.seat)])
            return failed(seat, "welcomed to seat " + std::to_string(message.seat));
        bySeat_[static_cast<std::size_t>(message.seat)] = &seat;
        // The welcome says how much of the recording there is; before the
        // room's thread has written its header, nothing.
        if (message.offset == 0) shared_.emptyWelcomes.fetch_add(1, std::memory_order_relaxed);
        startFeed(seat);
        if (seat.index() == 0) {
            // The room is there: the other three join it.
            SeatMessage join;
            join.kind = SeatMessage::Kind::Join;
            join.room = code_;
            for (int i = 1; i < kRoomSeats; ++i)
                seats_[static_cast<std::size_t>(i)]->open(shared_.server, "/room?room=" + code_,
                                                          {helloText(), seatMessageText(join)}, shared_.options.noDelay);
        }
        if (++welcomed_ == kRoomSeats) {
            joinedAll_ = true;
            shared_.joined.fetch_add(1);
            std::lock_guard lock(shared_.mutex);
            shared_.openMs.push_back(msBetween(openedAt_, Clock::now()));
        }
        advance();
    }

    // As the window's client: the recording up to the welcome is what the
    // seat goes on from, every wait after it a step.
    void startFeed(Seat& seat) {
        if (seat.feed.started() || !seat.welcomed || seat.feed.received() < seat.startAt) return;
        seat.steps += stepLines(seat.feed.start());
    }

    void textCame(Seat& seat, const RoomMessage& message, Clock::time_point at) {
        seat.lastTextAt = at;
        const RoomFeed::Added added = seat.feed.add(message.offset, message.text);
        if (added == RoomFeed::Added::Gap || added == RoomFeed::Added::Bad) {
            shared_.badFeeds.fetch_add(1);
            return failed(seat, std::string("the recording came ") + (added == RoomFeed::Added::Gap ? "with a gap" : "unreadable") +
                                    " at offset " + std::to_string(message.offset));
        }
        startFeed(seat);
        if (!seat.feed.started()) return;
        while (std::optional<RoomStep> step = seat.feed.take()) {
            ++seat.steps;
            stepCame(seat, *step, at);
        }
        if (const std::optional<std::string_view> snapshot = snapshotIn(message.text)) {
            // A turn begins: the seat's digest of it, as every seat sends.
            SeatMessage digest;
            digest.kind = SeatMessage::Kind::Digest;
            digest.waits = seat.steps;
            digest.digest = snapshotDigest(*snapshot);
            seat.send(seatMessageText(digest));
            shared_.sent.fetch_add(1, std::memory_order_relaxed);
            if (seat.index() == 0 && playing_) {
                shared_.turns.fetch_add(1, std::memory_order_relaxed);
                clicksSinceTurn_ = 0;
                lastProgress_ = at;
            }
        }
        if (seat.index() == 0) advance();
    }

    void stepCame(Seat& seat, const RoomStep& step, Clock::time_point at) {
        if (seat.index() == 0) {
            titleMs_ += step.ms;
            lastStepAt_ = at;
        }
        if (!probe_.active) return;
        const auto s = static_cast<std::size_t>(seat.seat);
        if (probe_.left[s] == 0) return;
        bool arrived = false;
        for (const ScriptEvent& e : step.events) {
            const bool match = probe_.click ? e.kind == ScriptEvent::Kind::Press
                                            : e.kind == ScriptEvent::Kind::Key && e.key == probe_.key;
            if (match && probe_.left[s] > 0 && --probe_.left[s] == 0) {
                probe_.got[s] = at;
                probe_.stepMs = step.ms;
                ++probe_.arrived;
                arrived = true;
            }
        }
        if (!arrived) return;
        if (probe_.arrived == kRoomSeats) measured();
        if (seat.seat == probe_.sender && waitingForBack_) back();
    }

    /// Every seat has the probe's input.
    void measured() {
        if (probe_.collect) {
            double last = 0;
            for (int s = 1; s <= kRoomSeats; ++s) {
                if (s != probe_.sender) last = std::max(last, msBetween(probe_.sentAt, probe_.got[static_cast<std::size_t>(s)]));
            }
            const double trip = msBetween(probe_.sentAt, probe_.got[static_cast<std::size_t>(probe_.sender)]);
            if (shared_.options.traceMs > 0 && last > shared_.options.traceMs)
                std::fprintf(stderr, "slow: room %s seat %d: others %.2f ms, own %.2f ms, the step waited %llu ms\n",
                             code_.c_str(), probe_.sender, last, trip, static_cast<unsigned long long>(probe_.stepMs));
            std::lock_guard lock(shared_.mutex);
            shared_.latency.push_back(last);
            shared_.ownTrip.push_back(trip);
        }
        probe_.collect = false;
    }

    /// The sender saw its input come back: the next may go.
    void back() {
        waitingForBack_ = false;
        lastProgress_ = Clock::now();
        if (!playing_) {
            if (action_ == 1) titleMs_ = 0;  // the title's clock runs from the mouse question's answer
            ++action_;
            if (action_ == plan_.size()) {
                playing_ = true;
                lastProgress_ = Clock::now();
                shared_.playing.fetch_add(1);
                think(thinkMs());
            }
            return;
        }
        think(thinkMs());
    }

    int thinkMs() {
        const int mean = shared_.options.thinkMs;
        return std::uniform_int_distribution<int>(mean / 2, mean + mean / 2)(random_);
    }

    void think(int ms) {
        if (done_) return;
        timer_.expires_after(std::chrono::milliseconds(ms));
        timer_.async_wait([this](beast::error_code error) {
            if (error || done_) return;
            click();
        });
    }

    // The seat with the move clicks the hourglass; anywhere on it, so that
    // every click is a move of the pointer in the recording.
    void click() {
        if (probe_.active && !waitingForBack_) probe_.active = false;  // the others' copies are not waited for
        if (probe_.active) return;
        // A click the game takes during a pause (a tone, a highlight) waits
        // there, and the next screen may flush it: a player clicks on what
        // stands still, so the seat waits until no wait has ended for a while.
        const double quiet = msBetween(lastStepAt_, Clock::now());
        if (quiet < kQuietMs) return think(static_cast<int>(kQuietMs - quiet) + 1);
        if (mover_ < 1 || mover_ > kRoomSeats || !bySeat_[static_cast<std::size_t>(mover_)]) {
            // An auction (every bidder): it runs out by itself.
            return think(100);
        }
        if (clicksSinceTurn_ > 80) {
            // A game over waits on its certificate for Escape; then the room has nothing more to play.
            if (!escaped_) {
                escaped_ = true;
                return sendProbe(mover_, {keyOf("\x1b")}, false);
            }
            if (clicksSinceTurn_ > 160) {
                shared_.problem("room " + code_ + ": 160 clicks without a turn, Escape among them");
                return giveUp(shared_.stuck);
            }
        }
        ++clicks_;
        ++clicksSinceTurn_;
        const int x = 245 + (clicks_ * 7) % 45, y = 115 + (clicks_ * 13) % 50;
        sendProbe(mover_, {clickAt(x, y)}, true);
    }

    void sendProbe(int seat, const std::vector<ScriptEvent>& events, bool play) {
        Seat* from = bySeat_[static_cast<std::size_t>(seat)];
        if (!from) return;
        probe_ = Probe{};
        probe_.active = true;
        probe_.sender = seat;
        const ScriptEvent& last = events.back();
        probe_.click = last.kind == ScriptEvent::Kind::Click;
        probe_.key = last.key;
        int count = 0;
        for (const ScriptEvent& e : events) count += probe_.click ? e.kind == ScriptEvent::Kind::Click : e.key == last.key;
        probe_.left.fill(count);
        probe_.left[0] = 0;
        probe_.collect = play && shared_.collecting.load(std::memory_order_relaxed);
        waitingForBack_ = true;
        probe_.sentAt = Clock::now();
        for (const ScriptEvent& e : events) from->send(inputText(e));
        shared_.sent.fetch_add(static_cast<long>(events.size()), std::memory_order_relaxed);
        if (play && probe_.collect) shared_.inputs.fetch_add(1, std::memory_order_relaxed);
    }

    /// The next step of the start-up goes when its moment has come, and the
    /// game stands still at the question (see click()).
    void advance() {
        if (done_ || playing_ || waitingForBack_ || action_ >= plan_.size()) return;
        const Action& action = plan_[action_];
        bool ready = msBetween(lastStepAt_, Clock::now()) >= kQuietMs;
        switch (action.gate) {
        case Action::Gate::Joined:
            ready = ready && joinedAll_ && mover_ == 1;
            break;
        case Action::Gate::Back:
            break;
        case Action::Gate::TitleOver:
            // The title wakes each second for ten; it is over once the
            // seconds are nearly all there and a wake-up has not come.
            ready = titleMs_ >= 9000 && msBetween(lastStepAt_, Clock::now()) > 1500;
            break;
        case Action::Gate::Mover:
            ready = ready && mover_ == action.seat;
            break;
        }
        if (ready) sendProbe(action.seat, action.events, false);
    }

    Shared& shared_;
    asio::steady_timer timer_;
    std::minstd_rand random_;
    std::string code_;
    std::array<std::unique_ptr<Seat>, kRoomSeats> seats_;
    std::array<Seat*, kRoomSeats + 1> bySeat_{};
    std::vector<Action> plan_;
    std::size_t action_ = 0;
    Clock::time_point openedAt_;
    Clock::time_point lastStepAt_ = Clock::now();
    Clock::time_point lastProgress_ = Clock::now();
    std::uint64_t titleMs_ = 0;
    int welcomed_ = 0;
    int mover_ = 0;
    int clicks_ = 0;
    int clicksSinceTurn_ = 0;
    bool joinedAll_ = false;
    bool playing_ = false;
    bool done_ = false;
    bool waitingForBack_ = false;
    bool escaped_ = false;
    Probe probe_;
};

// ---------------------------------------------------------------- an echo group

/// Four connections to the echo server, one group: at the rooms' pace one of
/// the two "players" sends an input, and the server sends it to all four.
class EchoDriver final : public Driver {
public:
    EchoDriver(Shared& shared, asio::io_context& io, int number, double intervalMs)
        : shared_(shared), timer_(io), random_(static_cast<unsigned>(number) * 104729u + 3u), intervalMs_(intervalMs) {
        for (int i = 0; i < kRoomSeats; ++i) seats_[static_cast<std::size_t>(i)] = std::make_unique<Seat>(io, *this, i);
        code_ = newRoomCode();
    }

    void start() override {
        openedAt_ = Clock::now();
        seats_[0]->open(shared_.server, "/room?room=" + code_, {helloText(), "create de " + code_}, shared_.options.noDelay);
    }

    void closeAll() override {
        done_ = true;
        timer_.cancel();
        for (auto& s : seats_) s->close();
    }

    void failed(Seat& seat, const std::string& why) override {
        if (done_) return;
        shared_.problem("group " + code_ + " connection " + std::to_string(seat.index() + 1) + ": " + why);
        shared_.failed.fetch_add(1);
        if (joinedAll_) shared_.playing.fetch_sub(1);
        closeAll();
    }

    void heard(Seat& seat, std::string text, Clock::time_point at) override {
        shared_.received.fetch_add(1, std::memory_order_relaxed);
        if (text.starts_with("welcome ")) {
            if (seat.welcomed) return;
            seat.welcomed = true;
            {
                std::lock_guard lock(shared_.mutex);
                (seat.index() == 0 ? shared_.hostWelcome : shared_.joinWelcome)
                    .push_back({msBetween(seat.connectAt, seat.greetedAt), msBetween(seat.greetedAt, at)});
            }
            if (seat.index() == 0) {
                for (int i = 1; i < kRoomSeats; ++i)
                    seats_[static_cast<std::size_t>(i)]->open(shared_.server, "/room?room=" + code_,
                                                              {helloText(), "join " + code_}, shared_.options.noDelay);
            }
            if (++welcomed_ == kRoomSeats) {
                joinedAll_ = true;
                shared_.joined.fetch_add(1);
                shared_.playing.fetch_add(1);
                {
                    std::lock_guard lock(shared_.mutex);
                    shared_.openMs.push_back(msBetween(openedAt_, Clock::now()));
                }
                next();
            }
            return;
        }
        if (!probe_.active || text != probeText_) return;
        const auto i = static_cast<std::size_t>(seat.index());
        if (probe_.left[i] == 0) return;
        probe_.left[i] = 0;
        probe_.got[i] = at;
        if (++probe_.arrived < kRoomSeats) return;
        probe_.active = false;
        if (!probe_.collect) return;
        double last = 0;
        for (std::size_t s = 0; s < kRoomSeats; ++s) {
            if (static_cast<int>(s) != probe_.sender) last = std::max(last, msBetween(probe_.sentAt, probe_.got[s]));
        }
        std::lock_guard lock(shared_.mutex);
        shared_.latency.push_back(last);
        shared_.ownTrip.push_back(msBetween(probe_.sentAt, probe_.got[static_cast<std::size_t>(probe_.sender)]));
    }

    void tick(Clock::time_point now) override {
        if (done_ || joinedAll_ || msBetween(openedAt_, now) < 60000) return;
        shared_.problem("group " + code_ + ": not all four connections in after 60 s");
        shared_.failed.fetch_add(1);
        closeAll();
    }

private:
    void next() {
        const double ms = std::uniform_real_distribution<double>(0.5 * intervalMs_, 1.5 * intervalMs_)(random_);
        timer_.expires_after(std::chrono::microseconds(static_cast<long>(ms * 1000)));
        timer_.async_wait([this](beast::error_code error) {
            if (error || done_) return;
            send();
            next();
        });
    }

    void send() {
        if (probe_.active) shared_.lost.fetch_add(1, std::memory_order_relaxed);
        ++sends_;
        probe_ = Probe{};
        probe_.active = true;
        probe_.sender = sends_ % 2;  // the index of one of the two players' connections
        probe_.left.fill(1);
        probe_.collect = shared_.collecting.load(std::memory_order_relaxed);
        probeText_ = inputText(clickAt(245 + (sends_ * 7) % 45, 115 + (sends_ * 13) % 50));
        probe_.sentAt = Clock::now();
        seats_[static_cast<std::size_t>(probe_.sender)]->send(probeText_);
        shared_.sent.fetch_add(1, std::memory_order_relaxed);
        if (probe_.collect) shared_.inputs.fetch_add(1, std::memory_order_relaxed);
    }

    Shared& shared_;
    asio::steady_timer timer_;
    std::minstd_rand random_;
    double intervalMs_;
    std::string code_;
    std::array<std::unique_ptr<Seat>, kRoomSeats> seats_;
    Clock::time_point openedAt_;
    int welcomed_ = 0;
    int sends_ = 0;
    bool joinedAll_ = false;
    bool done_ = false;
    Probe probe_;
    std::string probeText_;
};

// ---------------------------------------------------------------- the reference server

class EchoServer;

/// A connection of the echo server: what it says after its group is known
/// goes to every connection of the group, itself too, as a room's texts go
/// to all its seats.
class EchoSession : public std::enable_shared_from_this<EchoSession> {
public:
    EchoSession(EchoServer& server, tcp::socket socket) : server_(server), ws_(std::move(socket)) {}
    void start() {
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.read_message_max(kSeatMessageMostBytes);
        ws_.text(true);
        ws_.async_accept([self = shared_from_this()](beast::error_code error) {
            if (error) return self->close();
            self->read();
        });
    }
    void send(std::string text) {
        if (closed_) return;
        outbox_.push_back(std::move(text));
        if (outbox_.size() == 1) writeNext();
    }
    void close();

private:
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->close();
            self->heard(beast::buffers_to_string(self->buffer_.data()));
            self->buffer_.consume(self->buffer_.size());
            if (!self->closed_) self->read();
        });
    }
    void heard(const std::string& text);
    void writeNext() {
        ws_.async_write(asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->close();
            self->outbox_.pop_front();
            if (!self->outbox_.empty()) self->writeNext();
        });
    }

    EchoServer& server_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    std::string group_;
    bool closed_ = false;
};

class EchoServer {
public:
    EchoServer() : acceptor_(io_), signals_(io_, SIGINT, SIGTERM) {}
    int run() {
        const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(at.protocol());
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        acceptor_.bind(at);
        acceptor_.listen(asio::socket_base::max_listen_connections);
        signals_.async_wait([this](beast::error_code, int) {
            beast::error_code ignored;
            acceptor_.close(ignored);
            io_.stop();
        });
        accept();
        std::printf("room_load echo: listening on http://127.0.0.1:%u/\n", acceptor_.local_endpoint().port());
        std::fflush(stdout);
        io_.run();
        return 0;
    }
    std::unordered_map<std::string, std::vector<std::shared_ptr<EchoSession>>> groups;

private:
    void accept() {
        acceptor_.async_accept(io_, [this](beast::error_code error, tcp::socket socket) {
            if (!acceptor_.is_open()) return;
            if (!error) std::make_shared<EchoSession>(*this, std::move(socket))->start();
            accept();
        });
    }
    asio::io_context io_;
    tcp::acceptor acceptor_;
    asio::signal_set signals_;
};

void EchoSession::heard(const std::string& text) {
    if (group_.empty()) {
        // hello is taken as said; create and join name the group.
        const bool create = text.starts_with("create "), join = text.starts_with("join ");
        if (!create && !join) return;
        group_ = text.substr(text.rfind(' ') + 1);
        auto& members = server_.groups[group_];
        members.push_back(shared_from_this());
        send("welcome " + group_ + " " + std::to_string(members.size()));
        return;
    }
    const auto found = server_.groups.find(group_);
    if (found == server_.groups.end()) return;
    for (const auto& member : found->second) member->send(text);
}

void EchoSession::close() {
    if (closed_) return;
    closed_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    const auto found = server_.groups.find(group_);
    if (found == server_.groups.end()) return;
    auto& members = found->second;
    members.erase(std::remove(members.begin(), members.end(), shared_from_this()), members.end());
    if (members.empty()) server_.groups.erase(found);
}

// ---------------------------------------------------------------- a run

struct Worker {
    asio::io_context io;
    asio::steady_timer tick{io};
    std::vector<Driver*> drivers;
    bool stopping = false;
    std::thread thread;

    void armTick() {
        if (stopping) return;
        tick.expires_after(std::chrono::milliseconds(250));
        tick.async_wait([this](beast::error_code error) {
            if (error || stopping) return;
            const auto now = Clock::now();
            for (Driver* d : drivers) d->tick(now);
            armTick();
        });
    }
};

struct Result {
    std::string name;
    int asked = 0, joined = 0, playing = 0, stuck = 0, failed = 0, ended = 0;
    double openSeconds = 0;     // until every room was open or given up
    double startSeconds = 0;    // until every room played or was given up
    double openMedianMs = 0;
    std::pair<double, double> hostWelcome, joinWelcome;  // medians: to the handshake, and from the greeting to the welcome
    double startupCpuSeconds = 0;
    double windowSeconds = 0;
    double cpuSeconds = 0;      // the server's, in the window
    double clientCpuSeconds = 0;
    long turns = 0, inputs = 0, lost = 0, replays = 0, badFeeds = 0, emptyWelcomes = 0;
    double receivedPerSecond = 0, sentPerSecond = 0;
    ProcReading idle, full, end;
    std::vector<double> latency, ownTrip, seatsGap;
    double stopSeconds = 0;
    double resumeSeconds = 0;  // started again on the same folder, until it listens
    ProcReading resumed;       // two seconds after that, without a seat
    std::vector<long> rssSeries;
    std::string loadBefore, loadAfter;
    std::vector<std::string> problems;
    std::vector<std::string> logLines;  // what the server said that was not a room opening
};

/// The machine's load averages: how busy it was with other work.
std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const double rank = p / 100 * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(rank));
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - static_cast<double>(low));
}

void logDigest(const std::filesystem::path& log, std::vector<std::string>& lines) {
    std::ifstream in(log);
    std::string line;
    std::unordered_map<std::string, int> counts;
    while (std::getline(in, line)) {
        if (line.find(" opened") != std::string::npos && line.find("room ") != std::string::npos) continue;
        // The same message for many rooms once, with its count.
        std::string key = line;
        const std::size_t room = key.find("room ");
        if (room != std::string::npos && key.size() >= room + 5 + kRoomCodeLength) key.replace(room + 5, kRoomCodeLength, "ROOM");
        if (counts[key]++ == 0) lines.push_back(key);
    }
    for (std::string& l : lines) {
        if (counts[l] > 1) l += " (" + std::to_string(counts[l]) + " times)";
    }
}

Result runOne(const Options& options, bool echo, double echoIntervalMs, long startFiles) {
    Result result;
    result.name = echo ? "echo" : "rooms";
    result.asked = options.rooms;
    std::filesystem::path dir = options.stateParent / ("room_load." + std::to_string(::getpid()) + "." + result.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "state");
    const long files = options.serverFiles > 0 ? options.serverFiles : startFiles;
    std::vector<std::string> argv;
    if (echo) {
        argv = {std::filesystem::read_symlink("/proc/self/exe").string(), "--echo-server"};
    } else {
        argv = {options.server, "--listen", "127.0.0.1:0", "--state", (dir / "state").string(), "--site", ""};
    }
    result.loadBefore = loadAverage();
    const Child child = spawn(argv, dir / "server.log", files);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    result.idle = readProc(child.pid);

    Shared shared(options);
    shared.server = tcp::endpoint(asio::ip::make_address("127.0.0.1"), child.port);
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < options.threads; ++i) workers.push_back(std::make_unique<Worker>());
    // A tick for the watchdogs, and work that keeps the loops running until stopped.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    for (auto& w : workers) {
        guards.push_back(asio::make_work_guard(w->io));
        Worker* worker = w.get();
        asio::post(w->io, [worker] { worker->armTick(); });
        w->thread = std::thread([worker] { worker->io.run(); });
    }

    std::vector<std::unique_ptr<Driver>> drivers;
    const auto from = Clock::now();
    const double cpuFrom = readProc(child.pid).cpuSeconds;
    const auto settled = [&] { return shared.joined.load() + shared.failed.load() + shared.stuck.load(); };
    for (int n = 0; n < options.rooms; ++n) {
        while (static_cast<int>(drivers.size()) - settled() >= options.openAtOnce)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Worker& worker = *workers[static_cast<std::size_t>(n % options.threads)];
        std::unique_ptr<Driver> driver;
        if (echo) {
            driver = std::make_unique<EchoDriver>(shared, worker.io, n, echoIntervalMs);
        } else {
            driver = std::make_unique<RoomDriver>(shared, worker.io, n);
        }
        Driver* d = driver.get();
        asio::post(worker.io, [&worker, d] {
            worker.drivers.push_back(d);
            d->start();
        });
        drivers.push_back(std::move(driver));
    }
    const auto gone = [&] { return shared.failed.load() + shared.stuck.load() + shared.ended.load(); };
    while (settled() < options.rooms && msBetween(from, Clock::now()) < 600000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    result.openSeconds = msBetween(from, Clock::now()) / 1000;
    // Every room through its start-up (the title alone is ten seconds), or given up.
    while (shared.playing.load() + gone() < options.rooms && msBetween(from, Clock::now()) < 900000)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    result.startSeconds = msBetween(from, Clock::now()) / 1000;
    result.startupCpuSeconds = readProc(child.pid).cpuSeconds - cpuFrom;
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(options.warmup * 1000)));

    // The window.
    const long turns0 = shared.turns.load(), received0 = shared.received.load(), sent0 = shared.sent.load();
    const ProcReading before = readProc(child.pid);
    const double clientBefore = ownCpuSeconds();
    const auto windowFrom = Clock::now();
    shared.collecting = true;
    // The server's memory through the window: a room that grows with its turns shows here.
    for (int i = 1; i <= 6; ++i) {
        std::this_thread::sleep_until(windowFrom + std::chrono::milliseconds(static_cast<long>(options.seconds * 1000 * i / 6)));
        result.rssSeries.push_back(readProc(child.pid).rssKb);
    }
    shared.collecting = false;
    result.end = readProc(child.pid);
    result.windowSeconds = msBetween(windowFrom, Clock::now()) / 1000;
    result.clientCpuSeconds = ownCpuSeconds() - clientBefore;
    result.full = before;
    result.cpuSeconds = result.end.cpuSeconds - before.cpuSeconds;
    result.turns = shared.turns.load() - turns0;
    result.receivedPerSecond = static_cast<double>(shared.received.load() - received0) / result.windowSeconds;
    result.sentPerSecond = static_cast<double>(shared.sent.load() - sent0) / result.windowSeconds;
    // Inputs sent in the window whose copies are still on their way are left out of the latencies; a moment for them.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));

    result.joined = shared.joined.load();
    result.playing = shared.playing.load();
    result.stuck = shared.stuck.load();
    result.failed = shared.failed.load();
    result.ended = shared.ended.load();
    result.inputs = shared.inputs.load();
    result.lost = shared.lost.load();
    result.replays = shared.replays.load();
    result.badFeeds = shared.badFeeds.load();
    result.emptyWelcomes = shared.emptyWelcomes.load();
    for (auto& w : workers) {
        asio::post(w->io, [worker = w.get()] {
            worker->stopping = true;
            for (Driver* d : worker->drivers) d->closeAll();
            worker->tick.cancel();
        });
    }
    guards.clear();
    for (auto& w : workers) {
        // The loops end once the closed sockets' handlers have run.
        w->thread.join();
    }
    {
        std::lock_guard lock(shared.mutex);
        result.latency = shared.latency;
        result.ownTrip = shared.ownTrip;
        result.problems = shared.problems;
        result.openMedianMs = percentile(shared.openMs, 50);
        result.seatsGap = shared.seatsGap;
        const auto medians = [](const std::vector<std::pair<double, double>>& v) {
            std::vector<double> a, b;
            for (const auto& [x, y] : v) {
                a.push_back(x);
                b.push_back(y);
            }
            return std::make_pair(percentile(a, 50), percentile(b, 50));
        };
        result.hostWelcome = medians(shared.hostWelcome);
        result.joinWelcome = medians(shared.joinWelcome);
    }
    result.stopSeconds = stopChild(child);
    if (!echo) {
        // Started again on the same folder, the server goes on with every room it holds there.
        const auto again = Clock::now();
        const Child resumed = spawn(argv, dir / "resumed.log", files);
        result.resumeSeconds = msBetween(again, Clock::now()) / 1000;
        std::this_thread::sleep_for(std::chrono::seconds(2));
        result.resumed = readProc(resumed.pid);
        stopChild(resumed);
    }
    result.loadAfter = loadAverage();
    drivers.clear();
    workers.clear();
    logDigest(child.log, result.logLines);
    if (!options.keepState) std::filesystem::remove_all(dir);
    else std::fprintf(stderr, "room_load: the %s run's files are in %s\n", result.name.c_str(), dir.c_str());
    return result;
}

void print(const Result& r, double inputsPerTurn) {
    const int held = r.playing;
    const double perRoomKb = held > 0 ? static_cast<double>(r.end.rssKb - r.idle.rssKb) / held : NAN;
    std::printf("%s rooms_asked %d\n", r.name.c_str(), r.asked);
    std::printf("%s rooms_joined %d\n", r.name.c_str(), r.joined);
    std::printf("%s rooms_playing %d\n", r.name.c_str(), held);
    std::printf("%s rooms_stuck %d\n", r.name.c_str(), r.stuck);
    std::printf("%s rooms_failed %d\n", r.name.c_str(), r.failed);
    if (r.name == "rooms") std::printf("%s rooms_whose_game_ended %d\n", r.name.c_str(), r.ended);
    std::printf("%s open_s %.2f\n", r.name.c_str(), r.openSeconds);
    std::printf("%s open_median_ms %.1f\n", r.name.c_str(), r.openMedianMs);
    std::printf("%s all_playing_s %.2f\n", r.name.c_str(), r.startSeconds);
    std::printf("%s first_seat_handshake_ms %.2f welcome_ms %.2f\n", r.name.c_str(), r.hostWelcome.first,
                r.hostWelcome.second);
    std::printf("%s other_seats_handshake_ms %.2f welcome_ms %.2f\n", r.name.c_str(), r.joinWelcome.first,
                r.joinWelcome.second);
    std::printf("%s startup_cpu_s %.3f\n", r.name.c_str(), r.startupCpuSeconds);
    std::printf("%s window_s %.2f\n", r.name.c_str(), r.windowSeconds);
    std::printf("%s rss_idle_kb %ld\n", r.name.c_str(), r.idle.rssKb);
    std::printf("%s rss_window_start_kb %ld\n", r.name.c_str(), r.full.rssKb);
    std::printf("%s rss_kb %ld\n", r.name.c_str(), r.end.rssKb);
    std::printf("%s hwm_kb %ld\n", r.name.c_str(), r.end.hwmKb);
    std::printf("%s kb_per_room %.1f\n", r.name.c_str(), perRoomKb);
    std::printf("%s rss_series_kb", r.name.c_str());
    for (long kb : r.rssSeries) std::printf(" %ld", kb);
    std::printf("\n%s load_before %s\n%s load_after %s\n", r.name.c_str(), r.loadBefore.c_str(), r.name.c_str(),
                r.loadAfter.c_str());
    std::printf("%s threads %d\n", r.name.c_str(), r.end.threads);
    std::printf("%s files %d\n", r.name.c_str(), r.end.files);
    std::printf("%s cpu_s %.3f\n", r.name.c_str(), r.cpuSeconds);
    std::printf("%s cpu_percent_of_a_core %.1f\n", r.name.c_str(), 100 * r.cpuSeconds / r.windowSeconds);
    std::printf("%s loop_cpu_percent_of_a_core %.1f\n", r.name.c_str(),
                100 * (r.end.mainCpuSeconds - r.full.mainCpuSeconds) / r.windowSeconds);
    std::printf("%s client_cpu_percent_of_a_core %.1f\n", r.name.c_str(), 100 * r.clientCpuSeconds / r.windowSeconds);
    std::printf("%s turns %ld\n", r.name.c_str(), r.turns);
    std::printf("%s inputs %ld\n", r.name.c_str(), r.inputs);
    std::printf("%s lost_inputs %ld\n", r.name.c_str(), r.lost);
    std::printf("%s replays %ld\n", r.name.c_str(), r.replays);
    std::printf("%s bad_feeds %ld\n", r.name.c_str(), r.badFeeds);
    if (r.name == "rooms") std::printf("%s welcomes_before_the_header %ld\n", r.name.c_str(), r.emptyWelcomes);
    std::printf("%s messages_in_per_s %.0f\n", r.name.c_str(), r.sentPerSecond);
    std::printf("%s messages_out_per_s %.0f\n", r.name.c_str(), r.receivedPerSecond);
    const double turns = r.turns > 0 ? static_cast<double>(r.turns) : static_cast<double>(r.inputs) / inputsPerTurn;
    std::printf("%s ms_cpu_per_turn %.3f\n", r.name.c_str(), 1000 * r.cpuSeconds / turns);
    std::printf("%s ms_cpu_per_input %.3f\n", r.name.c_str(), 1000 * r.cpuSeconds / static_cast<double>(r.inputs));
    std::printf("%s latency_samples %zu\n", r.name.c_str(), r.latency.size());
    std::printf("%s latency_ms_p50 %.2f\n", r.name.c_str(), percentile(r.latency, 50));
    std::printf("%s latency_ms_p99 %.2f\n", r.name.c_str(), percentile(r.latency, 99));
    std::printf("%s latency_ms_max %.2f\n", r.name.c_str(), percentile(r.latency, 100));
    std::printf("%s own_trip_ms_p50 %.2f\n", r.name.c_str(), percentile(r.ownTrip, 50));
    std::printf("%s own_trip_ms_p99 %.2f\n", r.name.c_str(), percentile(r.ownTrip, 99));
    if (!r.seatsGap.empty())
        std::printf("%s text_to_seats_ms_p50 %.2f p99 %.2f samples %zu\n", r.name.c_str(), percentile(r.seatsGap, 50),
                    percentile(r.seatsGap, 99), r.seatsGap.size());
    std::printf("%s stop_s %.2f\n", r.name.c_str(), r.stopSeconds);
    if (r.resumeSeconds > 0)
        std::printf("%s restart_listening_s %.2f restart_rss_kb %ld restart_threads %d restart_files %d\n", r.name.c_str(),
                    r.resumeSeconds, r.resumed.rssKb, r.resumed.threads, r.resumed.files);
    for (const std::string& p : r.problems) std::printf("%s problem %s\n", r.name.c_str(), p.c_str());
    for (const std::string& l : r.logLines) std::printf("%s log %s\n", r.name.c_str(), l.c_str());
    std::fflush(stdout);
}

const char kUsage[] =
    "usage: room_load --server PATH [--rooms N] [--seconds S] [--warmup S] [--think-ms MS] [--threads N]\n"
    "                 [--open-at-once N] [--server-files N] [--strength 1-3] [--no-delay] [--no-echo]\n"
    "                 [--state-parent DIR] [--keep-state] [--trace-ms MS] [--check]\n"
    "       room_load --echo-server\n";

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--echo-server") return EchoServer().run();
    Options options;
    const char* tmp = std::getenv("TMPDIR");
    options.stateParent = tmp && *tmp ? tmp : "/tmp";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "room_load: %s needs a value\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            return args[++i];
        };
        if (a == "--server") options.server = value();
        else if (a == "--rooms") options.rooms = std::stoi(value());
        else if (a == "--seconds") options.seconds = std::stod(value());
        else if (a == "--warmup") options.warmup = std::stod(value());
        else if (a == "--think-ms") options.thinkMs = std::stoi(value());
        else if (a == "--threads") options.threads = std::max(1, std::stoi(value()));
        else if (a == "--open-at-once") options.openAtOnce = std::max(1, std::stoi(value()));
        else if (a == "--server-files") options.serverFiles = std::stol(value());
        else if (a == "--strength") options.strength = std::clamp(std::stoi(value()), 1, 3);
        else if (a == "--state-parent") options.stateParent = value();
        else if (a == "--no-delay") options.noDelay = true;
        else if (a == "--no-echo") options.echo = false;
        else if (a == "--keep-state") options.keepState = true;
        else if (a == "--trace-ms") options.traceMs = std::stod(value());
        else if (a == "--check") options.check = true;
        else {
            std::fprintf(stderr, "room_load: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (options.server.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    // Four connections a room are this program's files: as many as it may have.
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const long startFiles = static_cast<long>(limit.rlim_cur);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    std::printf("config rooms %d seconds %.0f think_ms %d threads %d server_files %ld client_files %ld\n", options.rooms,
                options.seconds, options.thinkMs, options.threads,
                options.serverFiles > 0 ? options.serverFiles : startFiles, static_cast<long>(limit.rlim_cur));
    try {
        const Result rooms = runOne(options, false, 0, startFiles);
        // What --check holds to: every room through its start-up and playing, every seat's digest the room's.
        const auto sound = [&](const Result& r, bool game) {
            return r.playing == r.asked && r.stuck == 0 && r.failed == 0 && r.badFeeds == 0 && r.replays == 0 &&
                   r.lost == 0 && !r.latency.empty() && (!game || r.turns > 0);
        };
        bool allSound = sound(rooms, true);
        const double inputsPerTurn = rooms.turns > 0 ? static_cast<double>(rooms.inputs) / static_cast<double>(rooms.turns) : 1;
        std::printf("rooms inputs_per_turn %.2f\n", inputsPerTurn);
        print(rooms, inputsPerTurn);
        if (options.echo) {
            // The echo groups send at the pace the rooms' movers clicked at.
            const double perRoomPerSecond =
                rooms.playing > 0 ? static_cast<double>(rooms.inputs) / rooms.windowSeconds / rooms.playing : 1;
            const double intervalMs = 1000 / std::max(perRoomPerSecond, 0.01);
            std::printf("echo interval_ms %.1f\n", intervalMs);
            const Result echo = runOne(options, true, intervalMs, startFiles);
            print(echo, inputsPerTurn);
            allSound = allSound && sound(echo, false);
        }
        if (options.check && !allSound) {
            std::fprintf(stderr, "room_load: not every room played as it should (see the lines above)\n");
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "room_load: %s\n", error.what());
        return 1;
    }
    return 0;
}
