// Everything between two quarters: the world market moves, the ships sail,
// the companies are revalued and a price forecast may come or come true.
#pragma once

#include "game/game.h"

namespace sevantik {

/// What the forecast step did, so that the screen can tell the shipowners.
enum class ForecastEvent { None, Announced, Resolved };

struct QuarterProcessor {
    /// The whole processing; ends in the next round of turns or the final standings.
    static Transfer run(Game& game);

    // The rules, in the order they run; plain functions of the state.
    static void updateWorldMarket(GameState& state, RandomSource& random);
    static void shiftSharePrices(GameState& state);
    static void settleVoyages(GameState& state, RandomSource& random);
    /// True when a company other than the shipyard company passed 249.
    static bool revalueCompanies(GameState& state, RandomSource& random);
    static ForecastEvent runForecast(GameState& state, RandomSource& random);

    /// Books a quarter's sums in DM as statement lines: each line rounded
    /// down to hundredths of a million, the totals formed before rounding;
    /// then settles the cash.
    static void bookStatement(Player& player, const double (&expensesDm)[5], double freightDm, double passengersDm);

    static void showForecast(Game& game);
    static void showNews(Game& game);
};

/// A world price moved by a factor 0.90 up to (not including) 1.11, rounded
/// down and kept at 1 or more.
int movedWorldPrice(int price, double r);

}  // namespace sevantik
