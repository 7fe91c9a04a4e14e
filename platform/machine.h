// SPDX-License-Identifier: GPL-3.0-or-later
// The machine the game runs on: display memory, keyboard buffer, mouse
// driver, tone generator, clock and idle wait. It knows nothing of the game.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/room_link.h"
#include "platform/script.h"

namespace sevantik {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

/// The two display modes; the machine only needs to know which palette to show.
enum class DisplayMode { Ega, Cga };

/// Thrown from a wait when the player closes the window; only the main loop catches it.
struct QuitRequested {};

/// A fatal error with a message for the player (an unreadable picture file, a bad script).
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One answer of the mouse driver's read service, in its virtual coordinates.
struct MouseReading {
    int buttons = 0;  ///< bit 0 left, bit 1 right
    int x = 0;
    int y = 0;
};

/// RGB of a hardware colour number 0..15 of the 16-colour display.
std::array<std::uint8_t, 3> egaColour(int hardwareColour);
/// RGB of colour number 0..3 of the 4-colour display (black, cyan, magenta, white).
std::array<std::uint8_t, 3> cgaColour(int colour);

/// Where a recording goes: every wait of the game as it ends, with the input
/// the machine took in during it and where the clock stood when it ended.
class RecordingSink {
public:
    virtual ~RecordingSink() = default;
    /// One wait ended: the input it took in, and how far the clock moved since the last.
    virtual void step(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) = 0;
    /// A point worth keeping (a turn begins): what was written goes to the disk.
    virtual void checkpoint() {}
    /// A snapshot of the game at a turn's start (recordingSnapshot's words).
    virtual void snapshot(const std::string& /*text*/) {}
};

/// What the machine holds between two waits beside the picture: what a game
/// kept at a turn's start needs of it to go on as it would have.
struct MachineState {
    DisplayMode mode = DisplayMode::Cga;
    std::array<int, 16> palette{};
    std::deque<std::string> keys;  ///< typed and not yet read
    int mouseX = 0;
    int mouseY = 0;
    int buttonsDown = 0;
    int buttonsLatched = 0;
    int span = 1;
    bool cursorVisible = false;
    bool unread = false;
    std::uint64_t now = 0;  ///< the clock as the game reads it
    std::uint32_t dayMs = 0;
    std::uint64_t waits = 0;
};

class Machine {
public:
    using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

    Machine();
    virtual ~Machine() = default;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- display ---------------------------------------------------------
    /// Colour numbers, row by row; what is shown is mapped through the palette.
    /// Whoever draws takes them through here, so that a backend knows when to look.
    Pixels& pixels() {
        drawn_ = true;
        return pixels_;
    }
    const Pixels& pixels() const { return pixels_; }
    /// Switches the mode: clears display memory and resets the palette.
    void setMode(DisplayMode mode);
    DisplayMode mode() const { return mode_; }
    /// 16-colour mode: colour number `number` is shown as hardware colour `colour`.
    void setPalette(int number, int colour);
    /// The RGB a colour number is shown as right now.
    std::array<std::uint8_t, 3> shownColour(int number) const;

    // --- keyboard --------------------------------------------------------
    /// Takes one key text from the buffer; "" when none is waiting.
    std::string readKey();
    bool keyWaiting() const { return !keys_.empty(); }

    // --- mouse driver ----------------------------------------------------
    /// Service 0: true when a pointing device is installed; puts the cursor in the middle.
    bool mouseReset();
    /// Service 4: puts the pointer (and a real cursor) at (x, y).
    void mouseSetPosition(int x, int y);
    /// Services 1 and 2.
    void mouseShow() { cursorVisible_ = true; }
    void mouseHide() { cursorVisible_ = false; }
    bool mouseCursorVisible() const { return cursorVisible_; }
    /// Service 3. A press released before this read is still reported once.
    MouseReading mouseRead();
    /// The position alone, as service 3 answers it, without taking a latched press.
    MouseReading mousePosition() const { return {buttonsDown_, mouseX_ * span_, mouseY_}; }
    /// Where the pointer is on the picture, in its pixels, whatever the driver reports.
    MouseReading pointerPosition() const { return {buttonsDown_, mouseX_, mouseY_}; }
    /// The driver reports horizontal positions `factor` times the picture's
    /// pixels: the driver a mouse factor was made for, so that the game's
    /// pointer, divided by it, stays where the cursor is.
    void mouseSetHorizontalSpan(int factor) { span_ = factor == 2 ? 2 : 1; }

