#include "game/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/script.h"
#include "test_console.h"

namespace sevantik {
namespace {

using testing::TestConsole;

/// The entry screen on a fresh game, fed with keys.
struct Entry {
    Entry() : t(DisplayMode::Cga, false), random(0), game(t.console, random) {
        ScriptedRandom draws(std::vector<double>(20, 0.5));
        game.state.initialise(draws);
    }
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
    const Player& slot(int i) const { return game.state.players[static_cast<std::size_t>(i)]; }
    TestConsole t;
    UniformRandom random;
    Game game;
};

struct EntryCase {
    const char* what;
    std::vector<std::string> keys;
    int players;
    std::vector<std::pair<std::string, std::string>> names;  // slots 1..5
};

TEST(PlayerEntry, RowsLevelAndDefaultNames) {
    const std::vector<std::string> threeEmptyRows(6, "Enter");
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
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
    e.keys({"Anna", "Enter", "Reederei", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "2"});
    std::vector<std::string> rows;
    e.t.machine.setIdleHook([&] {
        if (e.t.machine.scriptDone()) rows = screenRows(e.t.machine.pixels());
    });
    EXPECT_THROW(StartUp::enterPlayers(e.game), ScriptFinished);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[3].substr(5, 31), "  Sevantik- ein Programm von   ");
    EXPECT_EQ(rows[4].substr(5, 31), kAuthorCredit);
    EXPECT_EQ(rows[6].substr(5, 31), kVersionCredit);
    EXPECT_EQ(std::string(kAuthorCredit).size(), 31u);
    EXPECT_EQ(std::string(kVersionCredit).size(), 31u);
    EXPECT_EQ(rows[10].substr(9, 17), "Name        Firma");
    EXPECT_EQ(rows[11].substr(6, 24), " Anna----   Reederei----");
    EXPECT_EQ(rows[12].substr(6, 24), " --------   ------------");
    // The level is written from column 28, over the end of the prompt.
    EXPECT_EQ(rows[15].substr(7, 24), "Die Spielstufe [1-3] 2  ");
    EXPECT_EQ(rows[17].substr(7, 22), "Dr\201cken Sie eine Taste");
    EXPECT_EQ(rows[18].substr(7, 21), " SPACE f\x81r Neueingabe");
}

/// The start-up up to the entry screen, on a machine with or without a mouse.
struct Start {
    explicit Start(bool mouse = true) : t(DisplayMode::Cga, mouse), random(0), game(t.console, random, 1) {}
    TestConsole t;
    UniformRandom random;
    Game game;
};

TEST(StartUp, MouseFactorQuestionsRepeatUntilYes) {
    int positionQuestions = 0;
    bool shown = false;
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
    EXPECT_THROW(StartUp::run(s.game), ScriptFinished);
    EXPECT_EQ(s.game.input().state.mouseFactor, 1);
    EXPECT_EQ(s.game.screen().mode(), DisplayMode::Cga);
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
    two.t.machine.addMove(300, 150);
    two.t.machine.idleWait();
    EXPECT_DOUBLE_EQ(two.game.input().mouse.rawX(), 300);
    two.game.input().mouse.read();
    EXPECT_EQ(two.game.input().state.mouseX, 300);
}

TEST(StartUp, AKeyLosesToTheOptionUnderTheRestingMouse) {
    // After the reset the mouse rests in the middle of the screen, on " CGA ".
    Start s;
    s.t.machine.addKey("e");
    EXPECT_THROW(StartUp::run(s.game), ScriptFinished);
    EXPECT_EQ(s.game.screen().mode(), DisplayMode::Cga);
}

TEST(StartUp, TitleOnItsGroundForTenSecondsAlsoAcrossMidnight) {
    for (bool ega : {false, true}) {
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
                    titleFrom = s.t.machine.milliseconds() + 1;
                    ground = s.game.screen().pixel(5, 5);
                    shownGreen = s.t.machine.shownColour(2);
                }
                if (titleFrom != 0 && titleTo == 0 && s.game.pictures) titleTo = s.t.machine.milliseconds();
                if (s.t.machine.scriptDone() && s.t.machine.milliseconds() < 60000) s.t.machine.addWait(100);
            });
            EXPECT_THROW(StartUp::run(s.game), ScriptFinished);
            ASSERT_NE(titleFrom, 0u) << ega << " " << startOfDay;
            EXPECT_EQ(ground, ega ? 15 : 0);
            if (ega) {
                EXPECT_EQ(shownGreen, egaColour(10));
            }
            EXPECT_GE(titleTo - titleFrom + 1, 9000u) << startOfDay;
            EXPECT_LE(titleTo - titleFrom + 1, 10100u) << startOfDay;
            EXPECT_EQ(s.t.machine.shownColour(2), ega ? egaColour(2) : cgaColour(2));
            EXPECT_EQ(s.game.input().state.pointerX, 160);
            EXPECT_EQ(s.game.state.quarterLabels[4], "1/88");
        }
    }
}

TEST(StartUp, ABadPictureEndsTheProgramWithItsMessage) {
    const auto dir = std::filesystem::temp_directory_path() / ("sevantik-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::ofstream("APIC.cga", std::ios::binary) << std::string("\xFD\0\0\0\0\x10\x00", 7) << "short";
    Start s(false);
    s.t.machine.addKey("c");
    s.t.machine.addWait(10000);
    try {
        StartUp::run(s.game);
        ADD_FAILURE() << "started";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("APIC.cga"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("shorter"), std::string::npos) << e.what();
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sevantik
