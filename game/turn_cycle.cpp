#include "game/turn_cycle.h"

#include <algorithm>

namespace sevantik {

bool dueForDelivery(int ageMonths) { return ageMonths > -1 && ageMonths < 3; }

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
    Player& player = game.current();
    for (int s = std::max(fromSlot, 1); s <= kShipSlots; ++s) {
        // Every slot ages, in use or not; only a slot of the fleet can be delivered,
        // so the far-off mark of a sold ship's slot never brings a notice.
        Ship& ship = player.ships[s];
        ship.ageMonths += 3;
        if (dueForDelivery(ship.ageMonths) && s <= player.shipCount) {
            game.screen().clear();
            return {ScreenId::DeliveryNotice, s};
        }
    }
    return {ScreenId::MainScreen};
}

}  // namespace sevantik
