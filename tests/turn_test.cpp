// SPDX-License-Identifier: GPL-3.0-or-later
// The turn cycle, the main screen, the statements, the board and the award.
#include <gtest/gtest.h>

#include "accounts/statement.h"
#include "app/screens.h"
#include "game/award.h"
#include "game/main_screen.h"
#include "game/quarter_processor.h"
#include "game/share_board.h"
#include "game/turn_cycle.h"
#include "game_fixture.h"
#include "language_scope.h"
#include "screen/number_text.h"

namespace sevantik {
namespace {

using testing::GameFixture;

/// Runs a turn start through its notices until the main screen or the quarter.
Transfer runTurnStart(Game& game, Transfer next) {
    while (next.to != ScreenId::MainScreen && next.to != ScreenId::QuarterProcessing) next = runScreen(game, next);
    // The last transfer is returned without being run, so the caller learns which screen would
    // come next while the last notice can still be read from the display.
    return next;
}

// The cycle is driven as the game drives it: startCycle opens the round, then nextPlayer is called
// each time the main screen is reached, until the transfer names the quarter's processing.
// Starting in 4/1988 makes the calendar wrap into the next year.
TEST(TurnCycle, OrderOfTurnsAndTheCalendar) {
    for (int players : {1, 4}) {
        GameFixture f(players);
        GameState& s = f.game.state;
        s.quarter = 4;
        s.year = 1988;
        // Every turn start waits for the quarter notice and two statements.
        for (int i = 0; i < 3 * players; ++i) f.keys({"Enter"});
        std::vector<int> turns;
        Transfer next = runTurnStart(f.game, TurnCycle::startCycle(f.game));
        while (next.to == ScreenId::MainScreen) {
            // Whose turn it is stands in the state, not in the transfer, so it is read each time
            // the main screen comes up.
            turns.push_back(s.currentPlayer);
            next = runTurnStart(f.game, TurnCycle::nextPlayer(f.game));
        }
        EXPECT_EQ(next.to, ScreenId::QuarterProcessing);
        EXPECT_EQ(turns.size(), static_cast<std::size_t>(players));
        // The vector counts from 0 and shipowners from 1, so entry 0 must hold shipowner 1.
        for (int i = 0; i < players; ++i) EXPECT_EQ(turns[static_cast<std::size_t>(i)], i + 1);
        EXPECT_EQ(s.quarter, 1);
        EXPECT_EQ(s.year, 1989);
        // A key left over would mean that some turn start showed fewer than its three notices.
        EXPECT_TRUE(f.t.machine.scriptDone());
    }
}

TEST(TurnCycle, FirstQuarterHasNoStatementsAndShipsAgeLater) {
    GameFixture f;
    GameState& s = f.game.state;
    // Minus nine is three quarters below zero, so the three turn starts further down bring it
    // exactly to 0.
    s.players[1].ships[2].ageMonths = -9;
    f.keys({"Enter", "Enter"});  // only the quarter notice and the founding notice in 1/88
    EXPECT_EQ(runTurnStart(f.game, TurnCycle::startCycle(f.game)).to, ScreenId::MainScreen);
    EXPECT_EQ(f.t.text(10, 8, 22), "Sie haben eine Aktien-");
    EXPECT_EQ(f.t.text(10, 11, 13), "      Reeder1");
    EXPECT_TRUE(f.t.machine.scriptDone());
    // A turn start in the very first quarter must leave ages alone; otherwise this would already
    // be -6.
    EXPECT_EQ(s.players[1].ships[2].ageMonths, -9);
    s.quarter = 2;
    // Only the start of the cycle is repeated, without any main screen or quarter processing
    // between, so ageing is the work of the turn start itself. Each start now takes three keys,
    // one more than in 1/88.
    for (int turn = 0; turn < 3; ++turn) {
        f.keys({"Enter", "Enter", "Enter"});
        runTurnStart(f.game, TurnCycle::startCycle(f.game));
    }
    EXPECT_EQ(s.players[1].ships[2].ageMonths, 0);  // -6, -3, 0
    // Ship 1 gets the same three steps of three months and ends at 9, so ages below and above zero
    // grow alike.
    EXPECT_EQ(s.players[1].ships[1].ageMonths, 9);
}

// Most cases sit on the edges of the zones. At y = 50 icon 1 answers from x = 20 to 71, while 19
// and 72 miss. In the lower row 171 is still inside at x = 250 and 172 is not. The lower left icon
// reaches further right than the one above it: x = 80 hits at y = 150 and misses at y = 50.
TEST(MainScreen, HitZones) {
    const struct {
        double x, y;
        int icon;
    } cases[] = {
        {80, 150, 5}, {80, 50, 0},   {72, 50, 0},   {71, 50, 1},   {20, 25, 1},    {19, 50, 0},   {100, 50, 2},
        {200, 50, 3}, {250, 50, 4},  {294, 50, 0},  {100, 150, 6}, {200, 150, 7},  {250, 150, 8}, {250, 100, 0},
        {250, 86, 0}, {250, 111, 0}, {250, 172, 0}, {250, 171, 8}, {85.9, 120, 5}, {160, 10, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MainScreen::hitIcon(c.x, c.y), c.icon) << c.x << "," << c.y;
}

TEST(MainScreen, StatusLineIconsAndAMiss) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        GameFixture f(1, mode);
        // One mark past half a million shows how the status line rounds: -0.500001 million appears
        // as -0.51, a whole hundredth further down, where rounding to the nearest would give
        // -0.50.
        f.game.state.players[1].cash = -500001;
        f.snapshotAtFirstWait();
        f.t.machine.addClick(80, 50);    // between icons 1 and 2: a miss
        f.t.machine.addClick(260, 140);  // icon 8
        // The miss must leave the screen running, or the second click would never be taken and the
        // result would not be the next player.
        EXPECT_EQ(MainScreen::show(f.game).to, ScreenId::NextPlayer);
        EXPECT_EQ(f.snapshotText(2, 2, 13), "Reeder Reeder");
        // A hex escape in C++ takes in every hex digit that follows it. It ends here because g is
        // not one; before a letter from a to f the literal would have to be split.
        EXPECT_EQ(f.snapshotText(21, 2, 19), "Verm\x94gen  -0.51 Mio");
        // Asserted rather than expected, because the next check reads the second tone and must not
        // index past the end.
        ASSERT_GE(f.t.machine.tones().size(), 2u);
        EXPECT_EQ(f.t.machine.tones()[1].hertz, 333);  // the miss
        // The icons were cut from the picture, the pointer image is an arrow.
        for (int i = 1; i <= 8; ++i) EXPECT_FALSE(f.game.blocks().iconImage[static_cast<std::size_t>(i)].empty());
        EXPECT_EQ(f.game.blocks().pointerImage.pixelWidth(), 8);
        EXPECT_EQ(f.game.blocks().pointerImage.height(), 9);
    }
}

// The last argument builds the fixture without a mouse, so the digit keys move the pointer, ten
// pixels a press, and Enter picks what lies under it.
TEST(MainScreen, KeyboardPointerPicksAnIcon) {
    GameFixture f(1, DisplayMode::Cga, false);
    // From (160, 100): right nine times to 250, then down twice to 120: icon 8.
    for (int i = 0; i < 9; ++i) f.keys({"6"});
    f.keys({"x", "2", "2", "Enter"});
    EXPECT_EQ(MainScreen::show(f.game).to, ScreenId::NextPlayer);
    EXPECT_EQ(f.game.pointer().keyPointerX, 250);
    EXPECT_EQ(f.game.pointer().keyPointerY, 120);
}

// The history moves only when shipowner 1 is on turn and the quarter is a new one. Each call that
// must change nothing is tried in its own state, then the shift is called twice in a row and may
// take effect once.
TEST(MainScreen, ShareHistoryShiftsOncePerQuarter) {
    GameFixture f(2);
    GameState& s = f.game.state;
    shiftShareHistory(s);  // 1/88: nothing
    EXPECT_EQ(s.historyLabels[5], "1/88");
    s.quarter = 2;
    s.quarterLabels[4] = "2/88";
    // A price unlike the 50s in the history makes the new entry recognisable at its end.
    s.players[1].sharePrice[3] = 49;
    s.currentPlayer = 2;
    shiftShareHistory(s);  // not the first shipowner
    EXPECT_EQ(s.historyLabels[5], "1/88");
    s.currentPlayer = 1;
    shiftShareHistory(s);
    shiftShareHistory(s);
    // Entry 0 stays empty and the five quarters stand in 1 to 5. The shift drops the oldest, moves
    // the others down one and puts the current label and price in entry 5.
    EXPECT_EQ(s.historyLabels, (std::array<std::string, 6>{"", "2/87", "3/87", "4/87", "1/88", "2/88"}));
    EXPECT_EQ(s.players[1].shareHistory, (std::array<double, 6>{0, 50, 50, 50, 50, 49}));
}

/// A quarter worked with every draw at one half, as the statements then show it.
void workQuarter(GameState& s) {
    // Three of the steps below draw from this one row. As all draws are equal, how many each step
    // takes does not alter the amounts, as long as thirty are enough.
    ScriptedRandom draws(std::vector<double>(30, 0.5));
    updateWorldMarket(s, draws);
    shiftSharePrices(s);
    settleVoyages(s, draws);
    revalueCompanies(s, draws);
}

TEST(Statement, TheWorkedQuarterOnTheScreens) {
    GameFixture f;
    GameState& s = f.game.state;
    workQuarter(s);
    EXPECT_EQ(s.players[1].sharePrice[3], 49);

    f.snapshotAtFirstWait();
    // The key is queued before the call, since the statement waits for it before it returns.
    f.keys({"Enter"});
    Statement::showExpenses(f.game);
    EXPECT_EQ(f.snapshotText(1, 1, 8), "Ausgaben");
    EXPECT_EQ(f.snapshotText(4, 8, 34), "Transport+Hafengeb\x81hren   0.19 Mio");
    EXPECT_EQ(f.snapshotText(4, 10, 34), "Wareneink\x84ufe             0.00 Mio");
    EXPECT_EQ(f.snapshotText(4, 14, 34), "Arbeitsl\x94hne              0.32 Mio");
    // The total is a figure of its own: the rounded lines above add up to 0.51, not 0.52, so do
    // not derive it from them.
    EXPECT_EQ(f.snapshotText(4, 19, 34), "AUSGABEN                  0.52 Mio");

    // The old snapshot is emptied so that the checks below read the income statement and not the
    // expenses.
    f.snapshot.clear();
    f.keys({"Enter"});
    Statement::showIncome(f.game);
    EXPECT_EQ(f.snapshotText(4, 15, 33), "Kontostand               0.48 Mio");
    EXPECT_EQ(f.snapshotText(4, 17, 33), "Warenwert                0.00 Mio");
    EXPECT_EQ(f.snapshotText(4, 18, 33), "Aktienbestand            4.90 Mio");  // 100,000 own shares at 49
    // The assets add up as shown: 0.48 cash, 0.00 goods and 4.90 shares make 5.38.
    EXPECT_EQ(f.snapshotText(4, 19, 33), "GESAMTVERM\x99GEN           5.38 Mio");
}

TEST(Statement, QuarterNoticeAndItsLongPause) {
    GameFixture f;
    f.game.state.quarterLabels[4] = "2/88";
    f.snapshotAtFirstWait();
    f.keys({"Enter"});
    Statement::showQuarterNotice(f.game);
    EXPECT_EQ(f.snapshotText(11, 10, 18), "Reederquartal 2/88");
    EXPECT_EQ(f.snapshotText(11, 12, 17), "Spieler   Reeder1");
    EXPECT_EQ(f.snapshotText(11, 13, 16), "Sevantik  Firma1");
    // Measured on the machine's own clock, this is the time the whole notice takes, its pause
    // included.
    EXPECT_EQ(f.t.machine.milliseconds(), 400u);
}

TEST(Statement, InEnglishTheAmountsKeepTheirColumns) {
    // Declared before the fixture, so English is set when the game is built and still set when it
    // is torn down.
    testing::LanguageScope english("en");
    GameFixture f;
    GameState& s = f.game.state;
    workQuarter(s);
    s.quarterLabels[4] = "2/88";
    f.snapshotAtFirstWait();
    f.keys({"Enter"});
    Statement::showQuarterNotice(f.game);
    // The blanks at the end belong to the check: they show that nothing else stands in the rest of
    // the 18 columns.
    EXPECT_EQ(f.snapshotText(11, 10, 18), "Quarter 2/88      ");
    EXPECT_EQ(f.snapshotText(11, 12, 17), "Shipowner Reeder1");
    EXPECT_EQ(f.snapshotText(11, 13, 16), "Company   Firma1");  // German names the game there

    // The labels are shorter than the German ones; the amounts stay where they were.
    f.snapshot.clear();
    f.keys({"Enter"});
    Statement::showExpenses(f.game);
    EXPECT_EQ(f.snapshotText(1, 1, 9), "Expenses ");
    EXPECT_EQ(f.snapshotText(4, 8, 34), "Transport + port dues     0.19 Mio");
    EXPECT_EQ(f.snapshotText(4, 14, 34), "Wages                     0.32 Mio");
    EXPECT_EQ(f.snapshotText(4, 19, 34), "TOTAL EXPENSES            0.52 Mio");

    f.snapshot.clear();
    f.keys({"Enter"});
    Statement::showIncome(f.game);
    EXPECT_EQ(f.snapshotText(1, 1, 7), "Income ");
    // The assets' lines as far apart as the income's: the catalog spaces them.
    EXPECT_EQ(f.snapshotText(4, 12, 33), "TOTAL INCOME             0.00 Mio");
    // The assets stand on rows 14, 16, 18 and 20 here, against 15, 17, 18 and 19 in German, so the
    // row numbers of the two tests cannot be exchanged.
    EXPECT_EQ(f.snapshotText(4, 14, 33), "Cash                     0.48 Mio");
    EXPECT_EQ(f.snapshotText(4, 16, 14), "Value of goods");
    EXPECT_EQ(f.snapshotText(4, 18, 11), "Shares held");
    EXPECT_EQ(f.snapshotText(4, 20, 33), "TOTAL ASSETS             5.38 Mio");
}

// The width 7 is a minimum: 1234.56 comes out eight characters long, still with a blank in front,
// instead of being cut. Between -1 and 0 the zero before the point is dropped, while 0.07 keeps
// it.
TEST(Statement, AmountTexts) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{12.5, "  12.50"}, {3, "   3.00"},    {0.07, "   0.07"},     {123.45, " 123.45"}, {-1.5, "  -1.50"},
                 {-0.5, "   -.50"}, {-0.4, "   -.40"}, {1234.56, " 1234.56"}, {0, "   0.00"},      {0.52, "   0.52"}};
    for (const auto& c : cases) EXPECT_EQ(amountText(c.v, 7), c.text) << c.v;
}

