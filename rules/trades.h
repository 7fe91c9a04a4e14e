// SPDX-License-Identifier: GPL-3.0-or-later
// Trades at the markets: goods from the company's stock sold at the world
// price, and shares of the five companies bought and sold at their current
// price. A trade that fails a test changes nothing and says so by returning
// false; the screens refuse it silently.
#pragma once

#include "rules/game_state.h"

namespace sevantik {

/// Shares each company has; what the slots 1..4 do not hold can be bought.
inline constexpr double kSharesPerCompany = 1000000;

/// Company p sells `quantity` tonnes of good 1..6 at its world price, at
/// most its stock. False when nothing is sold.
bool sellGoods(GameState& state, int p, int good, double quantity);
/// Shipowner p buys `quantity` shares of company 1..5: no more than the cash
/// pays for and no more than the slots 1..4 leave.
bool buyShares(GameState& state, int p, int company, double quantity);
/// Shipowner p sells `quantity` shares of company 1..5, no more than held.
bool sellShares(GameState& state, int p, int company, double quantity);

}  // namespace sevantik
