// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/estimates.h"

#include <cmath>

#include "rules/orders.h"
#include "rules/routes.h"
#include "rules/ship_prices.h"

namespace sevantik {

namespace {

// r averages one half, so this comes to 1.3125; the figures below put such means in place of
// draws, which keeps every estimate repeatable.
constexpr double kMeanFareFactor = 1 + 0.5 / 1.6;      // r / 1.6 + 1 at its mean
constexpr double kMeanDistanceFactor = 1 + 0.5 / 1.4;  // r / 1.4 + 1 at its mean
constexpr double kMeanPriceMove = 1.005;               // (90 + 21 r) / 100 at its mean
constexpr double kForecastChance = 0.31;               // a pending forecast resolves
constexpr double kMeanForecastMove = 0.125;            // 5 to 20 % of the price
constexpr double kStorage = 10;                        // DM a tonne a quarter

}  // namespace

// Carries today's world price forward by the mean drift and, when asked, tilts it by a pending
// forecast for this same good.
double expectedNextPrice(const View& view, int good, bool forecasts) {
    double price = view.worldPrice(good) * kMeanPriceMove;
    if (forecasts && view.forecastGood == good) {
        // It comes true always at level 1, three times in four at 2, every other time at 3.
        const double trueChance = view.level == 1 ? 1.0 : view.level == 2 ? 0.75 : 0.5;
        const double sign = view.forecastDirection == 1 ? 1.0 : -1.0;
        // The last factor weighs coming true against the opposite: a forecast rise adds 3.875 % at
        // level 1, half that at level 2, and nothing from level 3 on, where both are equally
        // likely.
        price *= 1 + kForecastChance * kMeanForecastMove * sign * (2 * trueChance - 1);
    }
    return price;
}

// Home and the freight port bring in nothing here, so their result is pure cost and normally
// negative.
double expectedLegProfit(const View& view, const ShipDesign& ship, int ageMonths, int port, bool forecasts) {
    const Port& p = view.ports[static_cast<std::size_t>(port)];
    const double D = routeDistance(p.rateCode), K = portClass(p.rateCode);
    const double t = ship.cargo, n = ship.cabins;
    double profit = 0;
    if (port != kHomePort && port != kFreightPort) {
        // Fares do not depend on the cabin count, so in this estimate extra cabins only add cost.
        if (ship.type == 4 || ship.type == 6) profit += (D * 288 + 2880000) * (2 - 1 / K) * kMeanFareFactor / 3.4;
        if (ship.type != 6 && p.producedGood > 0) {
            const double bought = p.priceLevel[2] / 100.0 * view.worldPrice(p.producedGood);
            // At a world price of 100 and a port level of 80, a tonne brings 100.5 - 80 - 10 =
            // 10.5 DM; a dear port makes this negative.
            profit += t * (expectedNextPrice(view, p.producedGood, forecasts) - bought - kStorage);
        }
    }
    profit -= (D * t / 250 + D * n * 0.22) * kMeanDistanceFactor + t * K * 8 + n * 80 * K;
    profit -= n * 200 + t * 12 + ageMonths * 8000.0;
    return profit;
}

// Starting from home guarantees an answer even if no other port is allowed or pays better; on a
// tie the lower port number stays.
int bestPort(const View& view, const ShipDesign& ship, int ageMonths, bool forecasts, double* profit) {
    int best = kHomePort;
    double bestProfit = expectedLegProfit(view, ship, ageMonths, kHomePort, forecasts);
    for (int port = 2; port <= 15; ++port) {
        if (!portAllowed(view.ports, port, ship.type)) continue;
        const double value = expectedLegProfit(view, ship, ageMonths, port, forecasts);
        if (value > bestProfit) {
            best = port;
            bestProfit = value;
        }
    }
    if (profit != nullptr) *profit = bestProfit;
    return best;
}

double expectedQuarterProfit(const View& view, const ShipDesign& ship, int ageMonths, bool forecasts) {
    double profit = 0;
    bestPort(view, ship, ageMonths, forecasts, &profit);
    // Assumes all three legs of the quarter go to that one port.
    return 3 * profit;
}

ShipDesign designOf(const Ship& ship) {
    const ShipParticulars p = Ship::parseDescriptor(ship.descriptor);
    return {p.type, p.cabins, p.cargo};
}

double designPrice(const View& view, const ShipDesign& ship) {
    const int base = view.shipTypes[static_cast<std::size_t>(ship.type)].basePrice;
    // In millions of DM: 437 tenths give 43.7.
    return shipPriceTenths(base, ship.cabins, ship.cargo) / 10.0;
}

int designBuildMonths(const View& view, const ShipDesign& ship) {
    const int base = view.shipTypes[static_cast<std::size_t>(ship.type)].basePrice;
    return buildMonths(shipPriceTenths(base, ship.cabins, ship.cargo));
}

double bookValue(const View& view, const ShipDesign& ship, int ageMonths) {
    if (ship.type < 1 || ship.type > kShipTypeCount) return 0;
    const int base = view.shipTypes[static_cast<std::size_t>(ship.type)].basePrice;
    // A new ship counts 90 % of its price, less half a percent a month: 52.5 million at 40 months
    // is 36.75, cut to 36. Past 180 months the result is negative, so callers must bound it.
    return std::floor(unroundedShipPrice(base, ship.cabins, ship.cargo) * (90 - ageMonths / 2.0) / 100);
}

}  // namespace sevantik
