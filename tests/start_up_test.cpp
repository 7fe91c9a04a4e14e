// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/start_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/continue_question.h"
#include "platform/script.h"
#include "rules/companies.h"
#include "rules/state_json.h"
#include "test_console.h"

namespace sevantik {
namespace {

using testing::TestConsole;

/// The entry screen on a fresh game, fed with keys.
struct Entry {
    // Draws fixed at 0.5 make the fresh game the same in each test, so the default names can be
    // compared literally. There is no mouse, and all input comes from the queued keys.
    Entry() : t(DisplayMode::Cga, false), random(0), game(t.console, random) {
        ScriptedRandom draws(std::vector<double>(20, 0.5));
        game.state.initialise(draws);
    }
    // A name that keyTextOfName knows becomes one key press; an empty result means the string is
    // no key's name, and it is typed letter by letter. "Enter" is thus one key and "Anna" four.
    void keys(const std::vector<std::string>& names) {
        for (const auto& n : names) {
            const std::string text = keyTextOfName(n);
            if (!text.empty()) {
                t.machine.addKey(text);
            } else {
                t.machine.addKeys(n);  // a word typed
            }
        }
    }
    // Slots count from 1, as in the game's own arrays, so no offset is taken off.
    const Player& slot(int i) const { return game.state.players[static_cast<std::size_t>(i)]; }
    // The order of these members matters: the game is built on the console and the random source,
    // so both have to be constructed before it and destroyed after it.
    TestConsole t;
    UniformRandom random;
    Game game;
};

// The list of names may stop before slot 5; only the slots it gives are compared.
struct EntryCase {
    const char* what;
    std::vector<std::string> keys;
    int players;
    std::vector<std::pair<std::string, std::string>> names;  // slots 1..5
};

TEST(PlayerEntry, RowsLevelAndDefaultNames) {
    // Two fields to a row, so three rows passed over empty take six presses of Enter.
    const std::vector<std::string> threeEmptyRows(6, "Enter");
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // After the rows, a digit answers the level and one more key leaves the screen, unless it is
    // Space, which opens the entry again. Default company names are padded to the field's twelve
    // characters, while typed ones are kept as typed. "Johannes" and "Schiffahrt12" fill their
    // eight and twelve places exactly and so need no Enter. In the Backspace case A, B, Backspace,
    // C leaves "AC", and the level question passes over 0, 4 and q before it takes 2.
    const EntryCase cases[] = {
        {"one complete row",
         with({"Anna", "Enter", "Reederei", "Enter"}, with(threeEmptyRows, {"1", "x"})),
         1,
         {{"Anna", "Reederei"},
          {"Dr.Watson", "Worldline   "},
          {"Dr.Jekyll", "White Star  "},
          {"Mr.Hyde", "Transocean  "},
          {"Der Boss", "Stahlbau AG "}}},
        {"four complete rows",
         {"A", "Enter", "a", "Enter", "B", "Enter", "b", "Enter", "C", "Enter", "c", "Enter", "D", "Enter", "d",
          "Enter", "2", "x"},
         4,
         {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"Der Boss", "Stahlbau AG "}}},
        {"a row behind an incomplete row counts for nothing",
         {"A", "Enter", "a", "Enter", "B", "Enter", "Enter", "C", "Enter", "c", "Enter", "Enter", "Enter", "3", "x"},
         1,
         {{"A", "a"},
          {"Dr.Watson", "Worldline   "},
          {"Dr.Jekyll", "White Star  "},
          {"Mr.Hyde", "Transocean  "},
          {"Der Boss", "Stahlbau AG "}}},
        {"full fields move on by themselves",
         with({"Johannes", "Schiffahrt12"}, with(threeEmptyRows, {"1", "x"})),
         1,
         {{"Johannes", "Schiffahrt12"}}},
        {"backspace and ignored keys",
         with({"Backspace", "A", "B", "Backspace", "C", "Up", "F1", "Escape", "Enter", "x", "Enter"},
              with(threeEmptyRows, {"0", "4", "q", "2", "x"})),
         1,
         {{"AC", "x"}}},
        {"no first shipowner starts again",
         with(with({"Enter", "Enter"}, threeEmptyRows),
              with({"1", "x", "Eva", "Enter", "Linie", "Enter"}, with(threeEmptyRows, {"1", "x"}))),
         1,
         {{"Eva", "Linie"}}},
        {"space for a new entry keeps what is not typed again",
         with(with({"Eva", "Enter", "Linie", "Enter"}, threeEmptyRows),
              with({"1", "Space", "Enter", "Flotte", "Enter"}, with(threeEmptyRows, {"1", "x"}))),
         1,
         {{"Eva", "Flotte"}}},
    };
    for (const auto& c : cases) {
        Entry e;
        e.keys(c.keys);
        StartUp::enterPlayers(e.game);
        // A key left over would mean that the entry ended too early. One key too few would show as
        // a ScriptFinished exception instead.
        EXPECT_TRUE(e.t.machine.scriptDone()) << c.what;
        EXPECT_EQ(e.game.state.playerCount, c.players) << c.what;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(e.slot(static_cast<int>(i + 1)).ownerName, c.names[i].first) << c.what;
            EXPECT_EQ(e.slot(static_cast<int>(i + 1)).companyName, c.names[i].second) << c.what;
        }
    }
}

