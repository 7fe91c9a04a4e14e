// SPDX-License-Identifier: GPL-3.0-or-later
// What a shipowner sees at the screens in its own turn, and nothing more:
// its own company whole, every company's share prices and history, the
// world prices and the ports' levels, the forecast while one is pending, the
// level of play and the calendar. The computer decides from this alone.
#pragma once

#include <array>

#include "rules/game_state.h"

namespace sevantik {

struct View {
    int slot = 0;
    Player own;  ///< the company the shipowner runs
    int level = 0;
    int quarter = 0;
    int year = 0;
    int shipownerCount = 0;  ///< the companies that take turns, slots 1..shipownerCount
    /// Every company's share price [1..3] and the board's five quarters [1..5].
    std::array<std::array<double, 4>, kCompanySlots + 1> sharePrice{};
    std::array<std::array<double, 6>, kCompanySlots + 1> shareHistory{};
    std::array<Good, kGoodCount + 1> goods;
    std::array<Port, kFreightPort + 1> ports;
    std::array<ShipType, kShipTypeCount + 1> shipTypes;
    int forecastGood = 0;       ///< while a forecast is pending, else 0
    int forecastDirection = 0;  ///< 1 rise, 2 fall while pending
    bool shipOrderedThisTurn = false;
    bool routesVisitedThisTurn = false;
    bool shipMarketClosedThisTurn = false;

    double worldPrice(int good) const { return goods[static_cast<std::size_t>(good)].worldPrice(); }
    const Ship& ship(int s) const { return own.ships[static_cast<std::size_t>(s)]; }
};

View viewOf(const GameState& state, int slot);

}  // namespace sevantik
