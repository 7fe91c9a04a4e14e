// What the program shows until the game's start-up takes over: the screen,
// text, number texts, framed window and pointer at work.
#pragma once

#include "game/game_state.h"
#include "game/random.h"
#include "ui/console.h"

namespace sevantik {

/// Runs until the window is closed or the input script ends.
void runDemo(Console& console, GameState& state, RandomSource& random);

}  // namespace sevantik
