// SPDX-License-Identifier: GPL-3.0-or-later
// The display with its text cursor: modes, colours, text, lines, boxes and blocks.
#pragma once

#include <array>
#include <string_view>

#include "platform/machine.h"
#include "screen/block.h"

namespace sevantik {

constexpr int kTextColumns = 40;
constexpr int kTextRows = 25;

/// Rounds a real coordinate to the nearest whole number, halves to the even neighbour.
int roundEven(double x);

/// The logical colours the dialogs draw with, per mode.
constexpr std::array<int, 16> kColourMapCga{0, 1, 0, 3, 1, 3, 1, 1, 2, 3, 2, 3, 3, 1, 2, 3};
constexpr std::array<int, 16> kColourMapEga{0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};

class Screen {
public:
    explicit Screen(Machine& machine);

    Machine& machine() { return machine_; }
    DisplayMode mode() const { return mode_; }
    bool egaMode() const { return mode_ == DisplayMode::Ega; }
    bool cgaMode() const { return mode_ == DisplayMode::Cga; }

    /// Logical colour to drawing colour of the mode in use; filled by the start-up.
    std::array<int, 16> colourMap = kColourMapCga;

    /// Switches the mode; clears the screen and puts the cursor at row 1, column 1.
    void setMode(DisplayMode mode);
    /// Fills the screen with colour 0; cursor to row 1, column 1.
    void clear();
    /// 16-colour mode only: colour number `number` is shown as hardware colour `colour`.
    void setPalette(int number, int colour);
    /// 16-colour mode only: the colour of the glyphs written from now on.
    void setTextColour(int colour);

    /// Moves the text cursor; column first, row second.
    void placeText(double column, double row);
    int cursorColumn() const { return column_; }
    int cursorRow() const { return row_; }
    /// Puts the cursor back where it stood, the row below the last included.
    void restoreCursor(int column, int row);
    int textColour() const { return textColour_; }
    void writeText(std::string_view text);
    /// Moves the cursor and writes the text there, without a line end.
    void writeAt(double column, double row, std::string_view text);
    /// The same with a line end after the text.
    void writeLineAt(double column, double row, std::string_view text);
    /// A text of several lines (split at '\n'), each from `column` a row below the one before.
    void writeLinesAt(double column, double row, std::string_view text) { writeLinesAt(column, row, 1, text); }
    /// The same with `step` rows from one line to the next.
    void writeLinesAt(double column, double row, int step, std::string_view text);
    void writeLine(std::string_view text);
    /// The number text of x and one blank; a line end after it when asked.
    void writeNumber(float x, bool lineEnd = false);
    void writeLongNumber(double x, bool lineEnd = false);
    /// x through a digit pattern such as "###.##".
    void writePattern(std::string_view pattern, double x, bool lineEnd = false);
    /// Blanks rows r to r + 2; the cursor ends at column 1 of row r + 3.
    void clearRows(int row);

    // Pixels outside the screen are not drawn; colours above 3 draw as 3 in the 4-colour mode.
    void drawLine(double x1, double y1, double x2, double y2, int colour = 15);
    void drawBox(double x1, double y1, double x2, double y2, int colour = 15);
    void fillBox(double x1, double y1, double x2, double y2, int colour = 15);
    /// The double frame with a drop shadow that most screens draw first; the inside is kept.
    void drawFramedWindow(double x1, double y1, double x2, double y2);

    /// Copies the rectangle (both corners included) into the block.
    void grabBlock(double x1, double y1, double x2, double y2, Block& target);
    /// Draws the block with its top-left corner at (x, y).
    void putBlock(double x, double y, const Block& block, PutMode mode);

    /// The colour number at a pixel (0 outside the screen).
    int pixel(int x, int y) const;
    void setPixel(int x, int y, int colour);

private:
    void writeChar(unsigned char c);
    void lineEnd();
    int drawingColour(int colour) const;

    Machine& machine_;
    DisplayMode mode_ = DisplayMode::Cga;
    int textColour_ = 15;
    int row_ = 1;
    int column_ = 1;
};

}  // namespace sevantik
