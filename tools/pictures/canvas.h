// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface for the game's artwork: drawn once in the 16 colours,
// shown in the 4-colour mode through a table of inks with ordered dithering.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace sevantik::art {

struct Point {
    double x;
    double y;
};

/// How one of the 16 colours looks in the 4-colour mode: two of its colours
/// mixed in a fixed pattern.
struct Ink {
    enum class Mix { Solid, Checker, Quarter, ThreeQuarters };
    int first = 0;   ///< the colour of most (or all) of the pixels
    int second = 0;  ///< mixed in by the pattern
    Mix mix = Mix::Solid;
};

using InkTable = std::array<Ink, 16>;

/// A reading of the 16 colours in black, cyan, magenta and white.
const InkTable& defaultInks();

class Canvas {
public:
    Canvas() { pixels_.fill(0); }

    int pixel(int x, int y) const;
    void setPixel(int x, int y, int colour);
    void line(Point a, Point b, int colour);
    /// A thicker line: a square pen of `width` pixels.
    void thickLine(Point a, Point b, int width, int colour);
    void box(int x1, int y1, int x2, int y2, int colour);
    void fillBox(int x1, int y1, int x2, int y2, int colour);
    /// Two colours in a checkerboard; for shading in both modes.
    void ditherBox(int x1, int y1, int x2, int y2, int colour1, int colour2);
    /// A closed polygon, filled by the even-odd rule; points in pixel coordinates.
    void fillPolygon(const std::vector<Point>& points, int colour);
    void polygon(const std::vector<Point>& points, int colour);
    void fillEllipse(double cx, double cy, double rx, double ry, int colour);
    void ellipse(double cx, double cy, double rx, double ry, int colour);
    /// Code page 437 text in the 8 x 8 font, `scale` pixels a font pixel, transparent behind.
    void text(int x, int y, std::string_view text, int colour, int scale = 1);
    /// Like text(), with a one-pixel outline in `outline` around every stroke.
    void outlinedText(int x, int y, std::string_view text, int colour, int outline, int scale = 1);
    /// Width in pixels of a text at a scale.
    static int textWidth(std::string_view text, int scale = 1) { return static_cast<int>(text.size()) * 8 * scale; }
    /// Replaces one colour by another inside a rectangle.
    void recolour(int x1, int y1, int x2, int y2, int from, int to);

    const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& pixels() const { return pixels_; }

private:
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_;
};

/// The colour number a pixel gets in a mode: itself in 16 colours, its ink's
/// dither at (x, y) in 4 colours.
int shownIn(DisplayMode mode, int colour, int x, int y, const InkTable& inks = defaultInks());

}  // namespace sevantik::art
