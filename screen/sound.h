// SPDX-License-Identifier: GPL-3.0-or-later
// The tone generator and the game's two feedback tones.
#pragma once

#include "platform/machine.h"

namespace sevantik {

class Sound {
public:
    explicit Sound(Machine& machine) : machine_(machine) {}
    /// A square wave of `hertz` for `ticks` clock ticks of 1/18.2 second; returns at once.
    void tone(double hertz, double ticks) { machine_.tone(hertz, ticks); }
    /// Confirms an action: 2000 Hz for 5 ticks.
    void click() { tone(2000, 5); }
    /// Marks a refused or toggled choice: 333 Hz for 3 ticks.
    void lowTone() { tone(333, 3); }

private:
    Machine& machine_;
};

}  // namespace sevantik
