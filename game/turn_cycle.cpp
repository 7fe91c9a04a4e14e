#include "game/turn_cycle.h"

#include "accounts/statement.h"

namespace sevantik {

Transfer TurnCycle::startCycle(Game& game) {
    game.state.currentPlayer = 0;
    return nextPlayer(game);
}

Transfer TurnCycle::nextPlayer(Game& game) {
    GameState& state = game.state;
    Screen& screen = game.screen();
    state.currentPlayer += 1;
    if (state.currentPlayer > state.playerCount) {
        state.quarter += 1;
        if (state.quarter == 5) {
            state.quarter = 1;
            state.year += 1;
        }
        return {ScreenId::QuarterProcessing};
    }
    state.shipOrderedThisTurn = false;
    state.routesVisitedThisTurn = false;
    state.shipMarketClosedThisTurn = false;
    screen.placeText(1, 1);
    screen.clear();
    Statement::showQuarterNotice(game);
    const bool firstQuarter = state.year == 1988 && state.quarter == 1;
    if (!firstQuarter) {
        Statement::showExpenses(game);
        Statement::showIncome(game);
    }
    screen.clear();
    if (!firstQuarter) {
        // Ships under construction come three months nearer to delivery.
        for (int s = 1; s <= kShipSlots; ++s) game.current().ships[static_cast<std::size_t>(s)].ageMonths += 3;
    }
    return {ScreenId::MainScreen};
}

}  // namespace sevantik
