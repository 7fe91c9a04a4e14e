// The ship market: the list of ships in service and the auction of one of
// them to the other companies.
#pragma once

#include "game/game.h"

namespace sevantik {

struct ShipMarket {
    /// Why a shipowner's click does not raise the bid.
    enum class Refusal { None, FullFleet, Money };

    /// The list of the current shipowner's ships in service.
    static Transfer showList(Game& game);
    /// The auction of the seller's slot s.
    static Transfer auction(Game& game, int slot);

    /// The list's "Schätzwert" of slot s of company p, whole Mio.
    static int estimatedValue(const GameState& state, int p, int slot);
    /// The auction's valuation of slot s of company p, whole Mio.
    static int auctionValue(const GameState& state, int p, int slot);
    /// The seller's own first bid: three quarters of the auction's valuation.
    static int openingBid(int auctionValue);
    /// The company slot that box j (1..4) stands for when `seller` sells.
    static int boxBidder(int seller, int box);
    /// The box 1..3 a point hits, 0 for none.
    static int boxAt(double x, double y);
    /// Whether a company has a free slot for one more ship.
    static bool hasBerth(const GameState& state, int company);
    /// Whether shipowner q may raise the standing bid by one million.
    static Refusal refusal(const GameState& state, int bidder, int bidMio);
    /// Whether passive company q raises the standing bid on the draw r.
    static bool passiveBids(const GameState& state, int bidder, int auctionValue, int bidMio, double r);
    /// Moves slot s of the seller into the buyer's fleet and closes up the
    /// seller's. Refused (false, nothing changes) when the buyer's fleet is
    /// full or the slot holds no ship.
    static bool sell(GameState& state, int seller, int slot, int buyer, int bidMio);
};

}  // namespace sevantik
