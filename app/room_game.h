// SPDX-License-Identifier: GPL-3.0-or-later
// A seat's game of a room: the same for the window, the page and the
// tests' seats, whatever carries their connection.
#pragma once

#include <functional>
#include <string>

#include "platform/machine.h"
#include "platform/room_link.h"

namespace sevantik {

/// Plays the room's game on `machine`, which then follows `link`, from
/// `recording` (the room's recording as far as it had come when the seat
/// was taken): in the room's language, with a mouse as the room has one
/// (`setMouse`), going on where the recording stands. Returns when the game
/// ends or the window is closed; throws ReplayRoom, the machine following
/// nothing, when the seat must play the room again from its start.
void playRoom(Machine& machine, RoomLink& link, const std::string& recording,
              const std::function<void(bool mouse)>& setMouse);

}  // namespace sevantik