TEST(Forecast, InEnglishTheGoodStandsInTheSentence) {
    testing::LanguageScope english("en");
    // Lower case, as a sentence has it, where the lists show "Oil".
    const std::string oil = translateIn("good inside a sentence", goodsTable()[4].name);
    EXPECT_EQ(oil, "oil");
    // Direction 1 is the rise and 2 the fall; the good's index 4 is the one whose name was looked
    // up above.
    for (const auto& [direction, line] :
         {std::pair{1, "a rise in the price of "}, std::pair{2, "a fall in the price of "}}) {
        GameFixture f;
        f.game.state.forecastGood = 4;
        f.game.state.forecastDirection = direction;
        f.snapshotAtFirstWait();
        f.keys({"Enter"});
        QuarterProcessor::showForecast(f.game);
        EXPECT_EQ(f.snapshotText(5, 8, 29), "situation your experts expect");
        // Sentence and good take 26 characters; the padding to 33 also checks that the rest of the
        // line is blank.
        EXPECT_EQ(f.snapshotText(5, 9, 33), padOrCut(line + oil, 33));
        EXPECT_EQ(f.snapshotText(5, 10, 23), "over the coming months.");
    }
    GameFixture f;
    f.game.state.forecastDirection = 1;
    f.snapshotAtFirstWait();
    f.keys({"Enter"});
    QuarterProcessor::showNews(f.game);
    EXPECT_EQ(f.snapshotText(3, 1, 35), "To all shipowners              News");
    EXPECT_EQ(f.snapshotText(3, 10, 24), "trends will explain why.");
}

