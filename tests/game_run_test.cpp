// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games on the headless machine, played by a bot that reads the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/screens.h"
#include "computer/computer_shipowner.h"
#include "game_bot.h"
#include "whole_game.h"

namespace sevantik {
namespace {

using testing::GameBot;

using testing::WholeGame;

// Plays whole games from the start-up questions on, with the bot answering each wait from what it
// reads on the screen, then compares the bot's counts with the state left behind. The bot's
// choices and its stop condition are set before play(), because the bot reads them while the game
// runs. It asks done() before it sorts a screen, so the screen that stops a game is neither
// answered nor counted. The stop texts are matched in German as they stand.
TEST(WholeGame, OnePlayerByKeysThroughSeveralQuarters) {
    for (bool ega : {false, true}) {
        WholeGame g(false);
        g.bot.ega = ega;
        g.bot.done = [&] { return g.bot.shows("Reederquartal 2/89"); };
        g.play();
        const GameState& s = g.game.state;
        EXPECT_EQ(g.game.screen().mode(), ega ? DisplayMode::Ega : DisplayMode::Cga);
        EXPECT_EQ(s.playerCount, 1);
        EXPECT_EQ(s.players[1].ownerName, "Anna");
        EXPECT_EQ(s.players[2].ownerName, "Dr.Watson");
        EXPECT_EQ(s.players[5].companyName, "Stahlbau AG ");
        EXPECT_EQ(g.bot.quarterNotices, 5);  // 1/88 .. 1/89
        // Ausgaben and Einnahmen count as a screen each, so the four quarters after the first give
        // 4 * 2 = 8.
        EXPECT_EQ(g.bot.statements, 8);      // none in the first quarter
        EXPECT_EQ(g.bot.foundings, 1);
        EXPECT_EQ(g.bot.mainScreens, 5);
        EXPECT_EQ(s.quarterLabels[4], "2/89");
        EXPECT_EQ(s.historyLabels[5], "1/89");
        EXPECT_LT(s.players[1].cash, 1000000);  // a ship in port only costs
        EXPECT_EQ(s.gameOver, 0);
    }
}

TEST(WholeGame, TwoPlayersByMouse) {
    for (bool ega : {false, true}) {
        WholeGame g(true);
        g.bot.ega = ega;
        g.bot.players = {{"Anna", "Reederei"}, {"Bert", "Linie"}};
        g.bot.done = [&] { return g.bot.shows("Reederquartal 4/88"); };
        g.play();
        const GameState& s = g.game.state;
        EXPECT_EQ(s.playerCount, 2);
        EXPECT_EQ(s.players[2].ownerName, "Bert");
        // Slot 3 is the first without a person and keeps its default name.
        EXPECT_EQ(s.players[3].ownerName, "Dr.Jekyll");
        EXPECT_EQ(g.bot.quarterNotices, 6);  // two shipowners in 1/88, 2/88, 3/88
        EXPECT_EQ(g.bot.foundings, 2);
        EXPECT_EQ(g.bot.mainScreens, 6);
        EXPECT_EQ(g.game.input().state.mousePresent, -1);
    }
}

TEST(WholeGame, ComputerShipownersTakeTheirTurnsAfterTheHuman) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "confirmed by clicks" : "confirmed by Enter");
        WholeGame g(mouse);
        g.bot.ega = mouse;
        g.bot.computers = 2;
        g.bot.strength = mouse ? 3 : 1;
        g.bot.done = [&] { return g.bot.shows("Reederquartal 3/88"); };
        // The order of the turns as a string: A for the human's main screen, the slot number for a
        // computer's summary, a bar for the quarter's processing.
        std::string turns;
        g.play([&](ScreenId id) {
            if (id == ScreenId::MainScreen) turns += "A";
            if (id == ScreenId::ComputerSummary) turns += std::to_string(g.game.state.currentPlayer);
            if (id == ScreenId::QuarterProcessing) turns += "|";
        });
        const GameState& s = g.game.state;
        EXPECT_EQ(turns, "A23|A23|");        // up to the notice of 3/88
        EXPECT_EQ(g.bot.summaries, 4);       // each waited for its confirmation
        EXPECT_EQ(g.bot.quarterNotices, 2);  // the human's alone
        EXPECT_EQ(s.playerCount, 1);
        EXPECT_EQ(s.computerCount, 2);
        for (int slot : {2, 3}) {
            EXPECT_EQ(s.computerStrength[static_cast<std::size_t>(slot)], g.bot.strength);
            const auto* computer = dynamic_cast<const ComputerShipowner*>(g.game.computer(slot));
            // Must end the test on failure, as the next line dereferences the pointer.
            ASSERT_NE(computer, nullptr);
            EXPECT_EQ(computer->strength(), g.bot.strength);
        }
        EXPECT_EQ(s.players[2].ownerName, "Dr.Watson");
        EXPECT_EQ(s.players[3].companyName, "White Star  ");
        // One human and two computers fill slots 1 to 3.
        EXPECT_EQ(g.game.computer(4), nullptr);
    }
}

TEST(WholeGame, RunsUntilACompanyPassesTheTopAndTheAwardShows) {
    WholeGame g(false, 5);
    g.bot.level = 3;
    g.play();
    const GameState& s = g.game.state;
    EXPECT_EQ(s.gameOver, 100);
    // An ASSERT, because the winner indexes the players below.
    ASSERT_GE(s.winner, 1);
    EXPECT_LE(s.winner, 4);
    EXPECT_EQ(s.players[static_cast<std::size_t>(s.winner)].sharePrice[3], 250);
    EXPECT_TRUE(g.bot.finalBoard);
    EXPECT_TRUE(g.bot.certificate);
    // shows() searches the last screen the bot took, so the certificate must still be that screen.
    EXPECT_TRUE(g.bot.shows("Dem Reeder " + s.players[static_cast<std::size_t>(s.winner)].ownerName));
    EXPECT_GT(s.year, 1990);
    // Dozens of quarters later the main screen still stands at the same depth.
    EXPECT_GT(g.bot.mainScreens, 20);
    // Means something only together with the count above: had no main screen been seen, the
    // initial values 0 and UINTPTR_MAX would wrap to a difference of 1 and pass.
    EXPECT_LT(g.bot.highestMainScreenStack - g.bot.lowestMainScreenStack, 256u);
}

}  // namespace
}  // namespace sevantik
