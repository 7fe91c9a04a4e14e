// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/auction.h"

#include <algorithm>
#include <cstdint>

#include "rules/ship_prices.h"

namespace sevantik {

namespace {

/// Floor of n / d for d > 0: an old ship's valuation goes below zero.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return n % d != 0 && n < 0 ? q - 1 : q;
}

int basePrice(const GameState& state, int type) {
    return state.shipTypes[type >= 1 && type <= kShipTypeCount ? type : 0].basePrice;
}

}  // namespace

// Both valuations are worked in whole units, so that 0.9 x 26 = 23.4 or
// 0.9 x 38.25 = 34.425 cannot land a hair below the whole part in binary reals.
int estimatedShipValue(const GameState& state, int p, int slot) {
    const Ship& ship = state.players[p].ships[slot];
    const ShipParticulars s = Ship::parseDescriptor(ship.descriptor);
    // P (90 - a/6) / 100, with P in units of 100 DM: units (540 - a) / 6,000,000.
    const std::int64_t units = shipPriceUnits(basePrice(state, s.type), s.cabins, s.cargo);
    return static_cast<int>(floorDiv(units * (540 - ship.ageMonths), 6'000'000));
}

int auctionValue(const GameState& state, int p, int slot) {
    const Ship& ship = state.players[p].ships[slot];
    const ShipParticulars s = Ship::parseDescriptor(ship.descriptor);
    // (base + 0.025 C + 1.5 T) (90 - a/2) / 100, with C cabins in tens and T
    // tonnes in thousands, in thousandths of a Mio: Y (180 - a) / 200,000.
    const std::int64_t y = 1000LL * basePrice(state, s.type) + 25LL * (s.cabins / 10) + 1500LL * (s.cargo / 1000);
    return static_cast<int>(floorDiv(y * (180 - ship.ageMonths), 200'000));
}

int openingBid(int auctionValue) { return static_cast<int>(floorDiv(3LL * auctionValue, 4)); }

bool hasBerth(const GameState& state, int company) { return state.players[company].shipCount < kShipSlots; }

BidRefusal bidRefusal(const GameState& state, int bidder, int bidMio) {
    if (!hasBerth(state, bidder)) return BidRefusal::FullFleet;
    // The assets are held against the bid standing before the raise.
    if (Player::assetValue(state, bidder) < bidMio * 1'000'000.0) return BidRefusal::Money;
    return BidRefusal::None;
}

bool passiveBids(const GameState& state, int bidder, int auctionValue, int bidMio, double r) {
    // 1.2 E > B in whole numbers: 1.2 is no binary real, and a bid of exactly
    // 1.2 E must stop the passive bidders.
    return hasBerth(state, bidder) && 6LL * auctionValue > 5LL * bidMio && 300 * r > 298;
}

bool sellShip(GameState& state, int seller, int slot, int buyer, int bidMio) {
    Player& from = state.players[seller];
    Player& to = state.players[buyer];
    if (buyer == seller || !hasBerth(state, buyer) || to.shipCount < 0) return false;
    if (slot < 1 || slot > std::min(from.shipCount, kShipSlots)) return false;
    const double price = bidMio * 1'000'000.0;
    from.cash += price;
    to.cash -= price;  // may go below zero
    to.shipCount += 1;
    Ship& bought = to.ships[to.shipCount];
    bought.descriptor = from.ships[slot].descriptor;
    bought.ageMonths = from.ships[slot].ageMonths;
    bought.route = {0, kHomePort, kHomePort, kHomePort};
    Player::sortFleet(state, buyer);
    Player::removeShip(state, seller, slot);
    return true;
}

bool openShipMarket(GameState& state, int p) {
    const Player& seller = state.players[p];
    // A seller always keeps a ship in service.
    if (seller.shipCount == 1 || (seller.shipCount == 2 && seller.ships[2].ageMonths < 0))
        state.shipMarketClosedThisTurn = true;
    return !state.shipMarketClosedThisTurn;
}

Bidding openAuction(GameState& state, int seller, int slot) {
    Bidding bidding{seller, slot, auctionValue(state, seller, slot), 0, seller};
    bidding.bid = openingBid(bidding.value);
    state.shipMarketClosedThisTurn = true;
    return bidding;
}

BidRefusal placeBid(const GameState& state, Bidding& bidding, int bidder) {
    if (bidder < 1 || bidder > state.shipownerCount() || bidder == bidding.seller) return BidRefusal::NotABidder;
    const BidRefusal refusal = bidRefusal(state, bidder, bidding.bid);
    if (refusal != BidRefusal::None) return refusal;
    bidding.bid += 1;
    bidding.highBidder = bidder;
    return BidRefusal::None;
}

int passiveRaise(const GameState& state, Bidding& bidding, RandomSource& random) {
    for (int q = state.shipownerCount() + 1; q <= kLastShippingCompany; ++q) {
        // Drawn for every passive company in every poll, full fleet or not,
        // so that the chances of the others and the run of later draws
        // do not depend on who has room for a ship.
        const double r = random.next();
        if (passiveBids(state, q, bidding.value, bidding.bid, r)) {
            bidding.bid += 1;
            bidding.highBidder = q;
            return q;
        }
    }
    return 0;
}

bool settleAuction(GameState& state, const Bidding& bidding) {
    if (bidding.highBidder == bidding.seller) return false;
    return sellShip(state, bidding.seller, bidding.slot, bidding.highBidder, bidding.bid);
}

}  // namespace sevantik
