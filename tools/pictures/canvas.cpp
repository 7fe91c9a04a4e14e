// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/canvas.h"

#include <algorithm>
#include <cmath>

#include "screen/font.h"
#include "screen/line_points.h"

namespace sevantik::art {

namespace {

using Mix = Ink::Mix;

}  // namespace

// Draws shapes and text into a screen-sized array of one colour number a pixel, and works out how
// a stored number looks in either display mode. Lines, outlines, fills and glyphs all end in
// setPixel(), which clips to the screen, so a shape may run over the edge. The array keeps numbers
// 0 to 15 and knows nothing of inks; shownIn() applies the ink table afterwards, by pixel
// position. Later drawing overwrites earlier drawing, so callers paint from back to front.
const InkTable& defaultInks() {
    // Sea and sky go cyan, earth and wood magenta, light things white.
    static const InkTable inks{{
        {0, 0, Mix::Solid},          // black
        {1, 0, Mix::Checker},        // blue: dark cyan
        {1, 0, Mix::ThreeQuarters},  // green
        {1, 1, Mix::Solid},          // cyan
        {2, 2, Mix::Solid},          // red
        {2, 2, Mix::Solid},          // magenta
        {2, 0, Mix::Checker},        // brown: dark magenta
        {3, 0, Mix::Checker},        // light grey
        {0, 3, Mix::Quarter},        // dark grey
        {1, 3, Mix::Checker},        // light blue
        {1, 3, Mix::Quarter},        // light green
        {1, 3, Mix::Quarter},        // light cyan
        {2, 3, Mix::Checker},        // light red
        {2, 3, Mix::Checker},        // light magenta
        {3, 2, Mix::Quarter},        // yellow: white with a little magenta
        {3, 3, Mix::Solid},          // white
    }};
    return inks;
}

int shownIn(DisplayMode mode, int colour, int x, int y, const InkTable& inks) {
    if (mode == DisplayMode::Ega) return colour & 15;
    const Ink& ink = inks[static_cast<std::size_t>(colour & 15)];
    switch (ink.mix) {
    case Mix::Solid:
        return ink.first;
    case Mix::Checker:
        // The pattern hangs on screen coordinates, not on the shape, so neighbouring areas of one
        // colour join without a seam: (0, 0) gets `first`, (1, 0) `second`.
        return ((x + y) & 1) ? ink.second : ink.first;
    case Mix::Quarter:
        return ((x & 1) == 0 && (y & 1) == 0) ? ink.second : ink.first;
    case Mix::ThreeQuarters:
        // `second` takes one pixel of each 2 x 2 block, as in Quarter, but at the odd corner: (1,
        // 1) instead of (0, 0).
        return ((x & 1) == 1 && (y & 1) == 1) ? ink.second : ink.first;
    }
    return ink.first;
}

int Canvas::pixel(int x, int y) const {
    // Outside the screen reads as 0, which a caller cannot tell from a black pixel.
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    return pixels_[static_cast<std::size_t>(y * kScreenWidth + x)];
}

void Canvas::setPixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    pixels_[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(colour & 15);
}

void Canvas::line(Point a, Point b, int colour) {
    // Ends round to the nearest pixel, halves away from zero, so 9.5 becomes 10 and 10.5 becomes
    // 11.
    forEachLinePoint(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                     static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)),
                     [&](int x, int y) { setPixel(x, y, colour); });
}

void Canvas::thickLine(Point a, Point b, int width, int colour) {
    // Centres the pen on the line. Width 3 gives offsets -1, 0 and 1; width 2 gives -0.5 and 0.5,
    // which from 10 round to pixels 10 and 11.
    const double half = (width - 1) / 2.0;
    for (int oy = 0; oy < width; ++oy) {
        for (int ox = 0; ox < width; ++ox) {
            line({a.x + ox - half, a.y + oy - half}, {b.x + ox - half, b.y + oy - half}, colour);
        }
    }
}

