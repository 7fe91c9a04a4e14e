// SPDX-License-Identifier: GPL-3.0-or-later
// The shipyard: prices, the order's refusals and the screens played by mouse and keys.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/screens.h"
#include "fleet/shipyard.h"
#include "game/main_screen.h"
#include "game_fixture.h"
#include "language_scope.h"

namespace sevantik {
namespace {

using testing::GameFixture;

TEST(Shipyard, PricesBuildTimesAndDescriptors) {
    const GameState state = GameFixture().game.state;
    const struct {
        int type, cargo, cabins;
        double price;
        int months;
        const char* descriptor;
    } cases[] = {
        {1, 1000, 0, 10.5, 8, " 1 00 1"},   {1, 3000, 0, 13.5, 9, " 3 00 1"},
        {2, 5000, 0, 17.5, 11, " 5 00 2"},  // 17.5 / 2.5 is exactly 7
        {3, 7000, 0, 24.5, 13, " 7 00 3"},  {4, 6000, 250, 42.2, 20, " 6250 4"},  // 42.25 cut
        {4, 7000, 350, 46.2, 22, " 7350 4"}, {6, 0, 300, 58.5, 27, " 0300 6"},
        {6, 0, 350, 59.7, 27, " 0350 6"},   {6, 0, 800, 71, 32, " 0800 6"},
        {5, 9000, 0, 45.5, 22, " 9 00 5"},
    };
    for (const auto& c : cases) {
        const double price = shipPrice(state, c.type, c.cabins, c.cargo);
        EXPECT_DOUBLE_EQ(price, c.price) << c.type << " " << c.cargo << " " << c.cabins;
        EXPECT_EQ(buildMonths(static_cast<int>(price * 10 + 0.5)), c.months) << c.price;
        const std::string d = orderedShipDescriptor(c.cargo, c.cabins, c.type);
        EXPECT_EQ(d, c.descriptor);
        EXPECT_EQ(Ship::parseDescriptor(d), (ShipParticulars{c.cargo, c.cabins, c.type})) << d;
    }
}

TEST(Shipyard, RefusalsComeInTheirOrderAndEqualityPasses) {
    using R = Shipyard::Refusal;
    constexpr int kPrice = 245;  // 24.5 Mio: 4.9 Mio down, 24.5 Mio of credit
    const struct {
        const char* what;
        int ships;
        int pendingSlot;  // 0 for none; below 0 slot 4 is a freed slot of that age
        double cash;
        double shares;  // of company 2 at 50 DM
        R expected;
    } cases[] = {
        {"all well", 1, 0, 24.5e6, 0, R::None},
        {"cash just the down payment, shares the rest", 1, 0, 4.9e6, 392000, R::None},
        {"assets one DM short", 1, 0, 4.9e6, 391999.98, R::Credit},
        {"cash one DM short", 1, 0, 4.9e6 - 1, 400000, R::DownPayment},
        {"pending in slot 4 before the berth", 4, 4, 0, 0, R::PendingOrder},
        {"pending in slot 5 is not looked at", 5, 5, 30e6, 0, R::Berth},
        {"five ships and no money", 5, 0, 0, 0, R::Credit},
        {"a sold ship's slot is no order", 3, 0, 30e6, 0, R::None},
        {"a freed slot whose mark has risen into the window", 3, -38, 30e6, 0, R::None},
    };
    for (const auto& c : cases) {
        GameFixture f(2);
        GameState& s = f.game.state;
        Player& p = s.players[1];
        p.shipCount = c.ships;
        for (int n = 2; n <= c.ships; ++n) p.ships[n] = p.ships[1];
        if (c.pendingSlot > 0) p.ships[c.pendingSlot].ageMonths = -4;
        p.ships[4].ageMonths = c.pendingSlot == 4 ? -4 : kSoldShipAge;
        if (c.ships >= 4 && c.pendingSlot != 4) p.ships[4].ageMonths = 0;
        if (c.pendingSlot < 0) p.ships[4] = {"", {0, 0, 0, 0}, c.pendingSlot};  // sold long ago
        p.cash = c.cash;
        p.sharesHeld = {};
        p.sharesHeld[2] = c.shares;
        s.players[2].sharePrice[3] = 50;
        EXPECT_EQ(orderRefusal(s, 1, kPrice), c.expected) << c.what;
    }
}

TEST(Shipyard, TypeBandsOnThePicturesSheet) {
    const struct {
        double x, y;
        int type;
    } cases[] = {{100, 16.9, 0}, {81.9, 19, 5}, {82, 19, -1},  {236, 29, 2},  {50, 80, 3},  {300, 90.9, 4},
                 {10, 139, 6},   {236, 150, 1}, {10, 151, -1}, {10, 18, -1},  {160, 85, -1}, {10, 100, -1}};
    for (const auto& c : cases) EXPECT_EQ(Shipyard::typeAt(c.x, c.y), c.type) << c.x << "," << c.y;
}

/// Icon 3 from the main screen on, run through the transfer table until the main screen comes back.
struct ShipyardVisit : GameFixture {
    using GameFixture::GameFixture;
    Transfer enter() {
        // The main screen draws the icons and hands over; then the shipyard runs.
        Transfer next = runScreen(game, {ScreenId::MainScreen});
        while (next.to == ScreenId::Shipyard) next = runScreen(game, next);
        return next;
    }
    void clickIcon3() { t.machine.addClick(190, 50); }
    /// A click on the sheet, and a look at the screen it leads to.
    void clickAt(int x, int y) {
        t.machine.addClick(x, y);
        t.machine.addWait(200);
        mouseY = y;
    }
    /// Steps the menu marker by `items` (up when negative), one poll a move, then clicks where the pointer stands.
    void menu(int items) {
        for (int i = 0; i < std::abs(items); ++i) {
            mouseY += items < 0 ? -1 : 1;
            t.machine.addMove(40, mouseY);
            t.machine.addWait(200);
        }
        t.machine.addClick(40, mouseY);
        t.machine.addWait(400);
    }
    int mouseY = 0;
};

TEST(Shipyard, OrderByMouseInBothModes) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        ShipyardVisit f(1, mode);
        Player& p = f.game.state.players[1];
        p.cash = 30e6;
        f.clickIcon3();
        f.clickAt(160, 85);  // between the images: a miss, silent
        f.clickAt(40, 85);   // the large cargo ship
        // The marker starts at the last item; each poll with a move steps once.
        f.menu(-5);  // item 1: 8000 tonnes
        f.menu(4);   // item 5: order
        f.snapshotWhenShown(10, 9, "Das Schiff wird in");
        f.t.machine.addClick(160, 100);  // confirms the result
        EXPECT_EQ(f.enter().to, ScreenId::MainScreen);
        ASSERT_FALSE(f.snapshot.empty());
        EXPECT_EQ(f.snapshotText(9, 10, 24), " 14 Monaten fertig-     ");  // 26 Mio
        EXPECT_EQ(f.snapshotText(9, 14, 19), " 5.2 Millionen DM. ");
        EXPECT_EQ(f.snapshotText(1, 1, 28), "  Ihr Kontostand:  24.8Mio  ");
        EXPECT_EQ(p.shipCount, 2);
        EXPECT_EQ(p.ships[2].descriptor, " 8 00 3");
        EXPECT_EQ(p.ships[2].ageMonths, -14);
        EXPECT_EQ(p.ships[2].route, (std::array<int, 4>{0, 1, 1, 1}));
        EXPECT_DOUBLE_EQ(p.cash, 30e6 - 5.2e6);
        EXPECT_TRUE(f.game.state.shipOrderedThisTurn);
        EXPECT_TRUE(f.t.machine.scriptDone());
        // A second visit in the turn only flashes the sheet.
        f.clickIcon3();
        EXPECT_EQ(f.enter().to, ScreenId::MainScreen);
        EXPECT_EQ(p.shipCount, 2);
    }
}

