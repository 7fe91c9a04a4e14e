// SPDX-License-Identifier: GPL-3.0-or-later
// The goods market: the layout, the marker, and sales played by keys and by mouse.
#include "markets/goods_market.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens.h"
#include "game/quarter_processor.h"
#include "game_fixture.h"
#include "language_scope.h"

namespace sevantik {
namespace {

using testing::GameFixture;

constexpr int kCoffee = 2;
const std::string kBlankEntryRow(24, ' ');

/// The main screen, icon 5, then the market until it hands back.
struct MarketVisit : GameFixture {
    MarketVisit(DisplayMode mode = DisplayMode::Ega, bool mouse = true) : GameFixture(1, mode, mouse) {
        player().cash = 1500000;
        // The keyboard pointer from (160, 100) to (50, 140), or a click there.
        if (mouse) {
            t.machine.addClick(50, 140);
        } else {
            for (int i = 0; i < 11; ++i) keys({"4"});
            keys({"x", "2", "2", "2", "2", "Enter"});
        }
    }
    Player& player() { return game.state.players[1]; }
    int price(int good) const { return game.state.goods[static_cast<std::size_t>(good)].worldPrice(); }
    /// Runs the main screen up to the hand-over, then the market.
    Transfer enter() {
        const Transfer next = runScreen(game, {ScreenId::MainScreen});
        EXPECT_EQ(next.to, ScreenId::GoodsMarket);
        tonesBefore = t.machine.tones().size();
        return runScreen(game, next);
    }
    /// The market left waiting for input when the script has run out.
    void enterUntilIdle() { EXPECT_THROW(enter(), ScriptFinished); }
    /// The line 1..7 the marker stands on, 0 for none.
    int markerLine() const {
        for (int line = 1; line <= 7; ++line)
            if (t.text(10, line + 5, 1) == "\xaf") return line;
        return 0;
    }
    /// The market is shown again as on entry, no quantity being asked for.
    void expectRebuilt() const {
        EXPECT_EQ(t.text(7, 15, 24), kBlankEntryRow);
        EXPECT_EQ(markerLine(), 7);
        EXPECT_EQ(t.text(11, 1, 10), "G\x81termarkt");
    }
    std::size_t tonesBefore = 0;
};

TEST(GoodsMarket, LayoutInBothModes) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        MarketVisit f(mode);
        f.player().goodsStock[kCoffee] = 300;
        f.player().goodsStock[5] = 1234567;
        f.enterUntilIdle();
        const struct {
            int column, row;
            std::string text;
        } cells[] = {
            {11, 1, "G\x81termarkt"},
            {11, 2, "Reeder           Reeder1"},
            {11, 3, "Sevantik         Firma1"},
            {11, 4, "Verm\x94gen          1.5 Mio "},
            {10, 6, " Weizenverkauf   [USA]"},
            {10, 7, " Kaffeeverkauf   [Brasilien]"},
            {10, 8, " Kakaoverkauf    [Ghana]"},
            {10, 9, " Erd\x94lverkauf    [Pers.Golf]"},
            {10, 10, " Teeverkauf      [Indien]"},
            {10, 11, " Reisverkauf     [China]"},
            {10, 12, "\xafzum Hauptmenue "},
            {1, 16, " WARE   2/87  3/87  4/87  1/88  TONNEN  "},
            {1, 18, " Weizen   --    --    --   239      --  "},
            {1, 19, " Kaffee   --    --    --   852     300  "},
            {1, 20, " Kakao    --    --    --   573      --  "},
            {1, 21, " Erd\x94l    --    --    --  2959      --  "},
            {1, 22, " Tee      --    --    --  1112 1234567  "},
            {1, 23, " Reis     --    --    --   382      --  "},
            {7, 15, kBlankEntryRow},
        };
        for (const auto& c : cells) EXPECT_EQ(f.t.text(c.column, c.row, c.text.size()), c.text) << c.row;
    }
}

