// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/trades.h"

#include <algorithm>

namespace sevantik {

namespace {

bool isGood(int good) { return good >= 1 && good <= kGoodCount; }
bool isCompany(int company) { return company >= 1 && company <= kCompanySlots; }

}  // namespace

bool sellGoods(GameState& state, int p, int good, double quantity) {
    if (!isGood(good)) return false;
    Player& player = state.players[p];
    double& stock = player.goodsStock[good];
    quantity = std::min(quantity, stock);
    // The market only buys from the company. A negative quantity would sell
    // goods to it at the world price past any cash, so it is refused like
    // an empty entry.
    if (!(quantity > 0)) return false;
    stock -= quantity;
    player.cash += state.goods[good].worldPrice() * quantity;
    return true;
}

// A negative quantity would pass every test of a trade in shares: bought, it
// takes the holding below zero; sold, the cash.

bool buyShares(GameState& state, int p, int company, double quantity) {
    if (!(quantity >= 0) || !isCompany(company)) return false;
    Player& player = state.players[p];
    const double price = state.players[company].sharePrice[3];
    double heldBySlots = 0;
    for (int h = 1; h <= 4; ++h) heldBySlots += state.players[h].sharesHeld[company];
    if (player.cash - price * quantity < 0 || quantity > kSharesPerCompany - heldBySlots) return false;
    player.sharesHeld[company] += quantity;
    player.cash -= price * quantity;
    return true;
}

bool sellShares(GameState& state, int p, int company, double quantity) {
    if (!(quantity >= 0) || !isCompany(company)) return false;
    Player& player = state.players[p];
    double& held = player.sharesHeld[company];
    if (held < quantity) return false;
    held -= quantity;
    player.cash += state.players[company].sharePrice[3] * quantity;
    return true;
}

}  // namespace sevantik