TEST(PlayerEntry, ScreenShowsCreditsFieldsAndLevel) {
    Entry e;
    // The keys stop at the level, without the one that would leave the screen, so the entry is
    // still waiting when the script runs out.
    e.keys({"Anna", "Enter", "Reederei", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "2"});
    std::vector<std::string> rows;
    // The hook runs at the waits, and it keeps the picture only once the keys are used up, so rows
    // ends as the finished screen and not one half filled in.
    e.t.machine.setIdleHook([&] {
        if (e.t.machine.scriptDone()) rows = screenRows(e.t.machine.pixels());
    });
    EXPECT_THROW(StartUp::enterPlayers(e.game), ScriptFinished);
    // This has to stop the test, since the lines below index into rows, which stays empty if the
    // hook never took a picture. Rows and columns count from 0 here, so rows[3] is the fourth row
    // of the screen.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[3].substr(5, 31), "  Sevantik- ein Programm von   ");
    EXPECT_EQ(rows[4].substr(5, 31), authorCredit());
    EXPECT_EQ(rows[6].substr(5, 31), versionCredit());
    EXPECT_EQ(authorCredit().size(), 31u);
    EXPECT_EQ(versionCredit().size(), 31u);
    EXPECT_EQ(rows[10].substr(9, 17), "Name        Firma");
    // Dashes fill the unused places of a field: four after the four letters of "Anna" to make
    // eight, four after "Reederei" to make twelve.
    EXPECT_EQ(rows[11].substr(6, 24), " Anna----   Reederei----");
    EXPECT_EQ(rows[12].substr(6, 24), " --------   ------------");
    // The level is written from column 28, over the end of the prompt.
    EXPECT_EQ(rows[15].substr(7, 24), "Die Spielstufe [1-3] 2  ");
    // The u umlaut is 0x81 in code page 437. It is written in octal here because the c that
    // follows is a hexadecimal digit and would be taken into a \x escape; the r in the next line
    // is not.
    EXPECT_EQ(rows[17].substr(7, 22), "Dr\201cken Sie eine Taste");
    EXPECT_EQ(rows[18].substr(7, 21), " SPACE f\x81r Neueingabe");
}

/// The start-up up to the entry screen, on a machine with or without a mouse.
struct Start {
    // The game gets a fixed seed, so nothing here depends on the clock. As in Entry, the members
    // are declared in the order in which they need each other.
    explicit Start(bool mouse = true) : t(DisplayMode::Cga, mouse), random(0), game(t.console, random, 1) {}
    TestConsole t;
    UniformRandom random;
    Game game;
};

