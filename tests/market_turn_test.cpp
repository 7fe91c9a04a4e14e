// SPDX-License-Identifier: GPL-3.0-or-later
// A whole turn at the markets played from the screen, by mouse and by keys:
// coffee sold, shares of another company bought and own shares sold; then
// the next quarter's statements show the new cash, goods and holdings.
#include <gtest/gtest.h>

#include "screen/number_text.h"
#include "turn_play.h"

namespace sevantik {
namespace {

using testing::TurnPlay;

constexpr double kCash = 2e6;
constexpr double kCoffee = 300;

struct MarketTurn : TurnPlay {
    MarketTurn(DisplayMode mode, bool withMouse) : TurnPlay(1, mode, withMouse) {
        Player& p = f.game.state.players[1];
        p.cash = kCash;
        p.goodsStock[2] = kCoffee;
    }

    void playTurn() {
        if (mouse) {
            click(40, 140);  // icon 5, the goods market; the marker stands on "zum Hauptmenue"
            for (int i = 1; i <= 5; ++i) move(40, 140 - i);  // up to coffee
            click(40, 135);
            type("500"), key("Enter");  // more than the stock: all 300 t go
            click(40, 135);             // the rebuilt menu starts on "zum Hauptmenue" again
            click(110, 50);             // icon 2, the share market; the marker on company 1
            move(110, 51), move(110, 52);  // to company 3
            click(110, 52);
            click(110, 52);  // " kaufen  " as it stands
            type("10000"), key("Enter");
            click(110, 52);  // company 1, the own one
            // A right button held past the pause switches to selling (the game sees the
            // release only when it next waits for input); the left confirms.
            f.t.machine.addPress(2);
            f.t.machine.addRelease(2);
            click(110, 52);
            type("20000"), key("Enter");
            for (int i = 1; i <= 5; ++i) move(110, 52 + i);  // down to "Hauptmenu"
            click(110, 57);
        } else {
            pointTo(40, 140);
            keys("8", 5), key("Enter");
            type("500"), key("Enter");
            key("Enter");
            pointTo(110, 50);
            keys("2", 2), key("Enter");
            key("Enter");
            type("10000"), key("Enter");
            key("Enter");      // company 1
            key("Backspace");  // selling
            key("Enter");
            type("20000"), key("Enter");
            keys("2", 5), key("Enter");
        }
    }
};

TEST(MarketTurn, GoodsSoldAndSharesTradedThenTheQuarter) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse, 4 colours" : "keys, 16 colours");
        MarketTurn g(mouse ? DisplayMode::Cga : DisplayMode::Ega, mouse);
        const GameState& s = g.f.game.state;
        const double coffeePrice = s.goods[2].worldPrice();
        const double ownPrice = s.players[1].sharePrice[3], otherPrice = s.players[3].sharePrice[3];
        g.playTurn();
        g.run();
        const Player& p = s.players[1];
        ASSERT_FALSE(g.income.empty());
        EXPECT_EQ(p.goodsStock[2], 0);
        EXPECT_EQ(p.sharesHeld[1], 100000 - 20000);
        EXPECT_EQ(p.sharesHeld[3], 10000);
        const double afterTrades = kCash + kCoffee * coffeePrice - 10000 * otherPrice + 20000 * ownPrice;
        EXPECT_DOUBLE_EQ(p.cash, afterTrades + p.income[2].dm() - p.expenses[5].dm());
        // The statement shows the cash, no goods, and the holdings at the new prices.
        double shares = 0;
        for (int c = 1; c <= kCompanySlots; ++c) shares += s.players[c].sharePrice[3] * p.sharesHeld[c];
        const auto line = [](const char* label, double dm) {
            return std::string(label) + amountText(std::floor(dm / 10000) / 100, 7) + " Mio";
        };
        const auto shown = [&g](int row, const std::string& text) { return g.income[row - 1].substr(3, text.size()); };
        for (const auto& [row, text] : {std::pair{15, line("Kontostand            ", p.cash)},
                                        {17, line("Warenwert             ", 0)},
                                        {18, line("Aktienbestand         ", shares)}})
            EXPECT_EQ(shown(row, text), text);
        EXPECT_GT(shares, 80000 * 1.0);
    }
}

}  // namespace
}  // namespace sevantik
