// SPDX-License-Identifier: GPL-3.0-or-later
// The world market prices and the price level of every trading port.
#pragma once

#include "game/game.h"

namespace sevantik {

struct WorldMarketScreen {
    /// Shows the prices of the quarter being played and waits for a confirmation.
    static Transfer run(Game& game);
};

}  // namespace sevantik
