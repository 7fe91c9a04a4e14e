// SPDX-License-Identifier: GPL-3.0-or-later
// The one table that maps a transfer to its screen, above every screen.
#pragma once

#include <functional>

#include "game/game.h"

namespace sevantik {

/// Runs one screen and returns where control goes next.
Transfer runScreen(Game& game, Transfer transfer);
/// Plays the whole game from the start-up on, until the end or the window
/// closes; `reached` hears of every screen control goes to. What F1 shows
/// follows the start-up's questions and the screens. At every turn's start a
/// recorded machine gets the game's snapshot (app/snapshot.h).
void play(Game& game, const std::function<void(ScreenId)>& reached = {});
/// The same from a turn's start (a snapshot's), without the start-up.
void playFrom(Game& game, Transfer from, const std::function<void(ScreenId)>& reached = {});

}  // namespace sevantik
