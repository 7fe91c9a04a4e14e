// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard and mouse as the game reads them: key texts, key codes, the mouse
// driver's services and the mouse factor.
#pragma once

#include <string>

#include "platform/machine.h"

namespace sevantik {

/// Scan codes of the extended keys the game tests.
constexpr int kKeyUp = 72, kKeyDown = 80, kKeyLeft = 75, kKeyRight = 77;
constexpr int kKeyEnter = 13, kKeyBackspace = 8, kKeySpace = 32, kKeyEscape = 27;

/// Upper-cases a..z only; umlauts and everything else stay.
std::string upperCase(std::string text);
/// Code of the last character of a key text, 0 for "".
int lastCode(const std::string& keyText);

/// The input state that lives for the whole run.
struct InputState {
    int mousePresent = 0;  ///< -1 when a mouse driver answered the reset
    int mouseFactor = 1;   ///< the mouse's horizontal position is divided by it
    int mouseButtons = 0;  ///< bit 0 left, bit 1 right
    int mouseX = 0;
    int mouseY = 0;
    std::string lastKey;  ///< upper-cased text of the key taken by the last poll
    int keyCode = 0;
    /// The keyboard pointer's corner; every mouse read copies the mouse position here.
    int pointerX = 0;
    int pointerY = 0;
};

class Keyboard {
public:
    explicit Keyboard(Machine& machine) : machine_(machine) {}
    /// One key text from the buffer, "" at once when none is waiting.
    std::string readKey() { return machine_.readKey(); }

private:
    Machine& machine_;
};

class Mouse {
public:
    Mouse(Machine& machine, InputState& state) : machine_(machine), state_(state) {}
    /// Detects the mouse and settles the factor from the position reported after the reset.
    void reset();
    void show();
    void hide();
    /// Reads buttons and position into the state; nothing happens without a mouse.
    void read();
    /// The horizontal position divided by the factor, unrounded, and the vertical one.
    double rawX() const;
    double rawY() const;
    /// Buttons alone, read from the driver.
    int readButtons();
    /// The factor chosen: the driver reports positions for it from now on.
    void followFactor() { machine_.mouseSetHorizontalSpan(state_.mouseFactor); }

private:
    Machine& machine_;
    InputState& state_;
};

/// x / factor rounded to the nearest whole number, halves to the even one.
int scaledMouseX(int rawX, int factor);

class Input {
    Machine& machine_;

public:
    explicit Input(Machine& machine) : machine_(machine), keyboard(machine), mouse(machine, state) {}

    InputState state;
    Keyboard keyboard;
    Mouse mouse;

    /// One key without waiting and, with a mouse, the mouse state.
    void poll();
    /// Waits until every button is up, then empties the keyboard buffer.
    void flush();
    /// Lets the machine sleep until the next input, or until `untilMs` of
    /// the machine's clock for a loop that also waits for the clock: called
    /// by every loop that waits.
    void idle(std::optional<std::uint64_t> untilMs = std::nullopt) { machine_.idleWait(untilMs); }
    /// Reads keys until one arrives, idling in between.
    std::string waitForKey();
};

}  // namespace sevantik
