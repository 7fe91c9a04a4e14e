// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/quarter.h"

#include "rules/ship_prices.h"

#include <algorithm>
#include <cmath>

namespace sevantik {

namespace {

// Turns one quarter into the next by changing the shared GameState in place. World prices and
// share prices move along their histories first; the voyages are then settled at the world prices
// from before that move, and the companies are revalued last. The order matters because later
// steps read history slots filled by earlier ones, and because all draws come from one sequence. A
// company passing the top price ends the processing before the forecast.
constexpr int kTopPrice = 249;
constexpr double kFixedAssets = 20600000;  // what a company owns besides cash, goods, shares and ships

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

QuarterOutcome processQuarter(GameState& state, RandomSource& random) {
    updateWorldMarket(state, random);
    shiftSharePrices(state);
    settleVoyages(state, random);
    if (revalueCompanies(state, random)) return {true, ForecastEvent::None};
    return {false, runForecast(state, random)};
}

int movedWorldPrice(int price, double r) {
    // At price 100 and r = 0.5 the moved price is 100.5, cut to 100. The bound of 111 % keeps a
    // draw just below 1 from rounding up to 111, so 110 is the most.
    const auto moved = floorBelow((90 + 21 * r) * price / 100, 111LL * price, 100);
    // The port price levels divide by the world price; no price may reach 0.
    return std::max(1, static_cast<int>(moved));
}

void updateWorldMarket(GameState& state, RandomSource& random) {
    for (int g = 1; g <= kGoodCount; ++g) {
        auto& history = state.goods[at(g)].priceHistory;
        history[1] = history[2];
        history[2] = history[3];
        history[3] = history[4];
        // history[3] already holds the old price here; settleVoyages relies on it to charge cargo
        // at the price before this move.
        history[4] = movedWorldPrice(history[4], random.next());
    }
    for (int i = 2; i <= 15; ++i) {
        Port& port = state.ports[at(i)];
        port.priceLevel[1] = port.priceLevel[2];
        // Needs the world price set in the loop above. At 620 DM and r = 0.5, T is 29 and the
        // level is 96 - 4 - 19 = 73.
        port.priceLevel[2] = portPriceLevel(96, state.goods[at(port.producedGood)].worldPrice(), random.next());
    }
    for (int q = 1; q < 4; ++q) state.quarterLabels[at(q)] = state.quarterLabels[at(q + 1)];
    state.quarterLabels[4] = GameState::formatQuarterLabel(state.quarter, state.year);
}

void shiftSharePrices(GameState& state) {
    for (int c = 1; c <= kCompanySlots; ++c) {
        auto& price = state.players[at(c)].sharePrice;
        price[1] = price[2];
        price[2] = price[3];
    }
}

void settleVoyages(GameState& state, RandomSource& random) {
    for (int p = 1; p <= state.shipownerCount(); ++p) {
        Player& player = state.players[at(p)];
        // The lines are summed in whole DM and only then rounded to hundredths of a million.
        double expenses[5] = {0, 0, 0, 0, 0};
        double freight = 0, passengers = 0;
        for (int s = 1; s <= player.shipCount; ++s) {
            Ship& ship = player.ships[at(s)];
            if (ship.ageMonths < 0) continue;
            const ShipParticulars particulars = Ship::parseDescriptor(ship.descriptor);
            const double t = particulars.cargo, n = particulars.cabins;
            const int type = particulars.type;
            for (int leg = 1; leg <= kLegs; ++leg) {
                const int i = Ship::legPort(state, p, s, leg);
                const Port& port = state.ports[at(std::clamp(i, 0, kFreightPort))];
                const double D = routeDistance(port.rateCode), K = portClass(port.rateCode);
                // Assigned, not added: the premium counts once however many legs serve the
                // contract.
                if (i == kFreightPort) freight = player.freightPremium.dm();
                if (i != kHomePort && i != kFreightPort && i > 0) {
                    if (type == 4 || type == 6) {
                        passengers += std::floor((D * 288 + 2880000) * (2 - 1 / K) * (random.next() / 1.6 + 1) / 3.4);
                    }
                    if (type != 6) {
                        const int good = port.producedGood;
                        player.goodsStock[at(good)] += t;
                        // Both figures date from before updateWorldMarket. At level 73 and 620 DM,
                        // 1000 tonnes cost 452,600 DM.
                        expenses[1] += std::floor(port.priceLevel[1] *
                                                  static_cast<double>(state.goods[at(good)].priceHistory[3]) * t / 100);
                    }
                }
                // The random factor, from 1 to about 1.71, raises the distance cost but not the
                // port fees. At Hamburg D is 0, so only the fees remain.
                expenses[0] +=
                    std::floor((D * t / 250 + D * n * 0.22) * (random.next() / 1.4 + 1)) + t * K * 8 + n * 80 * K;
                expenses[3] += n * 200 + t * 12;
                expenses[4] += ship.ageMonths * 8000.0;
                ship.route[at(leg)] = kHomePort;
            }
        }
        expenses[3] += player.sharePrice[3] * 800;
        for (int g = 1; g <= kGoodCount; ++g) expenses[2] += player.goodsStock[at(g)] * 10;
        bookStatement(player, expenses, freight, passengers);
    }
}

void bookStatement(Player& player, const double (&expensesDm)[5], double freightDm, double passengersDm) {
    double total = 0;
    for (int line = 0; line < 5; ++line) {
        total += expensesDm[line];
        player.expenses[at(line)] = Mio::fromDm(expensesDm[line]);
    }
    player.expenses[5] = Mio::fromDm(total);
    player.income[0] = Mio::fromDm(freightDm);
    player.income[1] = Mio::fromDm(passengersDm);
    player.income[2] = Mio::fromDm(freightDm + passengersDm);
    // Cash moves by the rounded totals, as the statement shows them. Two lines of 1,019,000 DM are
    // booked as 1.01 each but total 2.03, and cash falls by 2,030,000.
    player.cash = player.cash - player.expenses[5].dm() + player.income[2].dm();
}

bool revalueCompanies(GameState& state, RandomSource& random) {
    for (int c = 1; c <= kCompanySlots; ++c) {
        Player& company = state.players[at(c)];
        double price = 0;
        if (c <= state.shipownerCount()) {
            double value = company.cash + kFixedAssets;
            for (int g = 1; g <= kGoodCount; ++g) value += state.goods[at(g)].worldPrice() * company.goodsStock[at(g)];
            // sharePrice[2] is the price from before this processing, so a company revalued
            // earlier in the loop does not affect later ones.
            for (int j = 1; j <= kCompanySlots; ++j)
                value += state.players[at(j)].sharePrice[2] * company.sharesHeld[at(j)];
            value = std::floor(value / 1000000);
            for (int s = 1; s <= company.shipCount; ++s) {
                const Ship& ship = company.ships[at(s)];
                const ShipParticulars particulars = Ship::parseDescriptor(ship.descriptor);
                const int type = std::clamp(particulars.type, 0, kShipTypeCount);
                const double P =
                    unroundedShipPrice(state.shipTypes[at(type)].basePrice, particulars.cabins, particulars.cargo);
                // A finished ship counts 90 % less half a point per month: 42.25 at 20 months
                // gives 80 %, 33.8, cut to 33. One under construction counts a fifth.
                const double share = ship.ageMonths >= 0 ? std::floor(P * (90 - ship.ageMonths / 2.0) / 100) : P * 0.2;
                value = std::floor(value + share);
            }
            price = std::max(1.0, value);
        } else if (c < kShipyardSlot) {
            const double r = random.next();
            // The change runs from -6 to 14 at level 1, -8 to 17 at level 2 and -10 to 20
            // otherwise.
            const double change = state.level == 1   ? std::floor(21 * r - 6)
                                  : state.level == 2 ? std::floor(26 * r - 8)
                                                     : std::floor(31 * r - 10);
            price = std::max(20.0, company.sharePrice[3] + change);
        } else {
            // Moves by -12 to 12 and skips the check below, so this company cannot win.
            price = std::max(20.0, company.sharePrice[3] + std::floor(25 * random.next()) - 12);
            company.sharePrice[3] = price;
            continue;
        }
        if (price > kTopPrice) {
            state.winner = c;
            state.gameOver = 100;
            company.sharePrice[3] = 250;
            return true;
        }
        company.sharePrice[3] = price;
    }
    return false;
}

ForecastEvent runForecast(GameState& state, RandomSource& random) {
    // Values 0 to 30 out of 0 to 99 go on, a 31 % chance. Announcing and resolving each need one,
    // in separate calls.
    if (std::floor(100 * random.next()) > 30) return ForecastEvent::None;
    if (state.forecastPending == -1) {
        state.forecastGood = static_cast<int>(std::floor(6 * random.next())) + 1;
        state.forecastDirection = static_cast<int>(std::floor(2 * random.next())) + 1;
        state.forecastPending = 0;
        return ForecastEvent::Announced;
    }
    int& price = state.goods[at(state.forecastGood)].worldPrice();
    auto change = static_cast<int>(floorBelow(price * (15 * random.next() + 5) / 100, 20LL * price, 100));
    if (state.forecastDirection == 2) change = -change;
    // The forecast always comes true at level 1, in 75 % of cases at level 2 and 50 % at level 3.
    if (std::floor(100 * random.next() + 1) > state.level * 25 - 25) {
        price += change;
        // The direction now reports the outcome: 0 came true, 1 went the other way.
        state.forecastDirection = 0;
    } else {
        price -= change;
        state.forecastDirection = 1;
    }
    // A fall of up to a fifth can never reach 0, but keep every world price usable.
    price = std::max(1, price);
    state.forecastPending = -1;
    state.forecastGood = 0;
    return ForecastEvent::Resolved;
}

}  // namespace sevantik