TEST(Shipyard, ConfigurationByKeysAndItsLimits) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        ShipyardVisit f(1, mode, false);
        // The keyboard pointer from (160, 100) to icon 3 at (190, 50), then to type 1 at (240, 140).
        f.keys({"6", "6", "6", "x", "8", "8", "8", "8", "8", "Enter"});
        f.keys({"6", "6", "6", "6", "6", "x", "2", "2", "2", "2", "2", "2", "2", "2", "2", "Enter"});
        f.snapshotWhenShown(1, 19, "Laderaum");
        // Five keys up reach item 1 (the first key counts); more cargo twice, then up past
        // the top, where the marker stays, and a third time, which changes nothing.
        for (int i = 0; i < 5; ++i) f.keys({"8"});
        f.keys({"Enter", "Enter", "8", "8", "Enter"});
        f.keys({"2", "2", "Enter"});  // more cabins: the maximum is 0
        f.keys({"2", "2", "2", "2", "Enter"});  // down past the bottom to "zum Hauptmenue"
        EXPECT_EQ(f.enter().to, ScreenId::MainScreen);
        ASSERT_FALSE(f.snapshot.empty());
        EXPECT_EQ(f.snapshotText(17, 17, 13), "Frachtdampfer");
        EXPECT_EQ(f.snapshotText(11, 9, 17), "\xafzum Hauptmenue  ");
        EXPECT_EQ(f.snapshotText(30, 4, 8), "max 3000");
        EXPECT_EQ(f.snapshotText(30, 7, 8), "min    0");
        EXPECT_EQ(f.snapshotText(1, 21, 15), "Preis(Mio):10.5");
        // After the script the configuration screen still stands as left.
        EXPECT_EQ(f.t.text(1, 19, 15), "Laderaum  :3000");
        EXPECT_EQ(f.t.text(1, 20, 15), "Kabinen   :   0");
        EXPECT_EQ(f.t.text(1, 21, 15), "Preis(Mio):13.5");
        EXPECT_EQ(f.t.text(11, 9, 2), "\xafz");
        for (int row = 4; row <= 8; ++row) EXPECT_EQ(f.t.text(11, row, 1), " ") << row;
        EXPECT_EQ(f.game.state.players[1].shipCount, 1);
    }
}

