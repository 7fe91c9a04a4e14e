// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/turn_cycle.h"

#include <algorithm>

#include "rules/orders.h"
#include "rules/turns.h"

namespace sevantik {

Transfer TurnCycle::startCycle(Game& game) {
    beginRound(game.state);
    return nextPlayer(game);
}

Transfer TurnCycle::nextPlayer(Game& game) {
    if (!beginNextTurn(game.state)) return {ScreenId::QuarterProcessing};
    // Every turn begins on a blank screen, which a kept game need not keep
    // (a computer's auction and summary blank it again before they wait).
    Screen& screen = game.screen();
    screen.placeText(1, 1);
    screen.clear();
    // A computer's turn shows no notices or statements, only what it did;
    // so does the turn of one standing in for a player away from a room.
    if (game.playedByComputer(game.state.currentPlayer)) return {ScreenId::ComputerTurn};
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
