// SPDX-License-Identifier: GPL-3.0-or-later
// A seat at a room on a server, in a window: --host opens the room (on a
// server of its own when none is named) and --join takes a seat in one. The
// window plays the room's recording as it grows and sends the player's input.
#pragma once

#include "app/command_line.h"

namespace sevantik {

int runRoomWindow(const Options& options);

}  // namespace sevantik
