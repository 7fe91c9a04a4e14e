// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "screen/font.h"
#include "screen/screen_text.h"
#include "test_console.h"

namespace sevantik {
namespace {

using testing::TestConsole;

// The text grid is 40 columns wide and counts from 1. "Hafen" placed at column 38 fills columns 38
// to 40 with "Haf" and carries on at column 1 of the next row, so the cursor ends at column 3,
// just behind "en".
TEST(ScreenText, CursorWrapsAndReadsBack) {
    TestConsole t;
    Screen& s = t.screen();
    s.placeText(38, 3);
    s.writeText("Hafen");
    EXPECT_EQ(t.text(38, 3, 3), "Haf");
    EXPECT_EQ(t.text(1, 4, 3), "en ");
    EXPECT_EQ(s.cursorColumn(), 3);
    EXPECT_EQ(s.cursorRow(), 4);

    s.placeText(5, 10);
    // The six letters alone would leave the cursor at column 11 of row 10; writeLine must also end
    // the line, which puts it at column 1 of row 11.
    s.writeLine("Reeder");
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.cursorRow(), 11);

    // Column first, row second; reals round halves to the even neighbour.
    s.placeText(2.5, 7.5);
    // 2.5 going to 2 rules out rounding halves up, and 7.5 going to 8 rules out cutting the
    // fraction off.
    EXPECT_EQ(s.cursorColumn(), 2);
    EXPECT_EQ(s.cursorRow(), 8);
}

// Every character the game writes reads back as itself, and a capital
// umlaut stands as tall as a capital: its letter begins on the glyph's
// second row, a small one's on the third.
TEST(ScreenText, EveryCharacterOfTheGameReadsBackAsItself) {
    TestConsole t;
    Screen& s = t.screen();
    std::string written;
    // Codes 32 to 126 are 95 characters; with the nine bytes added below that makes 104, which
    // fill rows 1 and 2 and 24 cells of row 3.
    for (int c = 32; c < 127; ++c) written += static_cast<char>(c);
    written += "\x84\x94\x81\x8e\x99\x9a\xe1\xaf\xdb";  // ä ö ü Ä Ö Ü ß » █
    s.placeText(1, 1);
    s.writeText(written);
    const std::vector<std::string> rows = screenRows(t.machine.pixels());
    std::string read;
    // r runs over 0, 1 and 2 and gathers 120 characters. Only the first 104 are compared, as the
    // rest of the third row was never written.
    for (std::size_t r = 0; r * 40 < written.size(); ++r) read += rows[r];
    EXPECT_EQ(read.substr(0, written.size()), written);
    for (const auto& [capital, small] : {std::pair{0x8e, 0x84}, {0x99, 0x94}, {0x9a, 0x81}}) {
        EXPECT_NE(kFont[static_cast<std::size_t>(capital)][1], 0) << capital;
        EXPECT_EQ(kFont[static_cast<std::size_t>(small)][1], 0) << small;
    }
}

TEST(ScreenText, ClearRowsBlanksThreeRowsAndMovesOn) {
    TestConsole t;
    Screen& s = t.screen();
    s.fillBox(0, 0, 319, 199, 4);
    s.clearRows(5);
    EXPECT_EQ(s.cursorRow(), 8);
    EXPECT_EQ(s.cursorColumn(), 1);
    for (int y : {31, 32, 55, 56}) {
        for (int x : {0, 160, 319}) EXPECT_EQ(t.pixel(x, y), (y >= 32 && y <= 55) ? 0 : 4) << x << "," << y;
    }
}

TEST(ScreenText, CellsAreOpaqueOverPictures) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        TestConsole t(mode);
        Screen& s = t.screen();
        s.fillBox(0, 0, 319, 199, 2);
        s.drawLine(0, 3, 319, 3, 1);  // a picture of two colours shows no glyph
        s.placeText(1, 1);
        s.writeText("\x94");  // ö
        EXPECT_EQ(t.text(1, 1, 1), "\x94");
        // '\0' marks a cell whose pixels match no glyph; index 1 is column 2.
        EXPECT_EQ(t.row(1)[1], '\0');  // the next cell still shows the picture
        int ink = 0, background = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) (t.pixel(x, y) == 0 ? background : ink)++;
        }
        EXPECT_GT(ink, 0);
        EXPECT_EQ(ink + background, 64);
        // One lit pixel of the two is enough, since 15 | 0 is 15. If the fill showed through at
        // both, the result would be 2.
        EXPECT_EQ(t.pixel(2, 0) | t.pixel(5, 0), mode == DisplayMode::Ega ? 15 : 3);
    }
}

TEST(ScreenText, TextColourOnlyInSixteenColours) {
    TestConsole ega(DisplayMode::Ega), cga(DisplayMode::Cga);
    for (TestConsole* t : {&ega, &cga}) {
        t->screen().setTextColour(12);
        t->screen().placeText(1, 1);
        t->screen().writeText("E");
    }
    EXPECT_EQ(ega.pixel(1, 0), 12);
    EXPECT_EQ(cga.pixel(1, 0), 3);
}

