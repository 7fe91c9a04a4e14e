// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the share prices of the four shipping companies over five
// quarters, also the final standings.
#pragma once

#include "game/game.h"

namespace sevantik {

struct ShareBoard {
    /// Draws the board and waits; then the main screen, or at the end of the game the award.
    static Transfer show(Game& game);
    /// The top of the chart: the next multiple of 50 above the largest price shown.
    static int chartTop(const GameState& state);
};

}  // namespace sevantik
