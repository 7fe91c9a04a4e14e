// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pointer.h"

#include <algorithm>

namespace sevantik {

namespace {

constexpr int kPickPause = 100;

/// A key "is" a code when it is that character or ends in that code.
bool keyIs(const std::string& key, char digit, int scanCode) {
    return key == std::string(1, digit) || lastCode(key) == scanCode;
}

}  // namespace

int Pointer::buttons() {
    if (mousePresent()) input_.state.mouseButtons = input_.mouse.readButtons();
    return input_.state.mouseButtons;
}

double Pointer::x() { return mousePresent() ? input_.mouse.rawX() : keyPointerX; }

double Pointer::y() { return mousePresent() ? input_.mouse.rawY() : keyPointerY; }

void Pointer::movePointerImage(const Block& image, int x, int y) {
    auto& state = input_.state;
    screen_.putBlock(state.pointerX, state.pointerY, image, PutMode::Xor);
    state.pointerX = x;
    state.pointerY = y;
    screen_.putBlock(state.pointerX, state.pointerY, image, PutMode::Xor);
}

void Pointer::pickByKeys(const Block& image) {
    auto& state = input_.state;
    const std::string enter(1, '\r');
    for (;;) {
        int x = state.pointerX, y = state.pointerY;
        keyText.clear();
        // Left and right until another key.
        while (keyText != enter) {
            keyText = input_.waitForKey();
            const bool right = keyIs(keyText, '6', kKeyRight), left = keyIs(keyText, '4', kKeyLeft);
            if (right && x < 309) x += 10;
            if (left && x >= 10) x -= 10;
            movePointerImage(image, x, state.pointerY);
            if (!right && !left) break;
            x = state.pointerX;
        }
        keyPointerX = x;
        // Up and down until another key.
        while (keyText != enter) {
            keyText = input_.waitForKey();
            const bool down = keyIs(keyText, '2', kKeyDown), up = keyIs(keyText, '8', kKeyUp);
            if (down && y <= 189) y += 10;
            if (up && y >= 10) y -= 10;
            movePointerImage(image, state.pointerX, y);
            if (!down && !up) break;
        }
        keyPointerY = y;
        if (state.mouseButtons != 0 || keyText == enter) return;
    }
}

void Pointer::pickPoint(const Block& image, bool imageDrawn) {
    if (mousePresent()) {
        while (buttons() == 0) input_.idle();
    } else {
        if (!imageDrawn) screen_.putBlock(input_.state.pointerX, input_.state.pointerY, image, PutMode::Xor);
        pickByKeys(image);
    }
    confirmTail(kPickPause);
}

void Pointer::repeatWait(double ms) {
    Machine& machine = screen_.machine();
    const std::uint64_t start = machine.milliseconds();
    input_.idle(start + static_cast<std::uint64_t>(std::max(ms, 0.0)));
    const double spent = static_cast<double>(machine.milliseconds() - start);
    if (spent < ms) machine.pause(ms - spent);
}

void Pointer::pollWait(double ms) {
    Machine& machine = screen_.machine();
    const MouseReading before = machine.mousePosition();
    if (moving_) {
        // The pace is kept from the last pass, not slept out after input.
        const std::uint64_t due = lastPassAt_ + static_cast<std::uint64_t>(std::max(ms, 0.0));
        if (machine.milliseconds() < due) input_.idle(due);
        if (machine.milliseconds() < due) machine.pause(static_cast<double>(due - machine.milliseconds()));
    } else {
        input_.idle();  // nothing moves: no wake until input comes
    }
    const MouseReading after = machine.mousePosition();
    moving_ = after.x != before.x || after.y != before.y || after.buttons != 0;
    lastPassAt_ = machine.milliseconds();
}

void Pointer::waitForButtonOrEnter() {
    // A press taken in before this wait came before the screen was shown:
    // the click that opened it, however quick, is taken and dropped, and a
    // button still held from it has to come up before a press counts. A new
    // press meanwhile stays latched for the loop below.
    input_.state.mouseButtons = 0;
    if (mousePresent()) {
        input_.mouse.readButtons();
        while (screen_.machine().mousePosition().buttons != 0) input_.idle();
    }
    for (;;) {
        const int pressed = buttons();
        const std::string key = input_.keyboard.readKey();
        if (pressed != 0 || lastCode(key) == kKeyEnter) return;
        input_.idle();
    }
}

void Pointer::waitForConfirm(int pauseSteps) {
    waitForButtonOrEnter();
    confirmTail(pauseSteps);
}

void Pointer::confirmTail(int pauseSteps) {
    sound_.click();
    pause(pauseSteps);
    waitForRelease();
}

void Pointer::waitForRelease() {
    input_.state.mouseButtons = 0;
    while (buttons() != 0) input_.idle();
}

void Pointer::pause(int steps) {
    if (steps > 0) screen_.machine().pause(steps * kMsPerCountingStep);
}

}  // namespace sevantik
