// SPDX-License-Identifier: GPL-3.0-or-later
// The goods market: the company's stock sold at the world price, one good at a time.
#pragma once

#include "game/game.h"
#include "rules/trades.h"

namespace sevantik {

struct GoodsMarket {
    /// Draws the market and runs its menu until "zum Hauptmenue".
    static Transfer run(Game& game);
    /// The whole screen: heading, menu, and the table of prices and stock.
    static void draw(Game& game);
    /// The prices of the last four quarters and the stock, over the table's dashes.
    static void drawNumbers(Game& game);
};

}  // namespace sevantik
