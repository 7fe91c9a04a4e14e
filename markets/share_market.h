// SPDX-License-Identifier: GPL-3.0-or-later
// The share market: shares of the five companies bought and sold at the current price.
#pragma once

#include "game/game.h"
#include "rules/trades.h"

namespace sevantik {

struct ShareMarket {
    static constexpr int kBuy = 1;
    static constexpr int kSell = 2;
    static constexpr double kSharesPerCompany = sevantik::kSharesPerCompany;

    /// Draws the market and runs it until "Hauptmenu".
    static Transfer run(Game& game);
    /// The three quarters' prices of every company and the current shipowner's holdings.
    static void drawNumbers(Game& game);
    /// Shipowner p buys (kBuy) or sells (kSell) `quantity` shares of `company`
    /// by the rules of rules/trades.h. Returns whether the trade took place.
    static bool trade(GameState& state, int p, int company, int mode, double quantity);
};

}  // namespace sevantik
