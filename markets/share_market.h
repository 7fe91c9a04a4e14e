// The share market: shares of the five companies bought and sold at the current price.
#pragma once

#include "game/game.h"

namespace sevantik {

struct ShareMarket {
    /// Draws the market and runs it until "Hauptmenu".
    static Transfer run(Game& game);
};

}  // namespace sevantik
