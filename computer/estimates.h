// SPDX-License-Identifier: GPL-3.0-or-later
// What a ship can expect to earn, worked out from the rules as a careful
// player would: the passengers' fares, the load bought at the port's level
// of the world price and sold at next quarter's, the fees, the wages and the
// upkeep. Expected values: the draws the quarter makes are taken at their mean.
#pragma once

#include "computer/view.h"

namespace sevantik {

struct ShipDesign {
    int type = 0;
    int cabins = 0;
    int cargo = 0;
};

/// The world price a tonne of `good` can be expected to fetch next quarter;
/// with `forecasts`, a pending forecast counts by its chance at this level.
double expectedNextPrice(const View& view, int good, bool forecasts);
/// Expected DM one leg to `port` (1..16) earns, less what it costs.
double expectedLegProfit(const View& view, const ShipDesign& ship, int ageMonths, int port, bool forecasts);
/// The port with the best expected leg for the ship, and that leg's profit.
int bestPort(const View& view, const ShipDesign& ship, int ageMonths, bool forecasts, double* profit = nullptr);
/// Expected DM a quarter of three legs to the best port earns.
double expectedQuarterProfit(const View& view, const ShipDesign& ship, int ageMonths, bool forecasts);
/// The design of a ship in the fleet.
ShipDesign designOf(const Ship& ship);
/// The shipyard's price in Mio and the months until delivery.
double designPrice(const View& view, const ShipDesign& ship);
int designBuildMonths(const View& view, const ShipDesign& ship);
/// What the company's value counts for the ship: 90 % of its price, less half
/// a per cent a month of age, whole Mio.
double bookValue(const View& view, const ShipDesign& ship, int ageMonths);

}  // namespace sevantik