TEST(Shipyard, HeldButtonRepeatsAtAFollowablePace) {
    ShipyardVisit f(1);
    f.clickIcon3();
    f.clickAt(20, 145);  // the passenger ship, 300 to 800 cabins
    f.t.machine.addWait(200);
    // To "mehr Kabinen", item 3: up three steps.
    for (int i = 0; i < 3; ++i) {
        f.t.machine.addMove(20, 144 - i);
        f.t.machine.addWait(200);
    }
    f.t.machine.addPress();
    f.t.machine.addWait(1000);
    f.t.machine.addRelease();
    f.t.machine.addWait(500);
    // Down to item 6 and out; the button is let go of before the main screen reads it.
    for (int i = 0; i < 3; ++i) {
        f.t.machine.addMove(20, 143 + i);
        f.t.machine.addWait(200);
    }
    f.t.machine.addPress();
    f.t.machine.addWait(500);
    EXPECT_THROW(f.enter(), ScriptFinished);
    const int cabins = std::stoi(f.t.text(12, 20, 4));
    // A second held down gives a few steps of 50, not dozens.
    EXPECT_GE(cabins, 450);
    EXPECT_LE(cabins, 550);
    EXPECT_EQ(f.t.text(11, 9, 2), "\xafz");
}

TEST(Shipyard, RefusalScreens) {
    const struct {
        int ships, pendingSlot;
        double cash;
        int row, column;
        const char* text;
    } cases[] = {
        {2, 2, 30e6, 10, 7, "Neue Auftr\x84ge werden erst"},
        {1, 0, 0, 11, 3, "kann Ihnen die n\x94tige Kreditsumme"},
        {5, 0, 30e6, 12, 9, "ihrer Flotte frei."},
    };
    for (const auto& c : cases) {
        ShipyardVisit f(1);
        Player& p = f.game.state.players[1];
        p.shipCount = c.ships;
        for (int n = 2; n <= c.ships; ++n) p.ships[n] = p.ships[1];
        if (c.pendingSlot) p.ships[c.pendingSlot].ageMonths = -3;
        p.cash = c.cash;
        f.clickIcon3();
        f.clickAt(250, 145);  // the cheapest ship
        f.menu(-1);          // item 5
        EXPECT_THROW(f.enter(), ScriptFinished);
        EXPECT_EQ(f.t.text(c.column, c.row, std::string(c.text).size()), c.text);
        EXPECT_EQ(p.shipCount, c.ships);
        EXPECT_FALSE(f.game.state.shipOrderedThisTurn);
        EXPECT_DOUBLE_EQ(p.cash, c.cash);
    }
}

