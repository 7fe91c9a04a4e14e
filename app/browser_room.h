// SPDX-License-Identifier: GPL-3.0-or-later
// A seat in a room, in a web page: the page opened as ?room=ROOM on the
// room's server plays the room's game instead of one of its own.
#pragma once

#include "app/command_line.h"

namespace sevantik {

/// Plays the room that `options.join` names (the page's address with
/// ?room=ROOM) until its game ends; returns at once when the server refuses
/// the seat, which the page says.
void playRoomInPage(const Options& options);

}  // namespace sevantik