TEST(StartUp, MouseFactorQuestionsRepeatUntilYes) {
    int positionQuestions = 0;
    bool shown = false;
    // The question stays up over many waits, so only its appearance is counted, when it is on the
    // screen now and was not at the wait before. The flag starts afresh for each machine, but the
    // count does not, which is why the second half sets it to 0 itself.
    const auto countQuestions = [&](Start& start) {
        shown = false;
        start.t.machine.setIdleHook([&] {
            const auto rows = screenRows(start.t.machine.pixels());
            const bool now = rows[10].find("Mouseposition okay?") != std::string::npos;
            if (now && !shown) ++positionQuestions;
            shown = now;
        });
    };
    Start s;
    countQuestions(s);
    // CGA; "Nein"; factor 1; "Nein"; factor 1; "Ja". The pointer rests where it clicked.
    for (auto [x, y] : {std::pair{180, 100}, {170, 100}, {100, 100}, {170, 100}, {100, 100}, {110, 100}})
        s.t.machine.addClick(x, y);
    // The clicks end with the mouse questions, and the start-up then runs out of input at a later
    // wait; the exception is the expected way out.
    EXPECT_THROW(StartUp::run(s.game), ScriptFinished);
    EXPECT_EQ(s.game.input().state.mouseFactor, 1);
    EXPECT_EQ(s.game.screen().mode(), DisplayMode::Cga);
    // Asked once after the mode and once after each of the two factors.
    EXPECT_EQ(positionQuestions, 3);

    Start two;
    countQuestions(two);
    positionQuestions = 0;
    // EGA; "Nein"; factor 2; the driver then reports for that factor, so
    // "Ja" is where it is drawn, and so is every other point of the screen.
    for (auto [x, y] : {std::pair{100, 100}, {170, 100}, {160, 100}, {110, 100}}) two.t.machine.addClick(x, y);
    EXPECT_THROW(StartUp::run(two.game), ScriptFinished);
    EXPECT_EQ(two.game.input().state.mouseFactor, 2);
    EXPECT_EQ(two.game.screen().mode(), DisplayMode::Ega);
    EXPECT_EQ(two.game.screen().colourMap, kColourMapEga);
    EXPECT_EQ(positionQuestions, 2);
    // The pointer moves to 300 and is read as 300, both raw and in the input state: with factor 2
    // set, no further scaling may be applied.
    two.t.machine.addMove(300, 150);
    two.t.machine.idleWait();
    EXPECT_DOUBLE_EQ(two.game.input().mouse.rawX(), 300);
    two.game.input().mouse.read();
    EXPECT_EQ(two.game.input().state.mouseX, 300);
}

// The game is built without a seed of its own, so the start-up has to choose one and record it in
// game.seed.
TEST(StartUp, TheClocksSeedIsKeptForTheComputerShipowners) {
    TestConsole t(DisplayMode::Cga, false);
    UniformRandom random(0);
    Game game(t.console, random);
    t.machine.addKey("c");
    EXPECT_THROW(StartUp::run(game), ScriptFinished);
    ASSERT_TRUE(game.seed.has_value());
    // The game's draws come from that seed; none was made yet.
    UniformRandom same(*game.seed);
    // The second source starts at the beginning of the kept seed's sequence. Had the start-up
    // already drawn once, random would be one number ahead and the comparison would fail.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(random.next(), same.next());
}

// The answers are listed by question and queued in the order in which the start-up asks. The
// strength list is empty where no computer is chosen, because that question then does not come.
struct RestingPointerCase {
    std::vector<std::string> mode, position;  ///< the answers, up to the last "Mouseposition okay?"
    std::vector<std::string> computers, strength;
    DisplayMode shownMode;
    int factor, computerCount, computerStrength;
};

