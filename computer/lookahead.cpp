// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/lookahead.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rules/ship_prices.h"
#include "rules/trades.h"

namespace sevantik {

namespace {

// Plays one company forward under a plan and reports how soon its share price passes kTop, or
// where it stands at the horizon. project works on copies of the view's cash, holdings and prices;
// each simulated quarter earns, values the company, moves prices, ages the fleet and then invests
// again. Cash and share prices are in DM, ship prices and book values in Mio, so kMio converts
// between them.
constexpr double kMio = 1000000;
constexpr double kFixedAssets = 20600000;  // what the company's value counts besides cash, goods, shares and ships
constexpr double kTop = 249;

struct SimShip {
    ShipDesign design;
    int age = 0;  ///< months; below zero while building
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

double expectedPriceMove(const View& view, int c) {
    const auto& price = view.sharePrice[at(c)];
    if (c == kShipyardSlot) return 0;
    if (c > view.shipownerCount) return view.level == 1 ? 4.0 : view.level == 2 ? 4.5 : 5.0;
    // The mean of the last two moves: prices 10, 14, 20 give 6 and 4, so 5. Where an older price
    // is 0, the older move falls back to the recent one.
    const double recent = price[2] > 0 ? price[3] - price[2] : 0;
    const double older = price[1] > 0 && price[2] > 0 ? price[2] - price[1] : recent;
    return (recent + older) / 2;
}

Outlook project(const View& view, const Plan& plan, int horizon, bool forecasts) {
    double cash = view.own.cash;
    std::array<double, kCompanySlots + 1> held{};
    std::array<double, kCompanySlots + 1> price{};
    std::array<double, kCompanySlots + 1> move{};
    for (int c = 1; c <= kCompanySlots; ++c) {
        held[at(c)] = view.own.sharesHeld[at(c)];
        price[at(c)] = view.sharePrice[at(c)][3];
        move[at(c)] = c == view.slot ? 0 : expectedPriceMove(view, c);
    }
    double goods = 0;
    for (int g = 1; g <= kGoodCount; ++g) goods += view.worldPrice(g) * view.own.goodsStock[at(g)];
    cash += goods;  // sold at the next turn's start

    std::vector<SimShip> ships;
    for (int s = 1; s <= view.own.shipCount; ++s) ships.push_back({designOf(view.ship(s)), view.ship(s).ageMonths});
    if (plan.order) {
        cash -= designPrice(view, *plan.order) * kMio / 5;
        // Building time is a negative age: six months start at -6 and reach 0 after two quarters.
        ships.push_back({*plan.order, -designBuildMonths(view, *plan.order)});
    }

    const auto invest = [&] {
        if (plan.shares == 0) return;
        const double spare = cash - plan.reserveMio * kMio;
        const double p = price[at(plan.shares)];
        if (spare <= 0 || p <= 0) return;
        const double count = std::min(std::floor(spare / p), kSharesPerCompany - held[at(plan.shares)]);
        if (count <= 0) return;
        held[at(plan.shares)] += count;
        cash -= count * p;
    };
    // Runs after the down payment, so an ordered ship takes its money before shares do.
    invest();

    Outlook outlook{horizon + 1, price[at(view.slot)]};
    for (int q = 1; q <= horizon; ++q) {
        // The quarter: the ships sail, the shares move, the company is valued.
        double shipValue = 0;
        for (const SimShip& ship : ships) {
            if (ship.age >= 0) cash += expectedQuarterProfit(view, ship.design, ship.age, forecasts && q == 1);
            shipValue += ship.age >= 0 ? bookValue(view, ship.design, ship.age) : designPrice(view, ship.design) * 0.2;
        }
        cash -= price[at(view.slot)] * 800;
        double value = cash + kFixedAssets;
        for (int c = 1; c <= kCompanySlots; ++c) value += held[at(c)] * price[at(c)];
        // Only the part without ships is floored here: 45.7 Mio and ships worth 3.4 give 48.4,
        // hence a price of 48 below.
        value = std::floor(value / kMio) + shipValue;
        for (int c = 1; c <= kCompanySlots; ++c)
            if (c != view.slot) price[at(c)] = std::max(c > view.shipownerCount ? 20.0 : 1.0, price[at(c)] + move[at(c)]);
        for (SimShip& ship : ships) {
            // The next turn's start: a quarter older, and a ship due is paid for.
            ship.age += 3;
            // Ages step by 3, so a ship being built lands in 0..2 just once and is charged once;
            // one that starts at 0 goes to 3 and is not.
            if (ship.age >= 0 && ship.age < 3) {
                const int base = view.shipTypes[at(ship.design.type)].basePrice;
                cash -= deliveryCostDm(base, ship.design.cabins, ship.design.cargo);
            }
        }
        const double own = std::max(1.0, std::floor(value));
        price[at(view.slot)] = own;
        if (own > kTop) return {q, own};
        outlook.price = own;
        invest();
    }
    return outlook;
}

bool better(const Outlook& a, const Outlook& b) {
    // A top not reached counts as horizon + 1 quarters, so both outlooks must come from the same
    // horizon.
    if (a.quarters != b.quarters) return a.quarters < b.quarters;
    return a.price > b.price;
}

}  // namespace sevantik