TEST(ShareBoard, ScaleHeadlineAndLegend) {
    // The top is the next multiple of 50 above the largest price, never the price itself: 249
    // gives 250, but 250 gives 300. 49.6 counts as 50 and so gives 100, and with no prices at all
    // the top is still 50.
    const struct {
        double largest;
        int top;
    } scales[] = {{50, 100}, {249, 250}, {250, 300}, {0, 50}, {49.6, 100}};
    for (const auto& c : scales) {
        GameState s;
        s.players[3].shareHistory[2] = c.largest;
        EXPECT_EQ(ShareBoard::chartTop(s), c.top) << c.largest;
    }
    GameFixture f(2);
    f.snapshotAtFirstWait();
    f.keys({"Enter"});
    // With the game still running the board leads back to the main screen; the award tests set
    // gameOver and get the award instead.
    EXPECT_EQ(ShareBoard::show(f.game).to, ScreenId::MainScreen);
    EXPECT_EQ(f.snapshotText(11, 4, 23), "Reeder      Aktienkurse");
    EXPECT_EQ(f.snapshotText(3, 5, 6), " 100 $");
    EXPECT_EQ(f.snapshotText(3, 17, 5), " 20 $");
    EXPECT_EQ(f.snapshotText(9, 22, 4), "1/87");
    EXPECT_EQ(f.snapshotText(35, 22, 4), "1/88");
    EXPECT_EQ(f.snapshotText(10, 1, 7), "Reeder2");
    EXPECT_EQ(f.snapshotText(30, 1, 7), "Mr.Hyde");
    // The price 50 of every company stands at y = 161 - 50 x 25 / 20; company 3
    // is drawn over 1 and 2, and the dotted line of company 4 leaves its first pixel out.
    EXPECT_EQ(f.t.pixel(75, 98), 3);
    // 161 - 62.5 is 98.5, which lands in pixel row 98.
    EXPECT_EQ(f.t.pixel(76, 98), 4);
}