// The driver's reset leaves the pointer in the middle of the picture, on an
// option of every question; a player who never moves it answers by the keys.
TEST(StartUp, EveryQuestionTakesTheKeysWithThePointerRestingOnAnotherOption) {
    // Enter alone takes the option a question opens with: CGA, "Ja", no computers. 4 and 6 act as
    // Left and Right, so "4", "Enter" gives EGA where "Enter" gives CGA, and two presses of 6 go
    // from 0 to 2 computers. In the fourth case "n" refuses the position, Left and Right end on
    // factor 2, the first Enter takes it and the second accepts the position.
    const RestingPointerCase cases[] = {
        {{"e"}, {"j"}, {"1"}, {"1"}, DisplayMode::Ega, 1, 1, 1},
        {{"Left", "Enter"}, {"Enter"}, {"Right", "Enter"}, {"Left", "Space"}, DisplayMode::Ega, 1, 1, 1},
        {{"c"}, {"n", "Enter", "j"}, {"3"}, {"1"}, DisplayMode::Cga, 1, 3, 1},
        {{"Enter"}, {"n", "Left", "Right", "Enter", "Enter"}, {"Enter"}, {}, DisplayMode::Cga, 2, 0, 0},
        {{"4", "Enter"}, {"Space"}, {"6", "6", "Space"}, {"3"}, DisplayMode::Ega, 1, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode.front() + " " + c.position.front() + " " + c.computers.front());
        Start s;
        const auto keys = [&](const std::vector<std::string>& names) {
            for (const auto& n : names) {
                const std::string text = keyTextOfName(n);
                if (text.empty()) {
                    s.t.machine.addKeys(n);
                } else {
                    s.t.machine.addKey(text);
                }
            }
        };
        keys(c.mode);
        keys(c.position);
        // The title is ended by time and not by a key, so the script has to let its ten seconds
        // pass on the machine's clock before the names are typed.
        s.t.machine.addWait(10000);  // the title
        // One complete row, six Enters for the three empty ones, level 1 and a key to go on. With
        // one human, the first computer sits in slot 2, the slot whose strength is compared below.
        keys({"Anna", "Enter", "Linie", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "1", "x"});
        keys(c.computers);
        keys(c.strength);
        // The script answers each question here, so the start-up returns normally and no
        // ScriptFinished is expected.
        StartUp::run(s.game);
        EXPECT_TRUE(s.t.machine.scriptDone());
        // Half of the 320 columns, where the driver's reset put it.
        EXPECT_EQ(s.t.machine.pointerPosition().x, 160);  // never moved
        EXPECT_EQ(s.game.screen().mode(), c.shownMode);
        EXPECT_EQ(s.game.input().state.mouseFactor, c.factor);
        EXPECT_EQ(s.game.state.computerCount, c.computerCount);
        EXPECT_EQ(s.game.state.computerStrength[2], c.computerStrength);
    }
}

struct ContinueCase {
    int moveToX;  ///< 0: the pointer stays where the question put it
    std::vector<const char*> keys;
    bool yes;
};

// The question before the start: a pointer moved onto an answer and left
// there highlights it, but the keys pressed after it still choose.
TEST(ContinueQuestion, KeysChooseWhereverThePointerRests) {
    // With the pointer untouched, Enter means yes. Moved to x 170 it highlights "Nein", so Enter
    // means no, but Left goes back to "Ja" before Enter takes it. The letters j and n choose
    // directly, wherever the highlight is.
    const ContinueCase cases[] = {
        {0, {"j"}, true},         {0, {"Enter"}, true},         {0, {"n"}, false},
        {170, {"j"}, true},       {170, {"Left", "Enter"}, true}, {170, {"Enter"}, false},
        {100, {"n"}, false},      {100, {"Right", "Space"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.moveToX) + " " + c.keys.front());
        HeadlessMachine machine;
        // The move is queued ahead of the keys, so the highlight has already followed the pointer
        // when the first key arrives.
        if (c.moveToX != 0) machine.addMove(c.moveToX, 100);  // the row of "Ja" and "Nein"
        for (const char* k : c.keys) machine.addKey(keyTextOfName(k));
        EXPECT_EQ(askToContinue(machine), c.yes);
        EXPECT_TRUE(machine.scriptDone());
    }
}

