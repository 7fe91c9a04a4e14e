// SPDX-License-Identifier: GPL-3.0-or-later
// The screen, input, sound and pointer of one run, built on one machine.
#pragma once

#include "platform/machine.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "screen/sound.h"
#include "ui/pointer.h"

namespace sevantik {

struct Console {
    explicit Console(Machine& m) : machine(m), screen(m), input(m), sound(m), pointer(screen, input, sound) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    Machine& machine;
    Screen screen;
    Input input;
    Sound sound;
    Pointer pointer;
};

}  // namespace sevantik