TEST(GoodsMarket, OlderPriceColumnsFillQuarterByQuarter) {
    // Weizen's row after 0..3 processed quarters; each moves the prices one column left.
    const char* rows[] = {
        "Weizen   --    --    --   239",
        "Weizen   --    --   239   215",
        "Weizen   --   239   215   193",
        "Weizen  239   215   193   173",
    };
    const char* headings[] = {"2/87  3/87  4/87  1/88", "3/87  4/87  1/88  2/88", "4/87  1/88  2/88  3/88",
                              "1/88  2/88  3/88  4/88"};
    for (int quarters = 0; quarters <= 3; ++quarters) {
        MarketVisit f;
        ScriptedRandom lowest(std::vector<double>(100, 0));  // every price falls by a tenth
        for (int q = 1; q <= quarters; ++q) {
            f.game.state.quarter = q + 1;
            updateWorldMarket(f.game.state, lowest);
        }
        f.enterUntilIdle();
        EXPECT_EQ(f.t.text(2, 18, 29), rows[quarters]);
        EXPECT_EQ(f.t.text(9, 16, 22), headings[quarters]);
    }
}

TEST(GoodsMarket, SalesByKeys) {
    const struct {
        const char* what;
        double stock;
        double cash;
        const char* typed;
        double sold;
        const char* stockCells;  // columns 32..38 of the coffee row afterwards
        const char* cashText;    // from column 28 of row 4 afterwards
    } cases[] = {
        // Kaffee at 852 DM a tonne; the stock column rounds 298.5 up.
        {"more than the stock", 300, 1500000, "500\r", 300, "     --", " 1.75 Mio "},
        {"all of it", 300, 1500000, "300\r", 300, "     --", " 1.75 Mio "},
        {"part of it", 300, 1500000, "100\r", 100, "    200", " 1.58 Mio "},
        {"six digits end the entry", 200000, 1500000, "123456", 123456, "  76544", " 106.68 Mio "},
        {"a fraction is kept", 300, 1500000, "1.5\r", 1.5, "    299", " 1.5 Mio "},
        {"an empty entry", 300, 1500000, "\r", 0, "    300", " 1.5 Mio "},
        {"letters only", 300, 1500000, "abc\r", 0, "    300", " 1.5 Mio "},
        {"zero", 300, 1500000, "0\r", 0, "    300", " 1.5 Mio "},
        {"a negative quantity", 300, 1500000, "-20\r", 0, "    300", " 1.5 Mio "},
        {"a negative quantity without stock or cash", 0, 0, "-5\r", 0, "     --", " 0 Mio "},
        {"nothing in stock", 0, 1500000, "50\r", 0, "     --", " 1.5 Mio "},
    };
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        for (const auto& c : cases) {
            MarketVisit f(mode, false);
            f.player().goodsStock[kCoffee] = c.stock;
            f.player().cash = c.cash;
            const double cashAfter = c.cash + c.sold * f.price(kCoffee);
            f.keys({"8", "8", "8", "8", "8", "Enter"});  // line 7 up to Kaffee
            f.snapshotWhenShown(7, 15, "Menge in Tonnen : ");
            f.t.machine.addKeys(c.typed);
            f.enterUntilIdle();
            ASSERT_FALSE(f.snapshot.empty()) << c.what;
            EXPECT_EQ(f.snapshotText(7, 15, 24), "Menge in Tonnen : \xdb-----") << c.what;
            EXPECT_EQ(f.snapshotText(10, 7, 2), "\xafK") << c.what;
            EXPECT_DOUBLE_EQ(f.player().goodsStock[kCoffee], c.stock - c.sold) << c.what;
            EXPECT_DOUBLE_EQ(f.player().cash, cashAfter) << c.what;
            EXPECT_GE(f.player().cash, 0) << c.what;
            f.expectRebuilt();
            EXPECT_EQ(f.t.text(32, 19, 7), c.stockCells) << c.what;
            EXPECT_EQ(f.t.text(28, 4, std::string(c.cashText).size()), c.cashText) << c.what;
            EXPECT_EQ(f.t.machine.tones().size(), f.tonesBefore) << c.what;  // a sale is silent
        }
    }
}