TEST(ScreenText, NumbersAndPatternsAtTheCursor) {
    TestConsole t;
    Screen& s = t.screen();
    s.placeText(1, 2);
    s.writeNumber(-3);
    // The pattern is six cells wide, so 0.5 becomes "  0.50". The plain numbers end in a blank,
    // and 2.5 also has one in front where -3 has its sign: 3 + 6 + 5 = 14 cells.
    s.writePattern("###.##", 0.5);
    s.writeNumber(2.5f, true);
    EXPECT_EQ(t.text(1, 2, 14), "-3   0.50 2.5 ");
    EXPECT_EQ(s.cursorRow(), 3);
}

TEST(ScreenText, WritingPastTheLastRowScrollsUp) {
    TestConsole t;
    Screen& s = t.screen();
    s.placeText(1, 2);
    s.writeText("oben");
    s.clearRows(23);  // ends just past the last row without moving anything
    EXPECT_EQ(t.text(1, 2, 4), "oben");
    // The cursor waits at row 26 until a character is written. Only then does the screen move up a
    // row, taking "oben" from row 2 to row 1 and leaving row 25 for the "X".
    s.writeText("X");
    EXPECT_EQ(t.text(1, 1, 4), "oben");
    EXPECT_EQ(t.text(1, 25, 1), "X");
}

TEST(Drawing, ColoursClampInFourColours) {
    TestConsole t(DisplayMode::Cga);
    Screen& s = t.screen();
    s.drawBox(10, 10, 20, 20, 15);
    s.drawBox(30, 10, 40, 20, 3);
    // Colour 9 tells clamping from masking: clamped it is 3, while its low two bits alone would
    // give 1. For 15 both ways give 3.
    s.drawLine(0, 0, 5, 0, 9);
    EXPECT_EQ(t.pixel(10, 15), 3);
    EXPECT_EQ(t.pixel(30, 15), 3);
    EXPECT_EQ(t.pixel(3, 0), 3);
    EXPECT_EQ(t.pixel(15, 15), 0);
}

TEST(Drawing, ShapesClipAtTheScreenEdge) {
    TestConsole t;
    Screen& s = t.screen();
    s.fillBox(-50, -50, 5, 5, 6);
    // The line falls one pixel per column, so at x = 309 it reaches y = 199, the last visible
    // line.
    s.drawLine(300, 190, 400, 290, 7);
    s.drawBox(310, -3, 330, 3, 8);
    EXPECT_EQ(t.pixel(0, 0), 6);
    EXPECT_EQ(t.pixel(5, 5), 6);
    EXPECT_EQ(t.pixel(6, 6), 0);
    EXPECT_EQ(t.pixel(309, 199), 7);
    EXPECT_EQ(t.pixel(310, 3), 8);
    EXPECT_EQ(t.pixel(315, 3), 8);
    EXPECT_EQ(t.pixel(315, 0), 0);
}

TEST(Drawing, FramedWindowAndShadow) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        TestConsole t(mode);
        Screen& s = t.screen();
        s.placeText(3, 4);
        // The inner outline sits 13 pixels inside the outer one, as 54 + 13 = 67 and 123 - 13 =
        // 110. The shadow is the window shifted by 9 pixels both ways: it starts at x = 63 and y =
        // 56 and ends at x = 295 and y = 132.
        s.drawFramedWindow(54, 47, 286, 123);
        const int white = mode == DisplayMode::Ega ? 15 : 3;
        EXPECT_EQ(t.pixel(54, 47), white);
        EXPECT_EQ(t.pixel(286, 123), white);
        EXPECT_EQ(t.pixel(67, 60), white);  // inner outline
        EXPECT_EQ(t.pixel(273, 110), white);
        EXPECT_EQ(t.pixel(100, 80), 0);   // inside kept
        EXPECT_EQ(t.pixel(287, 56), 1);   // right shadow
        EXPECT_EQ(t.pixel(295, 124), 1);  // bottom shadow corner
        EXPECT_EQ(t.pixel(63, 132), 1);
        EXPECT_EQ(t.pixel(62, 132), 0);
        EXPECT_EQ(t.pixel(287, 55), 0);
        EXPECT_EQ(s.cursorColumn(), 3);  // the cursor stays
        EXPECT_EQ(s.cursorRow(), 4);
    }
}

TEST(Display, PaletteRemapsWhatIsShown) {
    TestConsole t;
    Screen& s = t.screen();
    s.fillBox(0, 0, 9, 9, 2);
    s.setPalette(2, 10);
    EXPECT_EQ(t.machine.shownColour(2), egaColour(10));
    s.setPalette(2, 2);
    EXPECT_EQ(t.machine.shownColour(2), egaColour(2));
    EXPECT_EQ(t.pixel(5, 5), 2);  // display memory keeps the colour number

    TestConsole cga(DisplayMode::Cga);
    cga.screen().setPalette(1, 12);  // no remapping in four colours
    EXPECT_EQ(cga.machine.shownColour(1), cgaColour(1));
    EXPECT_EQ(cgaColour(1), (std::array<std::uint8_t, 3>{0x55, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace sevantik
