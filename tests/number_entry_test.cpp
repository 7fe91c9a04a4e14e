// SPDX-License-Identifier: GPL-3.0-or-later
// The market menus' shared pieces: the number entry and the menu marker.
#include "ui/number_entry.h"

#include <gtest/gtest.h>

#include "platform/script.h"
#include "test_console.h"
#include "ui/menu_marker.h"

namespace sevantik {
namespace {

using testing::TestConsole;

// Runs the number entry and the menu marker on scripted input and compares texts, screen cells and
// marker lines with expected ones. NumberEntry::read() returns the typed text, and value() turns
// such a text into a number, so "500\r" from the one is 500 to the other. For the marker,
// readKey() takes in one input and move() then shifts the line within the given limits, so the
// tests call them in pairs.
TEST(NumberEntry, ValueOfTheText) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},        {"500\r", 500}, {"1.5\r", 1.5},   {"123456", 123456}, {"abc\r", 0}, {"-20\r", -20},
        {"12ab3", 12},  {".5\r", 0.5},  {"-.25", -0.25}, {"7.\r", 7},         {"-\r", 0},   {".\r", 0},
        {" 42\r", 42},  {"1e5\r", 1},   {"--3", 0},      {"3.2.1", 3.2},
    };
    // Reading stops at the first character that does not fit: "12ab3" gives 12 and "1e5" gives 1,
    // as exponents are not read. With no number at the start the value is 0.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumberEntry::value(c.text), c.value) << c.text;
}

struct EntryRun {
    // Dashes fill the six cells of the entry, so the tests can see which cells were written and
    // which Backspace set back.
    EntryRun() { t.screen().writeAt(25, 15, "------"); }
    TestConsole t;
};

TEST(NumberEntry, KeysCursorAndBackspace) {
    const struct {
        std::vector<const char*> keys;
        const char* text;
        const char* cells;  // columns 25..30 after the entry
    } cases[] = {
        {{"5", "0", "0", "Enter"}, "500\r", "500---"},
        {{"Enter"}, "", "------"},
        {{"1", "2", "3", "4", "5", "6"}, "123456", "123456"},  // the sixth character ends it
        {{"Backspace", "7", "Enter"}, "7\r", "7-----"},         // nothing to take back at the start
        {{"1", "2", "Backspace", "Enter"}, "1\r", "1-----"},
        {{"Up", "F1", "Tab", "a", "-", "Enter"}, "a-\r", "a-----"},  // extended keys and controls dropped
        {{"1", ".", "5", "Enter"}, "1.5\r", "1.5---"},
    };
    for (const auto& c : cases) {
        EntryRun e;
        for (const char* k : c.keys) e.t.machine.addKey(keyTextOfName(k));
        EXPECT_EQ(NumberEntry::read(e.t.console, 25, 15), c.text);
        EXPECT_EQ(e.t.text(25, 15, 6), c.cells) << c.text;
    }
}

TEST(NumberEntry, BackspaceLeavesTheCursorWhereTheCharacterStood) {
    EntryRun e;
    e.t.machine.addKey("1");
    e.t.machine.addKey("2");
    e.t.machine.addKey("\b");
    std::string seen;
    // The script has neither Enter nor a sixth character, so read() ends by an exception. The hook
    // keeps the cells as they stand once the script is used up.
    e.t.machine.setIdleHook([&] {
        if (e.t.machine.scriptDone() && seen.empty()) seen = e.t.text(25, 15, 6);
    });
    EXPECT_THROW(NumberEntry::read(e.t.console, 25, 15), ScriptFinished);
    EXPECT_EQ(seen, "1\xdb----");
}

TEST(MenuMarker, KeysMoveOneLineAndStopAtTheEnds) {
    TestConsole t(DisplayMode::Cga, false);
    MenuMarker marker(t.console, 7);
    std::vector<int> lines;
    for (int i = 0; i < 7; ++i) t.machine.addKey("8");
    t.machine.addKey(keyTextOfName("Down"));
    t.machine.addKey("\r");
    for (int i = 0; i < 9; ++i) {
        marker.readKey();
        marker.move(1, 7);
        lines.push_back(marker.selected);
    }
    EXPECT_EQ(lines, (std::vector<int>{6, 5, 4, 3, 2, 1, 1, 2, 2}));
    EXPECT_EQ(t.input().state.mouseButtons, 1);  // Enter stands for the left button
}

TEST(MenuMarker, MouseMovesOneLineAPassHoweverFar) {
    TestConsole t;
    t.input().mouse.reset();
    MenuMarker marker(t.console, 1);
    // Only the direction counts: 150 moves one line down, 20 one up, and 21 one down again.
    for (int y : {150, 20, 20, 21}) t.machine.addMove(100, y);
    std::vector<int> lines;
    for (int i = 0; i < 4; ++i) {
        marker.readKey();
        marker.move(1, 6);
        lines.push_back(marker.selected);
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 1, 1, 2}));
}

}  // namespace
}  // namespace sevantik
