// The ship market: the list of ships in service and the auction of one of
// them to the other companies.
#pragma once

#include "game/game.h"

namespace sevantik {

struct ShipMarket {
    /// The list of the current shipowner's ships in service.
    static Transfer showList(Game& game);
    /// The auction of the seller's slot s.
    static Transfer auction(Game& game, int slot);

    /// The list's "Schätzwert" of slot s of company p, whole Mio.
    static int estimatedValue(const GameState& state, int p, int slot);
    /// The auction's valuation of slot s of company p, whole Mio.
    static int auctionValue(const GameState& state, int p, int slot);
    /// The company slot that box j (1..4) stands for when `seller` sells.
    static int boxBidder(int seller, int box);
    /// The box 1..3 a point hits, 0 for none.
    static int boxAt(double x, double y);
    /// Moves slot s of the seller into the buyer's fleet and closes up the seller's.
    static void sell(GameState& state, int seller, int slot, int buyer, int bidMio);
};

}  // namespace sevantik
