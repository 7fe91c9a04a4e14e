// SPDX-License-Identifier: GPL-3.0-or-later
// A company's worth and the order of its fleet.
#include <algorithm>

#include "rules/game_state.h"

namespace sevantik {

// Values a company and keeps its ships packed in slots 1..shipCount. assetValue only reads, while
// sortFleet and removeShip move ships between slots, so a slot number taken before either call may
// mean another ship afterwards.
double Player::assetValue(const GameState& state, int p) {
    const Player& player = state.players[p];
    double value = player.cash;
    for (int c = 1; c <= kCompanySlots; ++c) value += state.players[c].sharePrice[3] * player.sharesHeld[c];
    for (int g = 1; g <= kGoodCount; ++g) value += state.goods[g].worldPrice() * player.goodsStock[g];
    return value;
}

void Player::sortFleet(GameState& state, int owner) {
    Player& player = state.players[owner];
    const int count = std::clamp(player.shipCount, 0, kShipSlots);
    // Ages 5, -6, 0 become 5, 0, -6: age 0 already counts as in service.
    std::stable_partition(player.ships.begin() + 1, player.ships.begin() + 1 + count,
                          [](const Ship& ship) { return ship.ageMonths >= 0; });
}

void Player::removeShip(GameState& state, int owner, int s) {
    Player& player = state.players[owner];
    const int count = std::clamp(player.shipCount, 0, kShipSlots);
    if (s < 1 || s > count) return;
    for (int n = s; n < count; ++n) player.ships[n] = player.ships[n + 1];
    // The shift leaves the last ship in two slots, so its old one is wiped: removing 2 of 3 copies
    // 3 to 2 and clears 3.
    Ship& freed = player.ships[count];
    freed.descriptor.clear();
    freed.ageMonths = kSoldShipAge;
    freed.route = {0, 0, 0, 0};
    player.shipCount = count - 1;
}

}  // namespace sevantik