void Canvas::box(int x1, int y1, int x2, int y2, int colour) {
    line({double(x1), double(y1)}, {double(x2), double(y1)}, colour);
    line({double(x1), double(y2)}, {double(x2), double(y2)}, colour);
    line({double(x1), double(y1)}, {double(x1), double(y2)}, colour);
    line({double(x2), double(y1)}, {double(x2), double(y2)}, colour);
}

void Canvas::fillBox(int x1, int y1, int x2, int y2, int colour) {
    // The corners may come in either order, and both belong to the box.
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) setPixel(x, y, colour);
    }
}

void Canvas::ditherBox(int x1, int y1, int x2, int y2, int colour1, int colour2) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) setPixel(x, y, ((x + y) & 1) ? colour2 : colour1);
    }
}

void Canvas::fillPolygon(const std::vector<Point>& points, int colour) {
    if (points.size() < 3) return;
    double top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Only rows on the screen are scanned; setPixel() clips the columns.
    const int y1 = std::max(0, static_cast<int>(std::floor(top))),
              y2 = std::min(kScreenHeight - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int y = y1; y <= y2; ++y) {
        const double sy = y + 0.5;  // sample at pixel centres
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // One end counts when it lies on the sample line, the other does not, so a corner
            // where the outline passes through is counted once and the crossings stay even in
            // number. Level edges never match, which keeps the division below from dividing by
            // zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        // Crossings arrive in outline order; the pairing below needs them from left to right, with
        // the inside between first and second, third and fourth.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Fills the pixels whose centres lie between the crossings: 2.0 and 5.0 give 2 to 4,
            // while 2.6 and 3.4 give 3 to 2, so nothing is drawn.
            const int xa = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int xb = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            for (int x = xa; x <= xb; ++x) setPixel(x, y, colour);
        }
    }
}

void Canvas::polygon(const std::vector<Point>& points, int colour) {
    for (std::size_t i = 0; i < points.size(); ++i) line(points[i], points[(i + 1) % points.size()], colour);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, int colour) {
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // Measured from whole pixel coordinates, not from centres as in fillPolygon(): radius
            // 2 around 5 reaches from 3 to 7.
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) setPixel(x, y, colour);
        }
    }
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, int colour) {
    // More segments for larger outlines, at least 16: radii 6 and 2.4 give 33. The last step comes
    // back to the start and closes the curve.
    const int steps = std::max(16, static_cast<int>(4 * (rx + ry)));
    Point previous{cx + rx, cy};
    for (int i = 1; i <= steps; ++i) {
        const double t = 2 * M_PI * i / steps;
        const Point next{cx + rx * std::cos(t), cy + ry * std::sin(t)};
        line(previous, next, colour);
        previous = next;
    }
}

void Canvas::text(int x, int y, std::string_view s, int colour, int scale) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Plain char may be signed, and a code page 437 byte such as 0x81 would then index before
        // the font.
        const Glyph& g = kFont[static_cast<unsigned char>(s[i])];
        const int left = x + static_cast<int>(i) * 8 * scale;
        for (int row = 0; row < 8; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                // The top bit is the leftmost font pixel; clear bits draw nothing, so the
                // background shows through.
                if (g[static_cast<std::size_t>(row)] & (0x80 >> bit)) {
                    fillBox(left + bit * scale, y + row * scale, left + bit * scale + scale - 1,
                            y + row * scale + scale - 1, colour);
                }
            }
        }
    }
}

void Canvas::outlinedText(int x, int y, std::string_view s, int colour, int outline, int scale) {
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            if (ox || oy) text(x + ox, y + oy, s, outline, scale);
        }
    }
    // Drawn last, because the eight shifted copies also cover the strokes themselves.
    text(x, y, s, colour, scale);
}

void Canvas::recolour(int x1, int y1, int x2, int y2, int from, int to) {
    // Unlike fillBox(), this needs the corners in order; reversed ones change nothing.
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (pixel(x, y) == from) setPixel(x, y, to);
        }
    }
}

}  // namespace sevantik::art
