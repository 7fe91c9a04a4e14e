// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/view.h"

namespace sevantik {

// Copies what one shipowner may know out of the game state into a View: its own company whole, but
// only share prices and history of the others. Being a snapshot, it does not follow later changes
// to the state, so it has to be taken again after a trade.
View viewOf(const GameState& state, int slot) {
    View view;
    view.slot = slot;
    view.own = state.players[static_cast<std::size_t>(slot)];
    view.level = state.level;
    view.quarter = state.quarter;
    view.year = state.year;
    view.shipownerCount = state.shipownerCount();
    for (int c = 1; c <= kCompanySlots; ++c) {
        const Player& company = state.players[static_cast<std::size_t>(c)];
        view.sharePrice[static_cast<std::size_t>(c)] = company.sharePrice;
        view.shareHistory[static_cast<std::size_t>(c)] = company.shareHistory;
    }
    view.goods = state.goods;
    view.ports = state.ports;
    view.shipTypes = state.shipTypes;
    // The forecast screen named the good and the way; the news named neither.
    if (state.forecastPending == 0) {
        // In the other case both fields keep their default of 0, which readers take as no known
        // forecast.
        view.forecastGood = state.forecastGood;
        view.forecastDirection = state.forecastDirection;
    }
    view.shipOrderedThisTurn = state.shipOrderedThisTurn;
    view.routesVisitedThisTurn = state.routesVisitedThisTurn;
    view.shipMarketClosedThisTurn = state.shipMarketClosedThisTurn;
    return view;
}

}  // namespace sevantik
