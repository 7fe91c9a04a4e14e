// SPDX-License-Identifier: GPL-3.0-or-later
// The ship auction with a prepared state, for the programs that show it in a
// real window (a new game's companies cannot sell a ship): shipowner 1 sells
// the second of its three ships in service to the others.
#pragma once

#include <memory>
#include <string>

#include "game/game.h"
#include "screen/picture.h"

namespace sevantik {

/// `shipowners` shipowners (companies nobody plays take the other slots up
/// to four), in 16 colours with the pictures the auction cuts from.
inline void stageAuction(Game& game, int shipowners) {
    game.screen().setMode(DisplayMode::Ega);
    game.screen().colourMap = kColourMapEga;
    GameState& s = game.state;
    s.initialise(game.random);
    s.playerCount = shipowners;
    s.level = 1;
    s.currentPlayer = 1;
    for (int p = 1; p <= 4; ++p) {
        s.players[static_cast<std::size_t>(p)].ownerName = "Reeder" + std::to_string(p);
        s.players[static_cast<std::size_t>(p)].companyName = "Firma" + std::to_string(p);
    }
    Player& seller = s.players[1];
    seller.shipCount = 3;
    seller.ships[1] = {"080003", {0, 1, 1, 1}, 12};
    seller.ships[2] = {" 5 00 2", {0, 1, 1, 1}, 6};
    seller.ships[3] = {" 1 00 1", {0, 1, 1, 1}, 24};
    game.pictures = std::make_unique<Pictures>(DisplayMode::Ega);
    loadPicture("APIC.ega", game.blocks().mainPicture);
    loadPicture("BPIC.ega", game.blocks().shipyardPicture);
    game.input().mouse.reset();
}

}  // namespace sevantik
