// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/turns.h"

namespace sevantik {

// Counts state.currentPlayer up from 0, set by beginRound, through the shipowners; the
// beginNextTurn that passes the last one moves the calendar on instead, so beginRound must run
// before the next round.
void beginRound(GameState& state) { state.currentPlayer = 0; }

bool beginNextTurn(GameState& state) {
    state.currentPlayer += 1;
    if (state.currentPlayer > state.shipownerCount()) {
        state.quarter += 1;
        if (state.quarter == 5) {
            state.quarter = 1;
            state.year += 1;
        }
        return false;
    }
    state.shipOrderedThisTurn = false;
    state.routesVisitedThisTurn = false;
    state.shipMarketClosedThisTurn = false;
    return true;
}

void shiftShareHistory(GameState& state) {
    if (state.currentPlayer != 1 || state.firstQuarterOfGame()) return;
    // The newest label doubles as the mark that this quarter is done, so drawing the screen again
    // shifts nothing.
    if (state.historyLabels[5] == state.quarterLabels[4]) return;
    for (int q = 1; q < 5; ++q) state.historyLabels[q] = state.historyLabels[q + 1];
    state.historyLabels[5] = state.quarterLabels[4];
    for (int c = 1; c <= 4; ++c) {
        Player& company = state.players[c];
        for (int q = 1; q < 5; ++q) company.shareHistory[q] = company.shareHistory[q + 1];
        company.shareHistory[5] = company.sharePrice[3];
    }
}

}  // namespace sevantik
