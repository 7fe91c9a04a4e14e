#include "markets/share_market.h"

namespace sevantik {

bool ShareMarket::trade(GameState& state, int p, int company, int mode, double quantity) {
    // A negative quantity would pass every test below: bought, it takes the
    // holding below zero; sold, the cash.
    if (!(quantity >= 0)) return false;
    Player& player = state.players[p];
    double& held = player.sharesHeld[company];
    const double price = state.players[company].sharePrice[3];
    if (mode == kSell) {
        if (held < quantity) return false;
        held -= quantity;
        player.cash += price * quantity;
        return true;
    }
    if (mode != kBuy) return false;
    double heldBySlots = 0;
    for (int h = 1; h <= 4; ++h) heldBySlots += state.players[h].sharesHeld[company];
    if (player.cash - price * quantity < 0 || quantity > kSharesPerCompany - heldBySlots) return false;
    held += quantity;
    player.cash -= price * quantity;
    return true;
}

// Not yet built: the main screen follows.
Transfer ShareMarket::run(Game&) { return {ScreenId::MainScreen}; }

}  // namespace sevantik
