// SPDX-License-Identifier: GPL-3.0-or-later
// Everything between two quarters that changes the state: the world market
// moves, the ships sail, the companies are revalued and a price forecast may
// come or come true. Plain functions of the state, in the order they run.
#pragma once

#include "rules/game_state.h"
#include "rules/random.h"

namespace sevantik {

/// What the forecast step did, so that the screen can tell the shipowners.
enum class ForecastEvent { None, Announced, Resolved };

void updateWorldMarket(GameState& state, RandomSource& random);
void shiftSharePrices(GameState& state);
void settleVoyages(GameState& state, RandomSource& random);
/// True when a company other than the shipyard company passed 249.
bool revalueCompanies(GameState& state, RandomSource& random);
ForecastEvent runForecast(GameState& state, RandomSource& random);

/// What a whole processing between two quarters came to.
struct QuarterOutcome {
    bool gameOver = false;
    ForecastEvent forecast = ForecastEvent::None;
};
/// The steps above in their order; the forecast step does not run once a
/// company has passed the top.
QuarterOutcome processQuarter(GameState& state, RandomSource& random);

/// Books a quarter's sums in DM as statement lines: each line rounded
/// down to hundredths of a million, the totals formed before rounding;
/// then settles the cash.
void bookStatement(Player& player, const double (&expensesDm)[5], double freightDm, double passengersDm);

/// A world price moved by a factor 0.90 up to (not including) 1.11, rounded
/// down and kept at 1 or more.
int movedWorldPrice(int price, double r);

}  // namespace sevantik