TEST(StartUp, TitleOnItsGroundForTenSecondsAlsoAcrossMidnight) {
    for (bool ega : {false, true}) {
        // Noon, and five seconds before the end of the 86400 seconds of a day, so that midnight
        // falls in the middle of the title and the clock starts again from 0.
        for (int startOfDay : {12 * 3600, 86395}) {
            Start s(false);
            s.t.machine.setStartOfDay(startOfDay);
            s.t.machine.addKey(ega ? "e" : "c");
            std::uint64_t titleFrom = 0, titleTo = 0;
            int ground = -1;
            std::array<std::uint8_t, 3> shownGreen{};
            s.t.machine.setIdleHook([&] {
                // The title is up from the first wait after the mode question on.
                if (s.t.machine.scriptDone() && titleFrom == 0 && s.game.screen().pixel(0, 0) == (ega ? 15 : 0) &&
                    s.game.screen().pixel(160, 100) != 0) {
                    // One is added so that 0 can go on meaning "not seen yet", even if the title
                    // is already up at millisecond 0.
                    titleFrom = s.t.machine.milliseconds() + 1;
                    ground = s.game.screen().pixel(5, 5);
                    shownGreen = s.t.machine.shownColour(2);
                }
                // The title counts as over at the first wait at which the game has its pictures.
                if (titleFrom != 0 && titleTo == 0 && s.game.pictures) titleTo = s.t.machine.milliseconds();
                // The script would otherwise run out during the title and end the start-up there.
                // Each time it is used up, another 100 ms are added, until the clock reaches one
                // minute; after that ScriptFinished ends the run.
                if (s.t.machine.scriptDone() && s.t.machine.milliseconds() < 60000) s.t.machine.addWait(100);
            });
            EXPECT_THROW(StartUp::run(s.game), ScriptFinished);
            // Without a start time the difference below would mean nothing, so the test stops
            // here.
            ASSERT_NE(titleFrom, 0u) << ega << " " << startOfDay;
            EXPECT_EQ(ground, ega ? 15 : 0);
            if (ega) {
                // While the title is up on EGA, colour 2 is shown as colour 10. The expectation
                // after the title checks that the ordinary colour 2 is back.
                EXPECT_EQ(shownGreen, egaColour(10));
            }
            // Adding 1 takes back the one added to titleFrom: seen at 0 and over at 10000 gives
            // 10000 - 1 + 1 = 10000. The upper bound allows one 100 ms step beyond the ten
            // seconds.
            EXPECT_GE(titleTo - titleFrom + 1, 9000u) << startOfDay;
            EXPECT_LE(titleTo - titleFrom + 1, 10100u) << startOfDay;
            EXPECT_EQ(s.t.machine.shownColour(2), ega ? egaColour(2) : cgaColour(2));
            EXPECT_EQ(s.game.input().state.pointerX, 160);
            EXPECT_EQ(s.game.state.quarterLabels[4], "1/88");
        }
    }
}

// A case uses either clicks or keys, and they answer first the number of computers and then, if it
// is not 0, their strength.
struct ComputersCase {
    const char* what;
    int humans;
    bool ega;
    bool mouse;
    std::vector<std::pair<int, int>> clicks;  ///< with a mouse
    std::vector<std::string> keys;            ///< without one
    const char* options;                      ///< the first question's options, "" when it is not asked
    int computers;
    int strength;
};

