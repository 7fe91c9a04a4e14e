// SPDX-License-Identifier: GPL-3.0-or-later
// The notices of the turn start: what a delivery says and charges.
#include <gtest/gtest.h>

#include "app/screens.h"
#include "game_fixture.h"

namespace sevantik {
namespace {

using testing::GameFixture;

// Runs the screens of a turn's start on a prepared game and checks what a delivery shows, what it
// charges and how the ship slots age. runScreen() returns a Transfer with the next screen and its
// argument, and the tests pass that to the next call, from TurnNotices to DeliveryNotice and back
// until MainScreen comes. Keys are queued before the first call.
TEST(Notice, DeliveryTextsAndAmounts) {
    const struct {
        const char* descriptor;
        double cash;
        const char* headline;
        const char* rest;
        double charged;
    } cases[] = {
        {" 6 00 2", 1e6, "Das bestellte Frachtschiff", "Restkosten  15.2 Mio.", 15.2e6},
        {" 5 00 2", 1e6, "Das bestellte Frachtschiff", "Restkosten  14.0 Mio.", 14e6},
        {" 6200 4", -3e6, "Das bestellte Kombi-Schiff", "Restkosten  32.8 Mio.", 32.8e6},
        {" 7 00 3", 0, "Das bestellte Frachtschiff", "Restkosten  19.6 Mio.", 19.6e6},
        {" 1 00 1", 0, "Der bestellte Frachtdampfer", "Restkosten  8.4 Mio.", 8.4e6},
        {" 4 00 5", 0, "Das bestellte Tankschiff", "Restkosten  30.4 Mio.", 30.4e6},
    };
    for (const auto& c : cases) {
        GameFixture f;
        GameState& s = f.game.state;
        s.quarter = 3;
        Player& p = s.players[1];
        p.cash = c.cash;
        p.shipCount = 2;
        p.ships[2].descriptor = c.descriptor;
        // An order has a negative age and the walk adds 3 to it: -2 becomes 1, which makes the
        // ship due.
        p.ships[2].ageMonths = -2;
        // Must come before the screens run, as the texts below are read from this snapshot and not
        // from the screen as it is at the end.
        f.snapshotAtFirstWait();
        f.keys({"Enter"});
        // The walk ages slot 1 and 2; slot 2 is finished and announced, then the walk goes on.
        Transfer next = runScreen(f.game, {ScreenId::TurnNotices, 1});
        EXPECT_EQ(next.to, ScreenId::DeliveryNotice);
        EXPECT_EQ(next.argument, 2);
        next = runScreen(f.game, next);
        EXPECT_EQ(next.to, ScreenId::TurnNotices);
        EXPECT_EQ(runScreen(f.game, next).to, ScreenId::MainScreen);
        // Reads one column more than the headline and expects a blank there, so a longer text
        // fails.
        EXPECT_EQ(f.snapshotText(6, 10, std::string(c.headline).size() + 1), std::string(c.headline) + " ");
        EXPECT_EQ(f.snapshotText(6, 12, 24), "ist vom Stapel gelaufen.");
        EXPECT_EQ(f.snapshotText(6, 14, std::string(c.rest).size()), c.rest);
        // The charge is taken in full even when the cash falls below zero: 1e6 - 15.2e6 leaves
        // -14.2e6.
        EXPECT_DOUBLE_EQ(p.cash, c.cash - c.charged) << c.descriptor;
        EXPECT_EQ(p.ships[2].ageMonths, 1);
        EXPECT_EQ(p.ships[3].ageMonths, 3);  // every slot ages
    }
}

TEST(Notice, DeliveredShipMovesInFrontOfAnOrderAndSoldSlotsStaySilent) {
    GameFixture f;
    GameState& s = f.game.state;
    s.quarter = 2;
    Player& p = s.players[1];
    p.shipCount = 3;
    p.ships[2] = {" 6 00 2", {0, 1, 1, 1}, -1};  // ordered before a bought ship came in behind it
    p.ships[3] = {" 9 00 5", {0, 1, 1, 1}, -5};
    p.ships[4] = {"", {0, 0, 0, 0}, kSoldShipAge};
    // Ages to 1 like a finished ship, yet must not add to the count of notices.
    p.ships[4].ageMonths = -2;  // a freed slot that has aged into the window
    f.keys({"Enter"});
    Transfer next{ScreenId::TurnNotices, 1};
    int notices = 0;
    while (next.to != ScreenId::MainScreen) {
        if (next.to == ScreenId::DeliveryNotice) ++notices;
        next = runScreen(f.game, next);
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(p.ships[2].descriptor, " 6 00 2");
    // -5 + 3 = -2: still an order, so it is neither announced nor charged.
    EXPECT_EQ(p.ships[3].ageMonths, -2);
    EXPECT_DOUBLE_EQ(p.cash, 1e6 - 15.2e6);
}

}  // namespace
}  // namespace sevantik
