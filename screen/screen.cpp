// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "screen/font.h"
#include "screen/line_points.h"
#include "screen/number_text.h"

namespace sevantik {

// Draws text, lines, boxes and blocks into the machine's pixel array, one byte a pixel holding a
// colour number. Text passes through writeChar, which paints the cell under the cursor and moves
// the cursor on; lines go point by point through setPixel, while filled boxes and blocks write the
// array themselves after clipping. The mode, kept in step with the machine by setMode, decides how
// colours are narrowed and how block bytes are packed. The cursor may rest on the row below the
// last, and the scroll that follows from it waits for the next character.
int roundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

Screen::Screen(Machine& machine) : machine_(machine) { mode_ = machine_.mode(); }

void Screen::setMode(DisplayMode mode) {
    mode_ = mode;
    machine_.setMode(mode);
    row_ = column_ = 1;
}

void Screen::clear() {
    machine_.pixels().fill(0);
    row_ = column_ = 1;
}

void Screen::setPalette(int number, int colour) {
    if (egaMode()) machine_.setPalette(number, colour);
}

void Screen::setTextColour(int colour) {
    // Only the low four bits count, so 17 becomes 1; in the 4-colour mode the call changes nothing
    // and the old colour stays.
    if (egaMode()) textColour_ = colour & 15;
}

void Screen::placeText(double column, double row) {
    // Halves go to the even neighbour before the clamp: 2.5 gives column 2, 3.5 gives column 4,
    // and 0 gives column 1.
    column_ = std::clamp(roundEven(column), 1, kTextColumns);
    row_ = std::clamp(roundEven(row), 1, kTextRows);
}

void Screen::restoreCursor(int column, int row) {
    column_ = std::clamp(column, 1, kTextColumns);
    // Row 26 is a valid state here, unlike in placeText: it means a scroll is due. Clamped to 25,
    // the next character would overwrite the last row instead of moving the text up.
    row_ = std::clamp(row, 1, kTextRows + 1);
}

void Screen::writeChar(unsigned char c) {
    // A row past the last one is entered only when something is written there:
    // the text area then moves up one row, as the old text output did.
    if (row_ > kTextRows) {
        auto& px = machine_.pixels();
        // Source and destination overlap, so memmove is needed. Eight pixel lines make one text
        // row, and the last eight are blanked afterwards.
        std::memmove(px.data(), px.data() + 8 * kScreenWidth, (kScreenHeight - 8) * kScreenWidth);
        std::fill(px.end() - 8 * kScreenWidth, px.end(), std::uint8_t{0});
        row_ = kTextRows;
    }
    const Glyph& glyph = kFont[c];
    // In the 4-colour mode text is drawn in colour 3, whatever textColour_ holds.
    const int colour = drawingColour(cgaMode() ? 3 : textColour_);
    const int x0 = 8 * (column_ - 1), y0 = 8 * (row_ - 1);
    auto& px = machine_.pixels();
    for (int y = 0; y < 8; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        std::uint8_t* line = px.data() + (y0 + y) * kScreenWidth + x0;
        // Bit 0x80 is the leftmost pixel. Clear bits write 0 as well, so a character wipes out
        // what its cell showed before.
        for (int x = 0; x < 8; ++x) line[x] = (bits & (0x80 >> x)) ? static_cast<std::uint8_t>(colour) : 0;
    }
    // After column 40 of row 25 the cursor moves to row 26 without scrolling, so the whole grid
    // can be filled and stay in place.
    if (++column_ > kTextColumns) {
        column_ = 1;
        ++row_;
    }
}

void Screen::lineEnd() {
    column_ = 1;
    // The row stops at 26, so several line ends at the bottom cause one scroll, not several. A
    // text that fills column 40 has wrapped already: 40 characters from row 5, then a line end,
    // leave the cursor at row 7.
    if (row_ <= kTextRows) ++row_;
}

void Screen::writeText(std::string_view text) {
    // Bytes are font indexes, so a '\n' draws glyph 10 and moves to no new line; writeLinesAt does
    // the splitting.
    for (char c : text) writeChar(static_cast<unsigned char>(c));
}

void Screen::writeAt(double column, double row, std::string_view text) {
    placeText(column, row);
    writeText(text);
}

void Screen::writeLineAt(double column, double row, std::string_view text) {
    placeText(column, row);
    writeLine(text);
}

void Screen::writeLinesAt(double column, double row, int step, std::string_view text) {
    for (;;) {
        const std::size_t end = text.find('\n');
        // Without a further '\n', end is npos and substr takes the rest. A text ending in '\n'
        // still gives a last, empty line. placeText clamps the row, so lines past the bottom land
        // on row 25 rather than scroll.
        writeLineAt(column, row, text.substr(0, end));
        row += step;
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

void Screen::writeLine(std::string_view text) {
    writeText(text);
    lineEnd();
}

void Screen::writeNumber(float x, bool withLineEnd) {
    writeText(numberText(x) + " ");
    if (withLineEnd) lineEnd();
}

void Screen::writeLongNumber(double x, bool withLineEnd) {
    writeText(longNumberText(x) + " ");
    if (withLineEnd) lineEnd();
}

void Screen::writePattern(std::string_view pattern, double x, bool withLineEnd) {
    writeText(patternText(pattern, x));
    if (withLineEnd) lineEnd();
}

void Screen::clearRows(int row) {
    placeText(1, row);
    // Relies on writeChar's wrapping to cover three rows. With row 23 the cursor ends on row 26
    // and nothing moves; from row 24 on, the third row scrolls the screen.
    writeText(std::string(3 * kTextColumns, ' '));
}

int Screen::drawingColour(int colour) const {
    // The modes narrow differently: 7 becomes 3 here by clamping, while the 16-colour mode masks,
    // turning 16 into 0.
    if (cgaMode()) return std::clamp(colour, 0, 3);
    return colour & 15;
}

int Screen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    return machine_.pixels()[static_cast<std::size_t>(y * kScreenWidth + x)];
}

void Screen::setPixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    machine_.pixels()[static_cast<std::size_t>(y * kScreenWidth + x)] =
        static_cast<std::uint8_t>(drawingColour(colour));
}

void Screen::drawLine(double x1, double y1, double x2, double y2, int colour) {
    // The ends are not clipped; setPixel drops the points outside, so a line that leaves the
    // screen keeps its slope.
    forEachLinePoint(roundEven(x1), roundEven(y1), roundEven(x2), roundEven(y2),
                     [&](int x, int y) { setPixel(x, y, colour); });
}

void Screen::drawBox(double x1, double y1, double x2, double y2, int colour) {
    drawLine(x1, y1, x2, y1, colour);
    drawLine(x1, y2, x2, y2, colour);
    drawLine(x1, y1, x1, y2, colour);
    drawLine(x2, y1, x2, y2, colour);
}

void Screen::fillBox(double fx1, double fy1, double fx2, double fy2, int colour) {
    // The corners may come in either order: 10.5 and 3 give 3 to 10.
    const int x1 = std::max(0, std::min(roundEven(fx1), roundEven(fx2)));
    const int x2 = std::min(kScreenWidth - 1, std::max(roundEven(fx1), roundEven(fx2)));
    const int y1 = std::max(0, std::min(roundEven(fy1), roundEven(fy2)));
    const int y2 = std::min(kScreenHeight - 1, std::max(roundEven(fy1), roundEven(fy2)));
    const auto c = static_cast<std::uint8_t>(drawingColour(colour));
    for (int y = y1; y <= y2; ++y) {
        auto* line = machine_.pixels().data() + y * kScreenWidth;
        std::fill(line + x1, line + x2 + 1, c);
    }
}

void Screen::grabBlock(double fx1, double fy1, double fx2, double fy2, Block& target) {
    const int x1 = std::min(roundEven(fx1), roundEven(fx2)), x2 = std::max(roundEven(fx1), roundEven(fx2));
    const int y1 = std::min(roundEven(fy1), roundEven(fy2)), y2 = std::max(roundEven(fy1), roundEven(fy2));
    const int width = x2 - x1 + 1, height = y2 - y1 + 1;
    // Checked before packing, since the bytes below are laid out for the screen's mode and the
    // target would read them by its own.
    if (target.mode() != mode_) throw std::logic_error("block of another display mode");
    const std::size_t rowBytes = Block::rowBytes(mode_, width);
    std::vector<std::uint8_t> bytes(Block::sizeBytes(mode_, width, height), 0);
    // The 4-colour header counts bits, not pixels: a width of 160 is stored as 320, low byte 0x40,
    // high byte 0x01.
    const int widthWord = cgaMode() ? 2 * width : width;
    bytes[0] = static_cast<std::uint8_t>(widthWord & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(widthWord >> 8);
    bytes[2] = static_cast<std::uint8_t>(height & 0xFF);
    bytes[3] = static_cast<std::uint8_t>(height >> 8);
    const std::size_t planeBytes = rowBytes / 4;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bytes.data() + 4 + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            // Points outside the screen read as 0, so a rectangle over the edge keeps its full
            // size with colour 0 there.
            const int c = pixel(x1 + x, y1 + y);
            const auto ux = static_cast<std::size_t>(x);
            if (cgaMode()) {
                // Four pixels share a byte, the leftmost in the top two bits: x = 5 goes into byte
                // 1, shifted left by 4.
                row[ux / 4] |= static_cast<std::uint8_t>((c & 3) << (6 - 2 * (x % 4)));
            } else {
                // A row holds its four bit planes one after another. Colour 5 at x = 10 sets bit
                // 0x20 in byte 1 of planes 0 and 2.
                for (std::size_t plane = 0; plane < 4; ++plane) {
                    if (c & (1 << plane))
                        row[plane * planeBytes + ux / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                }
            }
        }
    }
    target.assign(std::move(bytes));
}

void Screen::putBlock(double fx, double fy, const Block& block, PutMode how) {
    // Tested before the mode, so an empty block of the other mode draws nothing and throws
    // nothing.
    if (block.empty()) return;
    if (block.mode() != mode_) throw std::logic_error("block of another display mode");
    const int x0 = roundEven(fx), y0 = roundEven(fy);
    const int width = block.pixelWidth(), height = block.height();
    const std::size_t rowBytes = Block::rowBytes(mode_, width);
    const std::size_t planeBytes = rowBytes / 4;
    // Skips the width and height words; the pixel rows start behind them.
    const std::uint8_t* data = block.bytes().data() + 4;
    auto& px = machine_.pixels();
    for (int y = 0; y < height; ++y) {
        const int sy = y0 + y;
        if (sy < 0 || sy >= kScreenHeight) continue;
        const std::uint8_t* row = data + static_cast<std::size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const int sx = x0 + x;
            if (sx < 0 || sx >= kScreenWidth) continue;
            const auto ux = static_cast<std::size_t>(x);
            int c = 0;
            if (cgaMode()) {
                c = (row[ux / 4] >> (6 - 2 * (x % 4))) & 3;
            } else {
                for (std::size_t plane = 0; plane < 4; ++plane) {
                    if (row[plane * planeBytes + ux / 8] & (0x80 >> (x % 8))) c |= 1 << plane;
                }
            }
            auto& target = px[static_cast<std::size_t>(sy * kScreenWidth + sx)];
            // With Xor a second drawing at the same place restores the screen, and colour 0 leaves
            // it as it is; otherwise colour 0 overwrites too.
            target = static_cast<std::uint8_t>(how == PutMode::Xor ? (target ^ c) : c);
        }
    }
}

}  // namespace sevantik
