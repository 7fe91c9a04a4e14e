#include "game/turn_cycle.h"

#include <algorithm>

#include "fleet/orders.h"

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
    return {ScreenId::QuarterNotice};
}

Transfer TurnCycle::turnNotices(Game& game, int fromSlot) {
    if (fromSlot <= 1) game.screen().clear();
    if (game.state.firstQuarterOfGame()) return {ScreenId::FoundingNotice};
    for (int s = std::max(fromSlot, 1); s <= kShipSlots; ++s) {
        if (ageShip(game.state, game.state.currentPlayer, s)) {
            game.screen().clear();
            return {ScreenId::DeliveryNotice, s};
        }
    }
    return {ScreenId::MainScreen};
}

}  // namespace sevantik
