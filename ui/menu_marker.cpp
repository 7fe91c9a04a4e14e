// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_marker.h"

#include <cmath>

namespace sevantik {

MenuMarker::MenuMarker(Console& console, int first) : selected(first), console_(console) {
    lastPointerY_ = std::round(console_.pointer.y());
}

void MenuMarker::readKey() {
    Pointer& pointer = console_.pointer;
    if (pointer.mousePresent()) {
        pointer.pollWait(kMarkerStepMs);
        return;
    }
    pointer.keyText = console_.input.waitForKey();
    const std::string& key = pointer.keyText;
    InputState& state = console_.input.state;
    // Enter puts the keyboard pointer back on the last compared position, so the next move() sees
    // no movement and the press applies to the line already selected.
    if (lastCode(key) == kKeyEnter) {
        state.mouseButtons = 1;
        pointer.keyPointerY = static_cast<int>(lastPointerY_);
    } else {
        state.mouseButtons = 0;
    }
    if (key == "8" || lastCode(key) == kKeyUp) pointer.keyPointerY -= 1;
    if (key == "2" || lastCode(key) == kKeyDown) pointer.keyPointerY += 1;
}

void MenuMarker::move(int first, int last) {
    Pointer& pointer = console_.pointer;
    if (lastPointerY_ > pointer.y() && selected > first) --selected;
    if (lastPointerY_ < pointer.y() && selected < last) ++selected;
    // The position is taken over even when the marker is stopped at first or last, so movement
    // past the end isn't stored up and turning back steps at once.
    lastPointerY_ = std::round(pointer.y());
}

}  // namespace sevantik
