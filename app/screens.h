// The one table that maps a transfer to its screen, above every screen.
#pragma once

#include "game/game.h"

namespace sevantik {

/// Runs one screen and returns where control goes next.
Transfer runScreen(Game& game, Transfer transfer);
/// Plays the whole game from the start-up on, until the end or the window closes.
void play(Game& game);

}  // namespace sevantik