    // --- tone, clock, waiting ---------------------------------------------
    /// Plays a square wave; returns at once. No sound device means silence,
    /// and a replay makes none.
    void tone(double hertz, double ticks) {
        if (!replay_ && !(link_ && link_->behind())) playTone(hertz, ticks);
    }
    // Input and time reach the game only at its waits: the clock reads what
    // it read when the last wait ended, so that a recording of each wait's
    // input and end replays every reading the game made.
    /// Milliseconds since an arbitrary start; never goes back.
    std::uint64_t milliseconds() const { return now_; }
    /// Whole seconds since midnight.
    int secondsSinceMidnight() const;
    /// The milliseconds() at which secondsSinceMidnight() next changes: the
    /// deadline of a wait for the seconds clock.
    std::uint64_t nextSecondAt() const;
    /// Called by every loop that waits for input: handles window events,
    /// presents the picture if it changed, and sleeps until the next event.
    /// A loop that also waits for the clock gives the milliseconds() it has
    /// to look again at; one that waits for input alone gives none and costs
    /// nothing until input comes. Throws QuitRequested when the window is closed.
    void idleWait(std::optional<std::uint64_t> untilMs = std::nullopt);
    /// A pause that keeps handling events; input arriving meanwhile stays buffered.
    void pause(double ms);