// In English the label is shorter; the dashes and the cursor must still
// stand where the entry reads, and the goods keep their German names in the state.
TEST(GoodsMarket, ASaleInEnglish) {
    testing::LanguageScope english("en");
    MarketVisit f(DisplayMode::Ega, false);
    f.player().goodsStock[kCoffee] = 300;
    f.keys({"8", "8", "8", "8", "8", "Enter"});  // line 7 up to coffee
    f.snapshotWhenShown(8, 15, "Tonnes to sell : ");
    f.t.machine.addKeys("100\r");
    f.enterUntilIdle();
    ASSERT_FALSE(f.snapshot.empty());
    EXPECT_EQ(f.snapshotText(7, 15, 24), " Tonnes to sell : \xdb-----");
    EXPECT_EQ(f.snapshotText(10, 7, 25), "\xafSell coffee     [Brazil]");
    EXPECT_EQ(f.snapshotText(10, 12, 11), " Main menu ");
    // The quarters as English reads them, each ending over its column's last digit.
    EXPECT_EQ(f.snapshotText(1, 16, 40), " GOODS Q2/87 Q3/87 Q4/87 Q1/88  TONNES  ");
    EXPECT_EQ(f.snapshotText(1, 19, 40), " Coffee   --    --    --   852     300  ");
    EXPECT_EQ(f.snapshotText(1, 21, 9), " Oil     ");
    EXPECT_DOUBLE_EQ(f.player().goodsStock[kCoffee], 200);
    EXPECT_EQ(f.game.state.goods[kCoffee].name, "Kaffee");
    EXPECT_EQ(f.t.text(11, 1, 12), "Goods market");
}

TEST(GoodsMarket, TheRuleAlone) {
    const struct {
        double stock, cash, quantity;
        bool sold;
        double stockAfter, cashAfter;
    } cases[] = {
        {300, 0, 500, true, 0, 300 * 852.0},
        {300, 10, 1.5, true, 298.5, 10 + 1.5 * 852},
        {300, 10, -1e9, false, 300, 10},
        {0, 0, -1, false, 0, 0},
        {0, 0, 1, false, 0, 0},
        {300, 10, 0, false, 300, 10},
    };
    for (const auto& c : cases) {
        GameState state = GameFixture().game.state;
        Player& p = state.players[1];
        p.goodsStock[kCoffee] = c.stock;
        p.cash = c.cash;
        EXPECT_EQ(sellGoods(state, 1, kCoffee, c.quantity), c.sold) << c.quantity;
        EXPECT_DOUBLE_EQ(p.goodsStock[kCoffee], c.stockAfter) << c.quantity;
        EXPECT_DOUBLE_EQ(p.cash, c.cashAfter) << c.quantity;
    }
}

TEST(GoodsMarket, MarkerStopsAtTheFirstLineByKeys) {
    MarketVisit f(DisplayMode::Cga, false);
    f.player().goodsStock[1] = 50;
    std::vector<int> lines;
    f.t.machine.setIdleHook([&] {
        if (f.t.text(11, 1, 10) == "G\x81termarkt") lines.push_back(f.markerLine());
    });
    for (int i = 0; i < 7; ++i) f.keys({"8"});
    f.keys({"Enter"});
    f.t.machine.addKeys("10\r");
    f.enterUntilIdle();
    // One line a key; the seventh keeps line 1, whose good is then sold.
    // The marker stays on line 1 through the three keys of the entry.
    EXPECT_EQ(lines, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 7}));
    EXPECT_DOUBLE_EQ(f.player().goodsStock[1], 40);
    EXPECT_DOUBLE_EQ(f.player().cash, 1500000 + 10 * f.price(1));
}