TEST(Award, FinalStandingsThenTheCertificate) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        GameFixture f(2, mode);
        GameState& s = f.game.state;
        // Dr.Jekyll, a computer shipowner, signs behind the human; Mr.Hyde's company nobody plays.
        s.computerCount = 1;
        s.computerStrength[3] = 3;
        s.gameOver = 100;
        s.winner = 2;
        s.quarterLabels[4] = "2/89";
        s.year = 1989;
        f.keys({"Enter"});
        EXPECT_EQ(ShareBoard::show(f.game).to, ScreenId::Award);
        std::vector<std::string> before, after;
        // The hook runs at each wait: the first fills `before` once, while `after` is overwritten
        // until the last one.
        f.t.machine.setIdleHook([&] {
            if (before.empty()) before = screenRows(f.t.machine.pixels());
            after = screenRows(f.t.machine.pixels());  // the last wait is the one Escape ends
        });
        f.keys({"q", "Enter", "Escape"});
        EXPECT_EQ(Award::show(f.game).to, ScreenId::Stop);
        ASSERT_EQ(before.size(), 25u);
        ASSERT_EQ(after.size(), 25u);
        EXPECT_EQ(before[9].substr(5, 24), "        Reeder Reeder2 ,");  // one blank before the comma
        EXPECT_EQ(before[19].substr(19, 7), "Reeder1");                  // the other shipowners sign
        EXPECT_EQ(before[20].substr(19, 10), "Dr.Jekyll ");
        // Ten blanks stand where a fourth name would be, as slot 4 has no shipowner to sign.
        EXPECT_EQ(before[21].substr(19, 10), std::string(10, ' '));
        EXPECT_EQ(after[21].substr(7, 18), "Dem Reeder Reeder2");
        EXPECT_EQ(after[22].substr(7, 24), "verliehen am 30. 6. 1989");
    }
}