TEST(ShipyardInEnglish, TheConfigurationTheOrderAndTwoRefusals) {
    testing::LanguageScope english("en");
    {
        ShipyardVisit f(1);
        f.clickIcon3();
        f.clickAt(40, 85);  // the large cargo ship
        f.menu(0);          // the marker starts at the way back
        EXPECT_EQ(f.enter().to, ScreenId::MainScreen);
        EXPECT_EQ(f.t.text(10, 1, 20), "Shipowner   Reeder1 ");
        EXPECT_EQ(f.t.text(10, 2, 17), "Cash        1 Mio");
        const char* const items[] = {"Bigger hold     ", "Smaller hold    ", "More cabins     ",
                                     "Fewer cabins    ", "Buy ship        "};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(f.t.text(11, 4 + i, 18), std::string(" ") + items[i] + " ") << i;
        EXPECT_EQ(f.t.text(11, 9, 17), "\xafMain menu       ");
        EXPECT_EQ(f.t.text(30, 4, 8), "max 9000");
        EXPECT_EQ(f.t.text(1, 19, 15), "Hold      :7000");
        EXPECT_EQ(f.t.text(1, 20, 15), "Cabins    :   0");
        EXPECT_EQ(f.t.text(1, 21, 15), "Price(Mio):24.5");
    }
    {
        ShipyardVisit f(1);
        f.game.state.players[1].cash = 30e6;
        f.clickIcon3();
        f.clickAt(40, 85);
        f.menu(-1);  // item 5: buy
        f.snapshotWhenShown(10, 9, "The ship will be ready");
        f.t.machine.addClick(160, 100);
        EXPECT_EQ(f.enter().to, ScreenId::MainScreen);
        ASSERT_FALSE(f.snapshot.empty());
        EXPECT_EQ(f.snapshotText(9, 10, 24), " in 13 months.          ");  // 24.5 Mio
        EXPECT_EQ(f.snapshotText(9, 11, 24), std::string(24, ' '));
        EXPECT_EQ(f.snapshotText(9, 13, 24), " The down payment is    ");
        EXPECT_EQ(f.snapshotText(9, 14, 24), " DM 4.9 million.        ");
        EXPECT_EQ(f.snapshotText(1, 1, 28), "  Your cash: 25.1 Mio       ");  // one blank before the figure
    }
    {
        ShipyardVisit f(1);
        f.game.state.players[1].cash = 0;
        f.clickIcon3();
        f.clickAt(250, 145);  // the cheapest ship
        f.menu(-1);
        EXPECT_THROW(f.enter(), ScriptFinished);
        EXPECT_EQ(f.t.text(3, 10, 35), "Given your present finances, the   ");
        EXPECT_EQ(f.t.text(3, 11, 35), "credit you need cannot be granted. ");
        EXPECT_EQ(f.t.text(3, 12, 35), std::string(35, ' '));
    }
    {
        ShipyardVisit f(1);
        Player& p = f.game.state.players[1];
        p.cash = 30e6;
        p.shipCount = 5;
        for (int n = 2; n <= 5; ++n) p.ships[n] = p.ships[1];
        f.clickIcon3();
        f.clickAt(40, 85);
        f.menu(-1);
        EXPECT_THROW(f.enter(), ScriptFinished);
        EXPECT_EQ(f.t.text(9, 9, 26), "There is no free berth in ");
        EXPECT_EQ(f.t.text(9, 10, 26), "the port for another ship ");
        EXPECT_EQ(f.t.text(9, 11, 26), "of your fleet.            ");
        EXPECT_EQ(f.t.text(9, 12, 26), std::string(26, ' '));
    }
}

}  // namespace
}  // namespace sevantik
