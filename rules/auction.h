// SPDX-License-Identifier: GPL-3.0-or-later
// Selling a ship by auction: the valuations, who may bid, the companies
// nobody plays bidding by chance, and the sale to the highest bidder.
// A seller offers one ship a turn and always keeps one in service.
#pragma once

#include "rules/game_state.h"
#include "rules/random.h"

namespace sevantik {

/// Polls of the bidders in each of the countdown's two stages.
inline constexpr int kPollsPerStage = 49;

/// Why a shipowner may not raise the standing bid.
enum class BidRefusal { None, NotABidder, FullFleet, Money };

/// The ship market's "Schätzwert" of slot s of company p, whole Mio.
int estimatedShipValue(const GameState& state, int p, int slot);
/// The auction's valuation of slot s of company p, whole Mio.
int auctionValue(const GameState& state, int p, int slot);
/// The seller's own first bid: three quarters of the auction's valuation.
int openingBid(int auctionValue);
/// Whether a company has a free slot for one more ship.
bool hasBerth(const GameState& state, int company);
/// Whether company `bidder` may raise a standing bid of `bidMio` by one million.
BidRefusal bidRefusal(const GameState& state, int bidder, int bidMio);
/// Whether passive company `bidder` raises the standing bid on the draw r.
bool passiveBids(const GameState& state, int bidder, int auctionValue, int bidMio, double r);
/// Moves slot s of the seller into the buyer's fleet and closes up the
/// seller's. Refused (false, nothing changes) when the buyer's fleet is
/// full or the slot holds no ship.
bool sellShip(GameState& state, int seller, int slot, int buyer, int bidMio);

/// Whether company p may offer a ship this turn. When it may not, the ship
/// market stays closed for the rest of the turn.
bool openShipMarket(GameState& state, int p);

/// A running auction: the standing bid and who made it.
struct Bidding {
    int seller = 0;
    int slot = 0;
    int value = 0;  ///< the auction's valuation, whole Mio
    int bid = 0;    ///< whole Mio
    int highBidder = 0;
};

/// The seller's slot goes up for auction at the seller's opening bid; the
/// ship market closes for the rest of the turn.
Bidding openAuction(GameState& state, int seller, int slot);
/// A shipowner, human or computer, other than the seller raises the bid by one
/// million, unless refused.
BidRefusal placeBid(const GameState& state, Bidding& bidding, int bidder);
/// One poll of the companies nobody plays: a draw for each in slot order
/// until one raises the bid. Returns that company, 0 for none.
int passiveRaise(const GameState& state, Bidding& bidding, RandomSource& random);
/// The ship goes to the highest bidder at the standing bid; false when the
/// seller's own bid stood and the offer is withdrawn.
bool settleAuction(GameState& state, const Bidding& bidding);

}  // namespace sevantik
