// SPDX-License-Identifier: GPL-3.0-or-later
// The shipyard's sheet of the six ship types. The game cuts each ship out of
// it and shows it alone on black, so the ships keep a black background; the
// names are buttons in the narrow bands where the game takes a click as the
// choice of a type, and the whole top bar leads back to the main screen.
#include <initializer_list>
#include <string_view>

#include "tools/pictures/pictures.h"
#include "tools/pictures/ships.h"

namespace sevantik::art {

namespace {

struct Style {
    int plate, light, dark, text;  // buttons
    int barPlate, barLight, barText, barMark;
    int crane, craneShade, glass, crate, crateLight, rope;
    int flags[4];
};

Style styleFor(DisplayMode mode) {
    if (mode == DisplayMode::Ega) {
        return {.plate = 1,
                .light = 9,
                .dark = 8,
                .text = 15,
                .barPlate = 8,
                .barLight = 7,
                .barText = 15,
                .barMark = 14,
                .crane = 14,
                .craneShade = 6,
                .glass = 8,
                .crate = 6,
                .crateLight = 12,
                .rope = 7,
                .flags = {4, 14, 9, 15}};
    }
    // Four colours: solid inks wherever text or thin lines stand.
    return {.plate = 5,
            .light = 3,
            .dark = 0,
            .text = 15,
            .barPlate = 3,
            .barLight = 15,
            .barText = 0,
            .barMark = 0,
            .crane = 15,
            .craneShade = 4,
            .glass = 3,
            .crate = 6,
            .crateLight = 15,
            .rope = 7,
            .flags = {4, 15, 3, 15}};
}

/// A raised button with one or two centred lines of text; two lines need 17 rows.
void button(Canvas& c, int x1, int y1, int x2, int y2, std::initializer_list<std::string_view> lines, const Style& st) {
    c.fillBox(x1, y1, x2, y2, st.plate);
    c.line({double(x1), double(y1)}, {double(x2), double(y1)}, st.light);
    c.line({double(x1), double(y1)}, {double(x1), double(y2)}, st.light);
    c.line({double(x1 + 1), double(y2)}, {double(x2), double(y2)}, st.dark);
    c.line({double(x2), double(y1 + 1)}, {double(x2), double(y2)}, st.dark);
    // The glyphs' empty bottom row is the lower margin.
    int y = lines.size() == 1 ? y1 + 2 : y1 + 1;
    for (std::string_view text : lines) {
        requireRoom(text, Canvas::textWidth(text), x2 - x1 - 1);
        c.text((x1 + x2 + 1 - Canvas::textWidth(text)) / 2, y, text, st.text);
        y += 8;
    }
}

/// A hammerhead crane: tower in the gap between the middle ships, jib above them.
void crane(Canvas& c, const Style& st) {
    const int left = 155, right = 165;
    for (int x : {left, right}) c.line({double(x), 80}, {double(x), 136}, st.crane);
    for (int y = 86; y < 134; y += 8) {
        c.line({double(left), double(y)}, {double(right), double(y + 4)}, st.craneShade);
        c.line({double(right), double(y + 4)}, {double(left), double(y + 8)}, st.craneShade);
    }
    // Portal legs standing on the rails of the quay.
    c.thickLine({left, 136}, {143, 149}, 2, st.crane);
    c.thickLine({right, 136}, {177, 149}, 2, st.crane);
    c.line({left, 136}, {right, 136}, st.crane);
    for (int x : {141, 145, 175, 179}) c.fillBox(x - 1, 150, x + 1, 151, st.craneShade);
    c.line({84, 152}, {233, 152}, st.rope);
    // Jib and counter-jib, two chords with a zigzag between.
    c.line({122, 79}, {232, 79}, st.crane);
    c.line({122, 83}, {228, 83}, st.crane);
    for (int x = 124; x < 228; x += 6) c.line({double(x), 83}, {double(x + 3), 79}, st.craneShade);
    c.fillBox(153, 80, 167, 87, st.crane);
    c.fillBox(157, 82, 163, 84, st.glass);
    c.line({160, 76}, {231, 79}, st.rope);
    c.line({160, 76}, {123, 79}, st.rope);
    c.fillBox(123, 84, 133, 90, st.craneShade);
    // Trolley, rope and hook.
    c.fillBox(212, 84, 216, 85, st.craneShade);
    c.line({214, 86}, {214, 89}, st.rope);
    c.line({213, 90}, {215, 90}, st.crane);
    c.line({215, 90}, {215, 91}, st.crane);
}

/// Cargo waiting on the quay beside the crane.
void quay(Canvas& c, const Style& st) {
    const auto crate = [&](int x, int y, int w, int h) {
        c.fillBox(x, y, x + w - 1, y + h - 1, st.crate);
        c.box(x, y, x + w - 1, y + h - 1, st.crateLight);
        c.line({double(x), double(y)}, {double(x + w - 1), double(y + h - 1)}, st.crateLight);
    };
    crate(92, 142, 10, 10);
    crate(103, 144, 8, 8);
    crate(95, 135, 8, 7);
    crate(196, 143, 9, 9);
    crate(206, 143, 9, 9);
    crate(201, 135, 9, 8);
    for (int x : {118, 124, 221}) {
        c.fillEllipse(x + 2, 148.5, 2.5, 3.5, st.craneShade);
        c.line({double(x), 147}, {double(x + 4), 147}, st.crateLight);
    }
}

/// Signal flags dressed overall between the two top buttons: a ship is launched.
void bunting(Canvas& c, const Style& st) {
    Point last{86, 19};
    for (int i = 0; i <= 24; ++i) {
        const double x = 86 + i * 6.0, t = (x - 159) / 73;
        const Point p{x, 19 + 6 * (1 - t * t)};
        c.line(last, p, st.rope);
        if (i < 24) {
            const int colour = st.flags[i % 4];
            c.fillPolygon({{p.x + 1, p.y + 1}, {p.x + 6, p.y + 1}, {p.x + 3.5, p.y + 6}}, colour);
        }
        last = p;
    }
}

}  // namespace

Artwork drawShipSheet(DisplayMode mode, const Labels& labels) {
    Artwork art;
    Canvas& c = art.canvas;
    const Style st = styleFor(mode);

    c.fillBox(0, 0, 319, 15, st.barPlate);
    c.line({0, 0}, {319, 0}, st.barLight);
    c.text(6, 4, "\xae", st.barMark);
    // The way back and the heading keep a letter's room between them and to the edge.
    constexpr int kBackX = 20, kHeadingX = 122;
    requireRoom(labels.back, Canvas::textWidth(labels.back), kHeadingX - 8 - kBackX);
    requireRoom(labels.sheetHeading, Canvas::textWidth(labels.sheetHeading), kScreenWidth - 4 - kHeadingX);
    c.text(kBackX, 4, labels.back, st.barText);
    c.text(kHeadingX, 4, labels.sheetHeading, st.barText);

    bunting(c, st);
    crane(c, st);
    quay(c, st);

    for (ShipType t : {ShipType::Steamer, ShipType::Freighter, ShipType::LargeFreighter, ShipType::Combined,
                       ShipType::Tanker, ShipType::Liner}) {
        drawShip(c, t, shipDesignArea(t), shipPaint(t, mode));
    }

    // The game takes x < 82 or x > 235 and 18 < y < 30, 79 < y < 91 or 138 < y < 151.
    button(c, 0, 19, 81, 29, {labels.tanker}, st);
    button(c, 236, 19, 319, 29, {labels.freighter}, st);
    button(c, 0, 77, 81, 93, {labels.largeFreighter[0], labels.largeFreighter[1]}, st);
    button(c, 236, 76, 319, 92, {labels.combined[0], labels.combined[1]}, st);
    button(c, 0, 135, 81, 151, {labels.liner[0], labels.liner[1]}, st);
    button(c, 236, 136, 319, 152, {labels.steamer[0], labels.steamer[1]}, st);
    return art;
}

}  // namespace sevantik::art
