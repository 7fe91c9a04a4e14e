// The goods market: the company's stock sold at the world price, one good at a time.
#pragma once

#include "game/game.h"

namespace sevantik {

struct GoodsMarket {
    /// Draws the market and runs its menu until "zum Hauptmenue".
    static Transfer run(Game& game);
};

}  // namespace sevantik