TEST(GoodsMarket, ConfirmingAtOnceLeavesWithTheClick) {
    for (bool mouse : {true, false}) {
        MarketVisit f(DisplayMode::Ega, mouse);
        f.player().goodsStock[kCoffee] = 300;
        if (mouse) {
            f.t.machine.addClick(50, 140);
        } else {
            f.keys({"Enter"});
        }
        EXPECT_EQ(f.enter().to, ScreenId::MainScreen) << mouse;
        EXPECT_TRUE(f.t.machine.scriptDone());
        const auto& tones = f.t.machine.tones();
        ASSERT_EQ(tones.size(), f.tonesBefore + 1) << mouse;
        EXPECT_EQ(tones.back().hertz, 2000);
        EXPECT_EQ(tones.back().ticks, 5);
        EXPECT_DOUBLE_EQ(f.player().goodsStock[kCoffee], 300);
        EXPECT_DOUBLE_EQ(f.player().cash, 1500000);
    }
}

TEST(GoodsMarket, SaleByMouseInBothModes) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        MarketVisit f(mode);
        f.player().goodsStock[kCoffee] = 300;
        // However far the mouse moves, one pass moves the marker one line.
        for (int y : {139, 120, 110, 109, 100}) f.t.machine.addMove(50, y);
        f.snapshotWhenShown(7, 15, "Menge in Tonnen : ");
        f.t.machine.addClick(50, 100);  // where the mouse stands: the marker stays on Kaffee
        f.t.machine.addKeys("100\r");
        f.t.machine.addClick(50, 100);  // the marker is back on "zum Hauptmenue"
        EXPECT_EQ(f.enter().to, ScreenId::MainScreen);
        ASSERT_FALSE(f.snapshot.empty());
        EXPECT_EQ(f.snapshotText(10, 7, 2), "\xafK");
        EXPECT_DOUBLE_EQ(f.player().goodsStock[kCoffee], 200);
        EXPECT_DOUBLE_EQ(f.player().cash, 1500000 + 100 * f.price(kCoffee));
        EXPECT_EQ(f.t.machine.tones().size(), f.tonesBefore + 1);
        // The press that left the market is not taken by the main screen as its own.
        EXPECT_THROW(runScreen(f.game, {ScreenId::MainScreen}), ScriptFinished);
    }
}

TEST(GoodsMarket, AHeldButtonIsTakenOnce) {
    MarketVisit f;
    f.player().goodsStock[kCoffee] = 300;
    for (int y : {139, 138, 137, 136, 135}) f.t.machine.addMove(50, y);
    // Held while the quantity is typed: the rebuilt menu must not take it as a second choice.
    f.t.machine.addPress();
    f.t.machine.addKeys("100\r");
    f.t.machine.addWait(500);
    f.t.machine.addRelease();
    f.t.machine.addWait(200);
    // Held on leaving: the main screen must not take it as a pick.
    f.t.machine.addPress();
    f.t.machine.addWait(500);
    f.t.machine.addRelease();
    EXPECT_EQ(f.enter().to, ScreenId::MainScreen);
    EXPECT_DOUBLE_EQ(f.player().goodsStock[kCoffee], 200);
    const std::size_t tones = f.t.machine.tones().size();
    EXPECT_EQ(tones, f.tonesBefore + 1);
    EXPECT_THROW(runScreen(f.game, {ScreenId::MainScreen}), ScriptFinished);
    EXPECT_EQ(f.t.machine.tones().size(), tones);
}

TEST(GoodsMarket, AClickThatMovesTakesAndShowsTheNextLine) {
    MarketVisit f;
    f.player().goodsStock[3] = 100;
    f.t.machine.addMove(50, 130);  // line 6
    f.t.machine.addMove(50, 120);  // line 5
    f.t.machine.addMove(50, 110);  // line 4
    f.snapshotWhenShown(7, 15, "Menge in Tonnen : ");
    f.t.machine.addClick(50, 100);  // moves once more: line 3, Kakao
    f.t.machine.addKeys("100\r");
    f.enterUntilIdle();
    ASSERT_FALSE(f.snapshot.empty());
    EXPECT_EQ(f.snapshotText(10, 8, 2), "\xafK");
    EXPECT_EQ(f.snapshotText(10, 9, 1), " ");
    EXPECT_DOUBLE_EQ(f.player().goodsStock[3], 0);
}

}  // namespace
}  // namespace sevantik