TEST(StartUp, ComputerShipownersByMouseAndByKeys) {
    // One human: the options 0 to 3 stand at x 68, 124, 180, 236, and so do
    // the strengths 1 to 4. Three humans: 0 and 1 at x 116, 172.
    const ComputersCase cases[] = {
        {"one human, keys", 1, false, false, {}, {"2", "3"}, "0123", 2, 3},
        {"one human, clicks", 1, true, true, {{124, 100}, {68, 100}}, {}, "0123", 1, 1},
        {"one human, the master by a click", 1, true, true, {{124, 100}, {236, 100}}, {}, "0123", 1, 4},
        {"one human, the master by its key", 1, true, false, {}, {"1", "4"}, "0123", 1, 4},
        {"one human, the last option", 1, true, false, {}, {"3", "1"}, "0123", 3, 1},
        {"two humans, Enter takes none", 2, false, false, {}, {"Enter"}, "012", 0, 0},
        {"three humans: none or one", 3, true, false, {}, {"1", "Enter"}, "01", 1, 2},
        {"three humans, a click on none", 3, false, true, {{116, 100}}, {}, "01", 0, 0},
        {"four humans: nothing asked", 4, true, true, {}, {}, "", 0, 0},
    };
    for (const ComputersCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestConsole t(c.ega ? DisplayMode::Ega : DisplayMode::Cga, c.mouse);
        UniformRandom random(0);
        Game game(t.console, random, 5);
        ScriptedRandom draws(std::vector<double>(20, 0.5));
        game.state.initialise(draws);
        // Naming both owner and company is what makes a slot a human's; the slots behind keep
        // their default names.
        for (int slot = 1; slot <= c.humans; ++slot) {
            std::string name = "R";  // appended: "R" + string draws a -Wrestrict false alarm from g++ 12 at -O3
            name += std::to_string(slot);
            nameCompany(game.state, slot, name, "F");
        }
        // The expectations below work out each slot's kind from this number, so a wrong seating
        // has to end the test here.
        ASSERT_EQ(seatShipowners(game.state), c.humans);
        if (c.mouse) game.input().mouse.reset();
        for (const auto& [x, y] : c.clicks) t.machine.addClick(x, y);
        for (const auto& name : c.keys) t.machine.addKey(keyTextOfName(name));
        std::vector<std::string> questions;
        // A question is recorded again at each wait while it is up, together with the row two
        // below it, which holds its options. The first entry is therefore the first question
        // asked. Writing r + 2 < rows.size() also avoids the wrap-around that subtracting 2 from a
        // small unsigned size would cause.
        t.machine.setIdleHook([&] {
            const auto rows = screenRows(t.machine.pixels());
            for (std::size_t r = 0; r + 2 < rows.size(); ++r) {
                if (rows[r].find('?') != std::string::npos) questions.push_back(rows[r] + "|" + rows[r + 2]);
            }
        });
        StartUp::chooseComputers(game);
        EXPECT_TRUE(t.machine.scriptDone());
        const GameState& s = game.state;
        EXPECT_EQ(s.computerCount, c.computers);
        if (*c.options == '\0') {
            EXPECT_TRUE(questions.empty());
            // With four humans no slot is left for a computer, so the call has to return without
            // waiting for input even once.
            EXPECT_EQ(t.machine.idleWaits(), 0u);
        } else {
            ASSERT_FALSE(questions.empty());
            EXPECT_NE(questions.front().find("Computer-Reeder?"), std::string::npos) << questions.front();
            // As many as the slots 1 to 4 leave, and no more.
            for (const char option : std::string(c.options) + std::to_string(5 - c.humans)) {
                // The loop tries the expected options and the next number after them, 5 less the
                // humans. One human gives 0 to 3, which must be offered, and 4, which must not;
                // three humans give 0 and 1, and then 2. The spaces around the digit make sure
                // that it stands alone as an option.
                const bool offered = std::string(c.options).find(option) != std::string::npos;
                EXPECT_EQ(questions.front().find(std::string(" ") + option + " ") != std::string::npos, offered)
                    << option << " in " << questions.front();
            }
        }
        const bool strengthAsked = std::any_of(questions.begin(), questions.end(), [](const std::string& q) {
            return q.find("Spielst\x84rke?") != std::string::npos;
        });
        // Choosing no computers must skip the second question, and choosing one or more must bring
        // it.
        EXPECT_EQ(strengthAsked, c.computers > 0);
        // The computer shipowners take the next slots under their default
        // names; the slots behind them stay passive.
        const nlohmann::json j = stateToJson(s);
        for (int slot = 1; slot <= kCompanySlots; ++slot) {
            const auto i = static_cast<std::size_t>(slot);
            // One human and two computers make slot 1 human, slots 2 and 3 computer and the ones
            // behind passive.
            const char* kind = slot <= c.humans ? "human" : slot <= c.humans + c.computers ? "computer" : "passive";
            EXPECT_EQ(j["players"][i]["kind"], kind) << slot;
            EXPECT_EQ(j["players"][i]["strength"], std::string(kind) == "computer" ? c.strength : 0) << slot;
            EXPECT_EQ(s.players[i].ownerName, slot <= c.humans ? "R" + std::to_string(slot) : s.defaultOwnerNames[i]);
            // Only a computer's slot has a player object behind it; for humans and passive
            // companies the game returns null.
            EXPECT_EQ(game.computer(slot) != nullptr, std::string(kind) == "computer") << slot;
        }
        EXPECT_EQ(j["computerCount"], c.computers);
    }
}

TEST(StartUp, ABadPictureEndsTheProgramWithItsMessage) {
    // The process number keeps test programs that run at the same time out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("sevantik-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto old = std::filesystem::current_path();
    // The picture is found by its bare name in the current directory, so the test has to move
    // there before the start-up runs.
    std::filesystem::current_path(dir);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the start-up opens it.
    std::ofstream("APIC.cga", std::ios::binary) << std::string("\xFD\0\0\0\0\x10\x00", 7) << "short";
    Start s(false);
    s.t.machine.addKey("c");
    s.t.machine.addWait(10000);
    try {
        StartUp::run(s.game);
        // Returning normally would mean that the damaged picture had been accepted.
        ADD_FAILURE() << "started";
    } catch (const FatalError& e) {
        // The message has to name the file and say what is wrong with it. These are EXPECTs and
        // not ASSERTs, so the directory is restored below even when one of them fails.
        EXPECT_NE(std::string(e.what()).find("APIC.cga"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("shorter"), std::string::npos) << e.what();
    }
    // The way back comes before the removal; otherwise the process, and the tests after this one,
    // would be left in a directory that no longer exists.
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sevantik
