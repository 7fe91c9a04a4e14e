// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/input.h"

#include <cmath>

namespace sevantik {

// Turns the machine's key texts and mouse readings into the one InputState that Mouse and Input
// share. poll takes what is there without waiting, while waitForKey and flush loop with idle
// between tries. Mouse::reset has to come first: until it finds a mouse, show, hide and read do
// nothing.
std::string upperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

int lastCode(const std::string& keyText) { return keyText.empty() ? 0 : static_cast<unsigned char>(keyText.back()); }

// With factor 2, 5 gives 2.5 and so 2, while 7 gives 3.5 and so 4.
int scaledMouseX(int rawX, int factor) { return static_cast<int>(std::nearbyint(static_cast<double>(rawX) / factor)); }

void Mouse::reset() {
    state_.mousePresent = 0;
    // Factor 1 makes the read below store the driver's own position; if that lies beyond 160,
    // later reads halve it.
    state_.mouseFactor = 1;
    state_.mousePresent = machine_.mouseReset() ? -1 : 0;
    read();
    if (state_.mouseX > 160) state_.mouseFactor = 2;
}

void Mouse::show() {
    if (state_.mousePresent) machine_.mouseShow();
}

void Mouse::hide() {
    if (state_.mousePresent) machine_.mouseHide();
}

void Mouse::read() {
    if (!state_.mousePresent) return;
    const MouseReading reading = machine_.mouseRead();
    state_.mouseButtons = reading.buttons;
    state_.mouseX = scaledMouseX(reading.x, state_.mouseFactor);
    state_.mouseY = reading.y;
    state_.pointerX = state_.mouseX;
    state_.pointerY = state_.mouseY;
}

double Mouse::rawX() const { return static_cast<double>(machine_.mousePosition().x) / state_.mouseFactor; }

double Mouse::rawY() const { return machine_.mousePosition().y; }

int Mouse::readButtons() { return machine_.mouseRead().buttons; }

void Input::poll() {
    state.keyCode = 0;
    state.mouseButtons = 0;
    state.lastKey = upperCase(keyboard.readKey());
    if (!state.lastKey.empty()) state.keyCode = lastCode(state.lastKey);
    if (state.mousePresent) mouse.read();
}

std::string Input::waitForKey() {
    for (;;) {
        std::string key = keyboard.readKey();
        if (!key.empty()) return key;
        idle();
    }
}

void Input::flush() {
    // Without a mouse read() changes nothing, so this zero is what lets the loop below end.
    state.mouseButtons = 0;
    state.keyCode = 0;
    for (;;) {
        mouse.read();
        if (state.mouseButtons == 0) break;
        idle();
    }
    while (!keyboard.readKey().empty()) {
    }
}

}  // namespace sevantik
