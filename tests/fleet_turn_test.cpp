// SPDX-License-Identifier: GPL-3.0-or-later
// A whole turn with the fleet played from the screen, by mouse and by keys:
// a ship ordered, a freight contract taken, a leg set, a ship sold at auction;
// then the next quarter's statements show what it did.
#include <gtest/gtest.h>

#include "screen/number_text.h"
#include "turn_play.h"

namespace sevantik {
namespace {

using testing::TurnPlay;

struct FleetTurn : TurnPlay {
    FleetTurn(DisplayMode mode, bool withMouse)
        // The freight offer, made after the order: offered (0.1), slot 2 of four (0.3), two months (0.4),
        // premium 5.00 Mio (0.5).
        : TurnPlay(2, mode, withMouse, {0.1, 0.3, 0.4, 0.5}) {
        GameState& s = f.game.state;
        Player& p = s.players[1];
        p.cash = 40e6;
        p.shipCount = 3;
        p.ships[1] = {"080003", {0, 1, 1, 1}, 12};
        p.ships[2] = {" 5 00 2", {0, 1, 1, 1}, 6};
        p.ships[3] = {" 1 00 1", {0, 1, 1, 1}, 24};
        s.players[2].cash = 30e6;
    }

    /// Plays the turn of shipowner 1 from the main screen on; the bot plays on.
    void playTurn() {
        if (mouse) {
            click(190, 50);   // icon 3, the shipyard
            click(250, 25);   // "Frachtschiff"
            move(250, 24);    // the marker up to "Schiff kaufen"
            click(250, 24);   // order
            click(160, 100);  // confirms the result
            click(40, 50);    // icon 1: the freight offer comes first
            click(160, 100);  // "ja"
            move(160, 101);   // the marker down from the heading row to slot 1
            click(160, 101);  // leg 1 of slot 1 to the next port
            move(160, 100);   // back up to the heading row
            click(160, 100);  // and out
            click(200, 150);  // icon 7, the ship market
            move(200, 149);   // the marker up from "zum Hauptmenu" to slot 3
            click(200, 149);  // auctions it
            f.t.machine.addWait(1500);
            click(40, 30);  // shipowner 2 bids in box 1
            f.t.machine.addWait(8000);
            click(160, 100);  // the ship is knocked down
        } else {
            // The keyboard pointer from (160, 100) to icon 3 at (190, 50), then to "Frachtschiff" at (240, 20).
            keys("6", 3), key("x"), keys("8", 5), key("Enter");
            keys("6", 5), key("x"), keys("8", 3), key("Enter");
            key("8"), key("Enter");  // "Schiff kaufen"
            key("Enter");            // confirms the result
            keys("4", 20), key("x"), keys("2", 3), key("Enter");  // icon 1 at (40, 50)
            key("Enter");                                         // "ja"
            // Two reads a pass on the route screen: up or down, then left, right or Enter.
            key("2"), key("x");      // to slot 1
            key("x"), key("Enter");  // leg 1 to the next port
            key("8"), key("x");      // to the heading row
            key("x"), key("Enter");  // out
            keys("6", 16), key("x"), keys("2", 10), key("Enter");  // icon 7 at (200, 150)
            key("8"), key("Enter");                                // slot 3
            f.t.machine.addWait(1500);
            key("1");  // shipowner 2 bids in box 1
            f.t.machine.addWait(8000);
            key("Enter");  // the ship is knocked down
        }
    }

};

TEST(FleetTurn, OrderContractRouteAndSaleThenTheQuarter) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse, 16 colours" : "keys, 4 colours");
        FleetTurn g(mouse ? DisplayMode::Ega : DisplayMode::Cga, mouse);
        g.playTurn();
        g.run();
        const GameState& s = g.f.game.state;
        const Player& p1 = s.players[1];
        const Player& p2 = s.players[2];
        ASSERT_FALSE(g.income.empty());
        // The Frachtdampfer went to shipowner 2 at the opening bid 6 plus one; the order moved up.
        EXPECT_EQ(p1.shipCount, 3);
        EXPECT_EQ(p1.ships[1].descriptor, "080003");
        EXPECT_EQ(p1.ships[2].descriptor, " 5 00 2");
        EXPECT_EQ(p1.ships[3].descriptor, " 4 00 2");
        EXPECT_EQ(p1.ships[3].ageMonths, -10);  // 16 Mio: ten months; it ages after the statements
        EXPECT_EQ(p1.ships[4].descriptor, "");
        EXPECT_EQ(p2.shipCount, 2);
        EXPECT_EQ(p2.ships[2].descriptor, " 1 00 1");
        EXPECT_EQ(p2.ships[2].ageMonths, 24 + 3);
        EXPECT_DOUBLE_EQ(p2.cash - p2.income[2].dm() + p2.expenses[5].dm(), 30e6 - 7e6);
        // The contract paid its premium with the quarter's freight, and the legs are home again.
        EXPECT_EQ(p1.freightPremium.hundredths, 500);
        EXPECT_GE(p1.income[0].hundredths, 500);
        EXPECT_GT(p1.expenses[0].hundredths, 0);
        for (int n = 1; n <= 2; ++n) EXPECT_EQ(p1.ships[n].route, (std::array<int, 4>{0, 1, 1, 1})) << n;
        // What the statements showed is the quarter's result: the cash after down payment and sale.
        EXPECT_EQ(g.income[6].substr(3, 33), "Frachtgesch\x84" "fte       " + amountText(p1.income[0].value(), 7) + " Mio");
        EXPECT_EQ(g.expenses[7].substr(3, 34),
                  "Transport+Hafengeb\x81hren" + amountText(p1.expenses[0].value(), 7) + " Mio");
        const double cashBefore = 40e6 - 3.2e6 + 7e6;
        EXPECT_DOUBLE_EQ(p1.cash, cashBefore + p1.income[2].dm() - p1.expenses[5].dm());
        EXPECT_EQ(g.income[14].substr(3, 33),
                  "Kontostand            " + amountText(std::floor(p1.cash / 10000) / 100, 7) + " Mio");
    }
}

}  // namespace
}  // namespace sevantik
