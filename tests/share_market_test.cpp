// The share market: the trade rule.
#include "markets/share_market.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace sevantik {
namespace {

using testing::GameFixture;

TEST(ShareMarket, TradeRule) {
    using M = ShareMarket;
    const struct {
        const char* what;
        int company, mode;
        double quantity, cash;
        bool done;
        double held, cashAfter;
    } cases[] = {
        {"20,000 at 50 take the cash to 0", 2, M::kBuy, 20000, 1e6, true, 20000, 0},
        {"one share more is refused", 2, M::kBuy, 20001, 1e6, false, 0, 1e6},
        {"the 900,000 the companies do not hold", 1, M::kBuy, 900000, 1e9, true, 1e6, 1e9 - 45e6},
        {"900,001 whatever the cash", 1, M::kBuy, 900001, 1e9, false, 100000, 1e9},
        {"another holder's shares are not for sale", 3, M::kBuy, 500001, 1e9, false, 0, 1e9},
        {"all of the shipyard company", 5, M::kBuy, 1e6, 180e6, true, 1e6, 0},
        {"selling more than held", 1, M::kSell, 100001, 1e6, false, 100000, 1e6},
        {"selling the whole holding", 1, M::kSell, 100000, 1e6, true, 0, 6e6},
        {"buying nothing", 2, M::kBuy, 0, 1e6, true, 0, 1e6},
        {"selling nothing", 2, M::kSell, 0, 1e6, true, 0, 1e6},
        {"a negative purchase", 1, M::kBuy, -10, 1e6, false, 100000, 1e6},
        {"a negative purchase without cash", 1, M::kBuy, -1000, 0, false, 100000, 0},
        {"a negative sale", 1, M::kSell, -10, 1e6, false, 100000, 1e6},
        {"a negative sale of shares not held", 2, M::kSell, -1, 1e6, false, 0, 1e6},
    };
    for (const auto& c : cases) {
        GameFixture f(2);
        GameState& s = f.game.state;
        s.players[2].sharesHeld[3] = 400000;  // with company 3's own 100,000: 500,000 left
        s.players[1].cash = c.cash;
        const auto before = s.players;
        EXPECT_EQ(ShareMarket::trade(s, 1, c.company, c.mode, c.quantity), c.done) << c.what;
        EXPECT_DOUBLE_EQ(s.players[1].sharesHeld[c.company], c.held) << c.what;
        EXPECT_DOUBLE_EQ(s.players[1].cash, c.cashAfter) << c.what;
        for (int p = 1; p <= kCompanySlots; ++p) {
            EXPECT_EQ(s.players[p].sharePrice, before[p].sharePrice) << c.what;
            if (p != 1) {
                EXPECT_EQ(s.players[p].sharesHeld, before[p].sharesHeld) << c.what;
            }
        }
    }
}

}  // namespace
}  // namespace sevantik
