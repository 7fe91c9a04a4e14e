// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/freight.h"

#include <algorithm>

namespace sevantik {

namespace {

constexpr int kOfferChance = 40;  ///< an offer when floor(100 r) is at most this
constexpr int kLastCargoType = 4;

}  // namespace

ContractOffer drawFreightOffer(const GameState& state, int p, RandomSource& random) {
    const Player& player = state.players[p];
    // The draw is made on every opening, also when the flag or the cash rule the offer out.
    const long long chance = floorBelow(100 * random.next(), 100, 1);
    if (chance > kOfferChance || state.routesVisitedThisTurn || player.cash < 0) return {};

    const int count = std::clamp(player.shipCount, 0, kShipSlots);
    const double rs = random.next();
    const int slot = count > 0 ? static_cast<int>(floorBelow(count * rs, count, 1)) + 1 : 1;
    const int months = static_cast<int>(floorBelow(3 * random.next(), 3, 1)) + 1;
    const int premium = static_cast<int>(floorBelow((3 * random.next() + 1) * months * 100, 400LL * months, 1));

    // Only a cargo ship in service takes a contract; a fleet without ships has none to offer.
    const Ship& ship = player.ships[slot];
    if (slot > count || Ship::parseDescriptor(ship.descriptor).type > kLastCargoType || ship.ageMonths < 0) return {};
    return {true, slot, months, premium};
}

ContractOffer offerFreight(GameState& state, int p, RandomSource& random) {
    const ContractOffer offer = drawFreightOffer(state, p, random);
    if (offer.made) state.players[p].freightPremium = Mio::fromHundredths(offer.premiumHundredths);
    return offer;
}

bool acceptFreight(GameState& state, int p, const ContractOffer& offer) {
    if (!offer.made || offer.slot < 1 || offer.slot > kShipSlots || offer.months < 1 || offer.months > kLegs)
        return false;
    Ship& ship = state.players[p].ships[offer.slot];
    for (int k = kLegs; k >= kLegs + 1 - offer.months; --k) ship.route[k] = kFreightPort;
    return true;
}

}  // namespace sevantik
