#include "fleet/ship_market.h"

#include <algorithm>
#include <cstdint>

#include "fleet/ship_prices.h"

namespace sevantik {

namespace {

/// Floor of n / d for d > 0: an old ship's valuation goes below zero.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return n % d != 0 && n < 0 ? q - 1 : q;
}

const ShipType& typeRow(const GameState& state, int type) {
    return state.shipTypes[type >= 1 && type <= kShipTypeCount ? type : 0];
}

}  // namespace

// Both valuations are worked in whole units, so that 0.9 x 26 = 23.4 or
// 0.9 x 38.25 = 34.425 cannot land a hair below the whole part in binary reals.
int ShipMarket::estimatedValue(const GameState& state, int p, int slot) {
    const Ship& ship = state.players[p].ships[slot];
    const ShipParticulars s = Ship::parseDescriptor(ship.descriptor);
    // P (90 - a/6) / 100, with P in units of 100 DM: units (540 - a) / 6,000,000.
    const std::int64_t units = shipPriceUnits(typeRow(state, s.type).basePrice, s.cabins, s.cargo);
    return static_cast<int>(floorDiv(units * (540 - ship.ageMonths), 6'000'000));
}

int ShipMarket::auctionValue(const GameState& state, int p, int slot) {
    const Ship& ship = state.players[p].ships[slot];
    const ShipParticulars s = Ship::parseDescriptor(ship.descriptor);
    // (base + 0.025 C + 1.5 T) (90 - a/2) / 100, with C cabins in tens and T
    // tonnes in thousands, in thousandths of a Mio: Y (180 - a) / 200,000.
    const std::int64_t y =
        1000LL * typeRow(state, s.type).basePrice + 25LL * (s.cabins / 10) + 1500LL * (s.cargo / 1000);
    return static_cast<int>(floorDiv(y * (180 - ship.ageMonths), 200'000));
}

int ShipMarket::openingBid(int auctionValue) { return static_cast<int>(floorDiv(3LL * auctionValue, 4)); }

int ShipMarket::boxBidder(int seller, int box) { return box < seller ? box : box + 1; }

int ShipMarket::boxAt(double x, double y) {
    if (!(y > 5 && y < 53 && x < 240)) return 0;
    if (x > 5 && x < 75) return 1;
    if (x > 85 && x < 155) return 2;
    if (x > 165 && x < 235) return 3;
    return 0;
}

bool ShipMarket::hasBerth(const GameState& state, int company) { return state.players[company].shipCount < kShipSlots; }

ShipMarket::Refusal ShipMarket::refusal(const GameState& state, int bidder, int bidMio) {
    if (!hasBerth(state, bidder)) return Refusal::FullFleet;
    // The assets are held against the bid standing before the raise.
    if (Player::assetValue(state, bidder) < bidMio * 1'000'000.0) return Refusal::Money;
    return Refusal::None;
}

bool ShipMarket::passiveBids(const GameState& state, int bidder, int auctionValue, int bidMio, double r) {
    // 1.2 E > B in whole numbers: 1.2 is no binary real, and a bid of exactly
    // 1.2 E must stop the passive bidders.
    return hasBerth(state, bidder) && 6LL * auctionValue > 5LL * bidMio && 300 * r > 298;
}

bool ShipMarket::sell(GameState& state, int seller, int slot, int buyer, int bidMio) {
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

// Not yet built: the main screen follows.
Transfer ShipMarket::showList(Game&) { return {ScreenId::MainScreen}; }
Transfer ShipMarket::auction(Game&, int) { return {ScreenId::MainScreen}; }

}  // namespace sevantik