    // --- recordings --------------------------------------------------------
    /// Every wait from now on goes to `sink` as it ends; none stops that.
    /// The recording starts from the input as it stands: a pointer away from
    /// the corner is noted with the first wait.
    void record(RecordingSink* sink);
    /// Plays `recording` at the waits to come, at full speed and without
    /// tones, from input as a new machine has it and the recording's clock;
    /// the player's own input meanwhile is dropped. After its last wait the
    /// machine goes on live, with every button up and no key pending.
    void replayFirst(ScriptReader recording);
    bool replaying() const { return replay_.has_value(); }
    /// The machine as it stands between two waits.
    MachineState state() const;
    /// Goes on from `state` (a snapshot's), the picture blank, and plays the
    /// waits `rest` holds after it as replayFirst does; the game draws the
    /// picture back.
    void continueFrom(const MachineState& state, ScriptReader rest);
    /// From now on every wait plays the next wait of a room's game, as the
    /// link brings it, after what replayFirst or continueFrom set to be
    /// replayed; the player's input goes to the link instead of the game.
    /// Without a wait of the room to play, the machine waits for one.
    void follow(RoomLink* link) { link_ = link; }
    /// Whether a snapshot taken now goes to the recording: one is recorded,
    /// and this is no point that the recording has passed already; or the
    /// machine follows a room, which compares every turn's.
    bool keepsSnapshots() { return link_ || (sink_ && (!replay_ || replay_->atEnd())); }
    void snapshot(const std::string& text) {
        if (link_) {
            link_->turnBegins(text, waits_);
        } else if (keepsSnapshots()) {
            sink_->snapshot(text);
        }
    }
    /// The game reached a point worth keeping; a recording is forced to the disk.
    void checkpoint() {
        if (sink_) sink_->checkpoint();
    }
    /// The clock's milliseconds since midnight at milliseconds().
    std::uint32_t dayMs() const;
    /// Sets the time of day at the current reading of the clock.
    void setDayMs(std::uint32_t ms);
    /// Something the player must know that is no part of the game (a
    /// recording that stopped); a window shows it until the next key or click.
    virtual void notice(const std::string& text);
    /// What F1 shows over the screen now (code page 437, lines ending in
    /// '\n'); a window shows it without the game seeing the key.
    virtual void setHelp(const std::string& /*text*/) {}
    /// Heard when a room hands a shipowner to a computer shipowner of a
    /// strength (0: back to its player), live or replayed; the game plays
    /// that shipowner's turns so from its next one on.
    void onStandIn(std::function<void(int slot, int strength)> hear) { standIn_ = std::move(hear); }
    /// Called at the start of every wait, live or replayed (tests look at the screen there).
    void onEveryWait(std::function<void()> hook) { waitHook_ = std::move(hook); }
    /// How many waits the game has made.
    std::uint64_t waits() const { return waits_; }

protected:
    /// The backend's idle wait, as idleWait() describes it.
    virtual void waitIdle(std::optional<std::uint64_t> untilMs) = 0;
    /// The backend's pause.
    virtual void pauseFor(double ms) = 0;
    /// The backend's clock in milliseconds; the machine's clock follows it while live.
    virtual std::uint64_t clockNow() = 0;
    virtual void playTone(double hertz, double ticks) = 0;
    /// A replay has ended and the machine goes on live.
    virtual void replayEnded() {}
    /// Now and then during a replay: a window looks whether it is being closed.
    virtual void whileReplaying() {}
    /// The clock as the game will read it after a wait that ends now, for
    /// a backend that works out how long to sleep.
    std::uint64_t liveClock() { return static_cast<std::uint64_t>(static_cast<std::int64_t>(clockNow()) + offset_); }
    // Backends feed events through these; while a recording is replayed
    // they are dropped.
    /// A script's event, as the keyboard and the mouse would have given it;
    /// pointer events do nothing without a mouse. A close ends the game.
    void deliver(const ScriptEvent& event);
    void pushKey(std::string keyText);
    void moveMouse(int x, int y);
    void pressButton(int mask);
    void releaseButton(int mask);
    virtual bool hasMouse() const = 0;
    /// The driver has put the pointer at (x, y) (the reset, in the middle of
    /// the picture); a machine with a real cursor moves it there too.
    virtual void pointerPlaced(int /*x*/, int /*y*/) {}
    /// True, once, after the game took a key and more stayed in the buffer,
    /// or read a press whose button is already up again: what it reads next
    /// differs from what it just read, and a loop that takes one thing a pass
    /// must get to look again before the wait sleeps until new input.
    bool takeUnreadInput() { return std::exchange(unread_, false); }
    /// True, once, when the picture or its colours may have changed since the
    /// last call: a backend compares the picture with what it shows only then.
    bool takeDrawn() { return std::exchange(drawn_, false); }

private:
    template <typename LiveWait>
    void wait(LiveWait live, bool idle);
    void startAfresh();
    bool replayStep();
    void endReplay();
    void followStep();
    /// The driver put the pointer somewhere: a real cursor goes there too.
    void placed();
    /// Input of the player's own, which a machine that follows a room sends there.
    bool sent(const ScriptEvent& event);
    void apply(const ScriptEvent& event);
    void applyKey(std::string keyText);
    void applyMove(int x, int y);
    void applyPress(int mask);
    void applyRelease(int mask);
    void applyReset();
    void note(ScriptEvent::Kind kind, int button = 1);

    Pixels pixels_{};
    DisplayMode mode_ = DisplayMode::Cga;
    std::array<int, 16> palette_{};
    std::deque<std::string> keys_;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int buttonsDown_ = 0;
    int buttonsLatched_ = 0;  // pressed since the last read
    int span_ = 1;
    bool cursorVisible_ = false;
    bool unread_ = false;
    bool drawn_ = true;
    // The clock as the game reads it, the live clock's offset from the
    // backend's, and the time of day at reading 0.
    std::uint64_t now_ = 0;
    std::int64_t offset_ = 0;
    std::int64_t dayMsAtZero_ = 43200000;
    // The recording, and the input of the wait under way.
    RecordingSink* sink_ = nullptr;
    std::vector<ScriptEvent> stepEvents_;
    std::optional<ScriptReader> replay_;
    RoomLink* link_ = nullptr;
    std::function<void()> waitHook_;
    std::function<void(int, int)> standIn_;
    std::uint64_t waits_ = 0;
};

}  // namespace sevantik
