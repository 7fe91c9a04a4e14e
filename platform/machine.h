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
    /// Services 1 and 2.
    void mouseShow() { cursorVisible_ = true; }
    void mouseHide() { cursorVisible_ = false; }
    bool mouseCursorVisible() const { return cursorVisible_; }
    /// Service 3. A press released before this read is still reported once.
    MouseReading mouseRead();
    /// The position alone, as service 3 answers it, without taking a latched press.
    MouseReading mousePosition() const { return {buttonsDown_, mouseX_, mouseY_}; }

    /// Sees every input the backend hands over, as a script event, when it arrives.
    void observeInput(std::function<void(const ScriptEvent&)> observer) { observer_ = std::move(observer); }

    // --- tone, clock, waiting ---------------------------------------------
    /// Plays a square wave; returns at once. No sound device means silence.
    virtual void tone(double hertz, double ticks) = 0;
    /// Whole seconds since midnight.
    virtual int secondsSinceMidnight() = 0;
    /// Milliseconds since an arbitrary start; never goes back.
    virtual std::uint64_t milliseconds() = 0;
    /// The milliseconds() at which secondsSinceMidnight() next changes, or
    /// soon after: the deadline of a wait for the seconds clock.
    virtual std::uint64_t nextSecondAt() = 0;
    /// Called by every loop that waits for input: handles window events,
    /// presents the picture if it changed, and sleeps until the next event.
    /// A loop that also waits for the clock gives the milliseconds() it has
    /// to look again at; one that waits for input alone gives none and costs
    /// nothing until input comes. Throws QuitRequested when the window is closed.
    void idleWait(std::optional<std::uint64_t> untilMs = std::nullopt) { waitIdle(untilMs); }
    /// A pause that keeps handling events; input arriving meanwhile stays buffered.
    virtual void pause(double ms) = 0;

protected:
    /// The backend's idle wait, as idleWait() describes it.
    virtual void waitIdle(std::optional<std::uint64_t> untilMs) = 0;
    // Backends feed events through these.
    /// A script's event, as the keyboard and the mouse would have given it;
    /// pointer events do nothing without a mouse. A close ends the game.
    void deliver(const ScriptEvent& event);
    void pushKey(std::string keyText);
    void moveMouse(int x, int y);
    void pressButton(int mask);
    void releaseButton(int mask);
    virtual bool hasMouse() const = 0;
    /// The driver's reset has put the pointer in the middle of the picture;
    /// a machine with a real cursor moves it there too.
    virtual void pointerCentred() {}
    /// True, once, after the game took a key and more stayed in the buffer,
    /// or read a press whose button is already up again: what it reads next
    /// differs from what it just read, and a loop that takes one thing a pass
    /// must get to look again before the wait sleeps until new input.
    bool takeUnreadInput() { return std::exchange(unread_, false); }
    /// True, once, when the picture or its colours may have changed since the
    /// last call: a backend compares the picture with what it shows only then.
    bool takeDrawn() { return std::exchange(drawn_, false); }

private:
    void observe(ScriptEvent::Kind kind, int button = 1);

    std::function<void(const ScriptEvent&)> observer_;
    Pixels pixels_{};
    DisplayMode mode_ = DisplayMode::Cga;
    std::array<int, 16> palette_{};
    std::deque<std::string> keys_;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int buttonsDown_ = 0;
    int buttonsLatched_ = 0;  // pressed since the last read
    bool cursorVisible_ = false;
    bool unread_ = false;
    bool drawn_ = true;
};

}  // namespace sevantik
