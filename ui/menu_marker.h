// SPDX-License-Identifier: GPL-3.0-or-later
// The selection marker of the market menus: it follows the pointer's
// vertical movement one line a pass, or without a mouse the keys 8 and 2.
#pragma once

#include "ui/console.h"

namespace sevantik {

class MenuMarker {
public:
    /// The marker starts on `selected`; only movement from now on moves it.
    MenuMarker(Console& console, int selected);

    int selected;

    /// One pass of a marker loop. With a mouse it lets input arrive at the
    /// marker's pace; without one it waits for a key: Enter stands for the
    /// left button, 8 and 2 (or the arrows) move the keyboard pointer.
    void readKey();
    /// One line towards where the pointer moved, however far it moved,
    /// within first..last.
    void move(int first, int last);

private:
    Console& console_;
    double lastPointerY_;
};

}  // namespace sevantik
