// SPDX-License-Identifier: GPL-3.0-or-later
// The world market screen: world prices and the ports' levels, read back from the screen.
#include "markets/world_market.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "language_scope.h"

namespace sevantik {
namespace {

using testing::GameFixture;

// Each test prepares a game through the fixture, arms a snapshot for the screen's first wait,
// scripts a single input and only then runs the screen, since the run uses all three. Afterwards
// the text captured in the snapshot is compared cell by cell with what the prepared state should
// give. The first test covers both display modes with and without a mouse, the second the English
// names.
TEST(WorldMarket, LayoutInBothModesThenTheMainScreen) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        for (bool mouse : {true, false}) {
            GameFixture f(1, mode, mouse);
            GameState& s = f.game.state;
            s.goods[1].worldPrice() = 182;
            s.goods[4].worldPrice() = 4500;
            // The screen shows the level at index 2: port 2 must read 27%, not 40%.
            s.ports[2].priceLevel = {0, 40, 27};
            s.ports[15].priceLevel = {0, 90, 100};
            s.ports[9].priceLevel = {0, 50, 5};
            f.snapshotAtFirstWait();
            if (mouse) {
                f.t.machine.addClick(100, 100);
            } else {
                f.keys({"Enter"});
            }
            EXPECT_EQ(WorldMarketScreen::run(f.game).to, ScreenId::MainScreen);
            EXPECT_TRUE(f.t.machine.scriptDone());
            EXPECT_FALSE(f.t.machine.mouseCursorVisible());
            // Ports 2 to 8 fill the left column from row 16, ports 9 to 15 the right one. Mombasa,
            // port 9, has its name at column 22, eight wide, and three letters for the goods, so
            // its level starts at 22 + 8 + 3 = 33. The bytes \x94 and \x84 are code page 437
            // umlauts.
            const struct {
                int column, row;
                std::string text;
            } cells[] = {
                {4, 1, "Reeder Reeder1"},
                {22, 1, " Preislage"},
                {12, 3, "Weltmarktpreise:"},
                {4, 6, "Weizen: 182 "},
                {23, 6, "Erd\x94l : 4500"},
                {23, 8, "Reis  : "},
                {2, 14, "Preise und Warenangebot in den H\x84" "fen:"},
                {4, 16, "New York Wei 27%"},
                {22, 22, "Peking  Rei 100%"},
                {22, 16, "Mombasa "},
                {33, 16, " 5% "},
            };
            for (const auto& c : cells) EXPECT_EQ(f.snapshotText(c.column, c.row, c.text.size()), c.text) << c.text;
            // Hamburg sells nothing and is not listed.
            for (const auto& row : f.snapshot) EXPECT_EQ(row.find("Hamburg"), std::string::npos);
        }
    }
}

TEST(WorldMarket, PortsAndGoodsUnderTheirEnglishNames) {
    testing::LanguageScope english("en");
    GameFixture f;
    f.game.state.ports[8].priceLevel = {0, 40, 96};
    f.snapshotAtFirstWait();
    f.keys({"Enter"});
    WorldMarketScreen::run(f.game);
    const struct {
        int column, row;
        std::string text;
    } cells[] = {
        {4, 1, "Shipowner Reeder1  Prices"},
        {4, 6, "Wheat :"},
        {23, 6, "Oil   :"},
        {4, 22, "Capetown Wht 96%"},
        {22, 17, "Bahrain Oil"},
        {22, 18, "Bombay  Tea"},
        {22, 19, "CalcuttaTea"},
    };
    for (const auto& c : cells) EXPECT_EQ(f.snapshotText(c.column, c.row, c.text.size()), c.text) << c.text;
    // Translation happens on display only; the state keeps the German name.
    EXPECT_EQ(f.game.state.ports[8].name, "Kapstadt");
}

}  // namespace
}  // namespace sevantik