TEST(Award, InEnglish) {
    testing::LanguageScope english("en");
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        GameFixture f(2, mode);
        GameState& s = f.game.state;
        s.computerCount = 1;
        s.computerStrength[3] = 3;
        s.players[3].ownerName = "Rechner";
        s.gameOver = 100;
        s.winner = 2;
        s.quarterLabels[4] = "2/89";
        s.year = 1989;
        f.snapshotAtFirstWait();
        f.keys({"Enter"});
        EXPECT_EQ(ShareBoard::show(f.game).to, ScreenId::Award);
        EXPECT_EQ(f.snapshotText(11, 4, 25), "   Final share prices    ");
        EXPECT_EQ(f.snapshotText(20, 1, 7), "Rechner");
        // The axis in the game's money, and the quarters as English reads them.
        EXPECT_EQ(f.snapshotText(3, 17, 6), " 20 DM");
        // These labels are one character longer than the German ones and begin one column further
        // left, at 8 instead of 9 and 34 instead of 35. The gaps alternate between one and two
        // blanks.
        EXPECT_EQ(f.snapshotText(8, 22, 31), "Q1/87 Q2/87  Q3/87 Q4/87  Q1/88");
        std::vector<std::string> before, after;
        f.t.machine.setIdleHook([&] {
            if (before.empty()) before = screenRows(f.t.machine.pixels());
            after = screenRows(f.t.machine.pixels());
        });
        f.keys({"q", "Escape"});
        EXPECT_EQ(Award::show(f.game).to, ScreenId::Stop);
        ASSERT_EQ(before.size(), 25u);
        ASSERT_EQ(after.size(), 25u);
        // Unlike the German line, no blank stands before the comma.
        EXPECT_EQ(before[9].substr(2, 35), padOrCut("        Shipowner Reeder2,", 35));
        EXPECT_EQ(before[13].substr(2, 35), padOrCut("         Golden Freighter", 35));
        EXPECT_EQ(before[20].substr(19, 8), "Rechner ");  // the computer signs
        EXPECT_EQ(after[21].substr(7, 29), "Awarded to Shipowner Reeder2 ");
        EXPECT_EQ(after[22].substr(7, 18), "on 30 June 1989   ");
    }
}

TEST(MainScreen, StatusLineInEnglish) {
    testing::LanguageScope english("en");
    GameFixture f;
    f.game.state.players[1].ownerName = "Kapitaen";  // as long as a name can be
    f.snapshotAtFirstWait();
    f.t.machine.addClick(260, 140);
    EXPECT_EQ(MainScreen::show(f.game).to, ScreenId::NextPlayer);
    // The name stands alone here, without the title that German puts before it.
    EXPECT_EQ(f.snapshotText(2, 2, 14), "Kapitaen      ");
    EXPECT_EQ(f.snapshotText(21, 2, 19), "Cash       1.00 Mio");
}

}  // namespace
}  // namespace sevantik
