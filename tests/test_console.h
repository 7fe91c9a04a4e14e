// SPDX-License-Identifier: GPL-3.0-or-later
// A console on the headless machine, with the screen read back as text.
#pragma once

#include <string>

#include "platform/headless_machine.h"
#include "screen/screen_text.h"
#include "ui/console.h"

namespace sevantik::testing {

struct TestConsole {
    explicit TestConsole(DisplayMode mode = DisplayMode::Ega, bool mouse = true)
        : machine({}, mouse), console(machine) {
        console.screen.setMode(mode);
        console.screen.colourMap = mode == DisplayMode::Ega ? kColourMapEga : kColourMapCga;
    }

    /// Row 1..25 as code page 437 text, '\0' where a cell shows no glyph.
    std::string row(int r) const { return screenRows(machine.pixels())[static_cast<std::size_t>(r - 1)]; }
    /// `length` characters of a row from a column on.
    std::string text(int column, int r, std::size_t length) const {
        return row(r).substr(static_cast<std::size_t>(column - 1), length);
    }
    int pixel(int x, int y) const { return console.screen.pixel(x, y); }

    HeadlessMachine machine;
    Console console;
    Screen& screen() { return console.screen; }
    Input& input() { return console.input; }
    Pointer& pointer() { return console.pointer; }
};

}  // namespace sevantik::testing
