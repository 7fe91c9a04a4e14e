// SPDX-License-Identifier: GPL-3.0-or-later
// The award certificate, the last screen of the game. It covers everything
// written before, so it carries the whole wording itself. The game then writes
// the winner's name and the date into text rows 22 and 23 from column 8 in
// white on black: a black sash with gold edges runs there, out from behind
// the association's seal.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "tools/pictures/pictures.h"
#include "tools/pictures/ships.h"

namespace sevantik::art {

namespace {

// Rows 22 and 23 of the text grid, from column 8 to the right edge.
constexpr int kSashTop = 21 * 8, kSashBottom = 23 * 8 - 1, kSashLeft = 7 * 8;

struct Style {
    int ground;
    int gold, goldDark;
    int text;
    int rule;
};

Style styleFor(DisplayMode mode) {
    if (mode == DisplayMode::Ega) return {.ground = 1, .gold = 14, .goldDark = 6, .text = 15, .rule = 9};
    // Four colours have no yellow: gold is white metal with magenta shadows there.
    return {.ground = 0, .gold = 15, .goldDark = 4, .text = 15, .rule = 3};
}

// The wording keeps this much room from the gold frame on either side.
constexpr int kTextRoom = 296;

void centred(Canvas& c, int y, std::string_view text, int colour) {
    requireRoom(text, Canvas::textWidth(text), kTextRoom);
    c.text((kScreenWidth - Canvas::textWidth(text)) / 2, y, text, colour);
}

/// A small diamond, the frame's corner ornament.
void diamond(Canvas& c, double x, double y, double r, int colour) {
    c.fillPolygon({{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}}, colour);
}

void frame(Canvas& c, const Style& st) {
    c.box(2, 2, 317, 197, st.goldDark);
    c.box(3, 3, 316, 196, st.gold);
    c.box(7, 7, 312, 192, st.gold);
    for (int i = 12; i < 308; i += 6) {
        // A beaded rim between the lines along top and bottom.
        c.setPixel(i, 5, st.goldDark);
        c.setPixel(i, 194, st.goldDark);
    }
    for (int i = 12; i < 190; i += 6) {
        c.setPixel(5, i, st.goldDark);
        c.setPixel(314, i, st.goldDark);
    }
    for (double x : {5.5, 314.5}) {
        for (double y : {5.5, 194.5}) {
            diamond(c, x, y, 5, st.goldDark);
            diamond(c, x, y, 3, st.gold);
        }
    }
}

/// The association's seal: a gold rosette with its initials.
void seal(Canvas& c, std::string_view initials, const Style& st) {
    const double cx = 30.5, cy = 175.5;
    std::vector<Point> rosette;
    for (int i = 0; i < 48; ++i) {
        const double a = i * M_PI / 24, r = (i % 2) ? 20.5 : 23.5;
        rosette.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.fillPolygon(rosette, st.goldDark);
    c.fillEllipse(cx - 0.5, cy - 0.5, 18.5, 18.5, st.gold);
    c.ellipse(cx - 0.5, cy - 0.5, 15.5, 15.5, st.goldDark);
    // Three letters fit inside the inner ring.
    const int width = Canvas::textWidth(initials);
    requireRoom(initials, width, 24);
    c.text(31 - width / 2, 172, initials, st.goldDark);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + M_PI / 8;
        c.setPixel(static_cast<int>(cx + 12.5 * std::cos(a)), static_cast<int>(cy + 12.5 * std::sin(a)), st.goldDark);
    }
}

/// The black sash for the game's two date lines, edged in gold.
void sash(Canvas& c, const Style& st) {
    c.fillBox(kSashLeft - 8, kSashTop - 1, kScreenWidth - 1, kSashBottom + 1, 0);
    for (int y : {kSashTop - 2, kSashBottom + 2}) c.line({double(kSashLeft - 8), double(y)}, {319, double(y)}, st.gold);
    for (int y : {kSashTop - 3, kSashBottom + 3})
        c.line({double(kSashLeft - 8), double(y)}, {319, double(y)}, st.goldDark);
}

/// A signature above the line it is written on: a tall first letter, then
/// running loops that get smaller.
void signature(Canvas& c, int x1, int x2, int y, const Style& st) {
    const double start = x1 + 30, length = x2 - x1 - 70, loops = 13;
    Point last{start, double(y - 1)};
    for (int i = 1; i <= 600; ++i) {
        const double u = i / 600.0, phase = u * loops * 2 * M_PI;
        const double height = u < 1 / loops ? 13 : 8 - 3 * u + 2 * std::sin(u * 29);
        const double radius = u < 1 / loops ? 6 : 4;
        const Point p{start + u * length + radius * std::sin(phase), y - 1 - height * (0.5 - 0.5 * std::cos(phase))};
        c.line(last, p, st.text);
        last = p;
    }
    c.line(last, {double(x2 - 10), double(y - 5)}, st.text);
    c.line({double(x1), double(y + 1)}, {double(x2), double(y + 1)}, st.rule);
}

}  // namespace

Artwork drawAward(DisplayMode mode, const Labels& labels) {
    Artwork art;
    Canvas& c = art.canvas;
    const Style st = styleFor(mode);

    c.fillBox(0, 0, 319, 199, st.ground);
    frame(c, st);

    const int scale = 2;
    const std::string_view heading = labels.heading;
    const int headingWidth = Canvas::textWidth(heading, scale);
    // The rules beside the heading begin a little clear of it, a diamond on
    // each, and end where they always do; a longer heading shortens them.
    constexpr int kRuleEnd = 128, kRuleClear = 8, kRuleLeast = 16;
    requireRoom(heading, headingWidth, 2 * (kRuleEnd - kRuleLeast - kRuleClear));
    const int hx = (kScreenWidth - headingWidth) / 2, ruleStart = headingWidth / 2 + kRuleClear;
    c.text(hx + 2, 12, heading, 0, scale);
    c.outlinedText(hx, 10, heading, st.gold, st.goldDark, scale);
    for (int side : {-1, 1}) {
        const double x = 160 + side * (ruleStart + 8);
        c.line({160 + side * double(ruleStart), 18}, {160 + side * double(kRuleEnd), 18}, st.goldDark);
        diamond(c, x, 18, 3, st.gold);
    }

    drawShip(c, ShipType::Freighter, {98, 26, 222, 68}, goldPaint(mode), false);

    for (std::size_t i = 0; i < labels.praise.size(); ++i)
        centred(c, 72 + 10 * static_cast<int>(i), labels.praise[i], st.text);
    const std::string_view prize = labels.prize;
    requireRoom(prize, Canvas::textWidth(prize, scale), kTextRoom);
    c.outlinedText((kScreenWidth - Canvas::textWidth(prize, scale)) / 2, 111, prize, st.gold, st.goldDark, scale);
    centred(c, 130, labels.closing, st.text);

    // What the signature is given for stands under its rule, at 92 unless it
    // would then run into the frame; it must stay clear of the seal.
    constexpr int kSignedLeft = 56, kSignedRight = 308;
    const int signedWidth = Canvas::textWidth(labels.signedFor);
    requireRoom(labels.signedFor, signedWidth, kSignedRight - kSignedLeft);
    const int signedX = std::min(92, kSignedRight - signedWidth);
    signature(c, signedX + 4, signedX + signedWidth, 153, st);
    c.text(signedX, 156, labels.signedFor, st.text);

    sash(c, st);
    seal(c, labels.seal, st);
    return art;
}

}  // namespace sevantik::art
