// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/ships.h"

#include "tools/pictures/ship_sketch.h"

namespace sevantik::art {

namespace {

// Picks a ship's colours and design size by type and display mode, and paints the ship into any
// area of a canvas. A palette function starts from colours shared by the types of its mode and
// overrides what one type needs. The caller passes the result to drawShip, which wraps a private
// canvas in a Sketch, scales by target size over design size, runs the type's drawing routine and
// copies the area across. Colour 0 counts as background in a copy that is not opaque.
ShipPaint egaPaint(ShipType type) {
    // Initialisers must keep the order in which ShipPaint declares its fields, and a field left
    // out would become 0.
    ShipPaint p{.hull = 8,
                .hullLight = 7,
                .bootTop = 4,
                .house = 15,
                .houseShade = 7,
                .window = 1,
                .porthole = 7,
                .funnel = 14,
                .funnelBand = 4,
                .funnelTop = 8,
                .gear = 7,
                .hatch = 6,
                .boat = 12,
                .smoke = 8,
                .smokeLight = 7,
                .water = 1,
                .waterLight = 9,
                .foam = 15};
    switch (type) {
    case ShipType::Steamer:
        // Iron-grey hull, brown funnel, wooden masts.
        p.funnel = 6;
        // Besides the funnel's band, drawSteamer uses this colour for the ventilator mouths and
        // the ensign.
        p.funnelBand = 12;
        p.gear = 6;
        p.window = 8;
        break;
    case ShipType::Freighter:
        p.hull = 2;
        p.hullLight = 10;
        p.gear = 14;
        break;
    case ShipType::LargeFreighter:
        p.hull = 3;
        p.hullLight = 11;
        p.funnel = 12;
        p.funnelBand = 15;
        p.gear = 14;
        break;
    case ShipType::Combined:
        p.porthole = 14;
        p.funnel = 4;
        p.funnelBand = 15;
        break;
    case ShipType::Tanker:
        p.hull = 4;
        p.hullLight = 12;
        p.bootTop = 8;
        p.gear = 14;
        p.hatch = 7;
        break;
    case ShipType::Liner:
        // A dark hull whose portholes are lit, under white decks.
        p.hull = 1;
        p.hullLight = 9;
        p.porthole = 14;
        p.funnel = 12;
        p.funnelBand = 14;
        p.boat = 14;
        break;
    }
    return p;
}

ShipPaint cgaPaint(ShipType type) {
    // The water is a dark mix of cyan, so a hull may be solid cyan above a
    // magenta or black boot-top; thin gear is drawn in solid inks.
    ShipPaint p{.hull = 7,
                .hullLight = 15,
                .bootTop = 4,
                .house = 15,
                .houseShade = 3,
                .window = 0,
                .porthole = 15,
                .funnel = 4,
                .funnelBand = 15,
                .funnelTop = 3,
                .gear = 15,
                .hatch = 4,
                .boat = 4,
                .smoke = 8,
                .smokeLight = 7,
                .water = 1,
                .waterLight = 3,
                .foam = 15};
    switch (type) {
    case ShipType::Steamer:
        p.hatch = 6;
        p.gear = 4;
        p.smokeLight = 15;
        break;
    case ShipType::Freighter:
    case ShipType::Combined:
        p.hull = 3;
        break;
    case ShipType::LargeFreighter:
    case ShipType::Tanker:
        // The defaults give boot-top, funnel and hatches colour 4 as well, so each gets another
        // value here to stand out from the hull.
        p.hull = 4;
        p.hullLight = 12;
        p.bootTop = 0;
        p.funnel = 15;
        p.funnelBand = 4;
        p.hatch = 3;
        break;
    case ShipType::Liner:
        p.hull = 15;
        // Hull and house are both 15 here, so the deck edge in 4 marks where one ends and the
        // other begins; portholes at the default 15 would vanish in the hull.
        p.hullLight = 4;
        p.porthole = 3;
        break;
    }
    return p;
}

}  // namespace

ShipPaint shipPaint(ShipType type, DisplayMode mode) {
    return mode == DisplayMode::Ega ? egaPaint(type) : cgaPaint(type);
}

ShipPaint goldPaint(DisplayMode mode) {
    // The 16 colours have yellow and brown; four colours have no yellow, so
    // gold there is white metal with magenta shadows.
    if (mode == DisplayMode::Ega) {
        // With hull and boot-top both 6 the waterline band does not show; the deck edge in 14
        // still does.
        return {.hull = 6,
                .hullLight = 14,
                .bootTop = 6,
                .house = 14,
                .houseShade = 6,
                .window = 6,
                .porthole = 14,
                .funnel = 14,
                .funnelBand = 6,
                .funnelTop = 6,
                .gear = 14,
                .hatch = 6,
                .boat = 14,
                .smoke = 6,
                .smokeLight = 14,
                .water = 6,
                .waterLight = 14,
                .foam = 14};
    }
    return {.hull = 15,
            .hullLight = 15,
            .bootTop = 4,
            .house = 15,
            .houseShade = 12,
            .window = 4,
            .porthole = 4,
            .funnel = 15,
            .funnelBand = 4,
            .funnelTop = 4,
            .gear = 15,
            .hatch = 4,
            .boat = 15,
            .smoke = 12,
            .smokeLight = 15,
            .water = 4,
            .waterLight = 15,
            .foam = 15};
}

// Only width and height matter to Sketch, not the position. Corners are inclusive, so the liner is
// 177 - 2 + 1 = 176 by 196 - 153 + 1 = 44 units, and an area of 176 x 44 pixels is drawn at scale
// 1.
Area shipDesignArea(ShipType type) {
    // The rectangles the game cuts from the shipyard sheet.
    switch (type) {
    case ShipType::Steamer:
        return {185, 158, 318, 195};
    case ShipType::Freighter:
        return {191, 33, 315, 75};
    case ShipType::LargeFreighter:
        return {1, 97, 151, 134};
    case ShipType::Combined:
        return {169, 93, 317, 134};
    case ShipType::Tanker:
        return {3, 42, 181, 75};
    case ShipType::Liner:
        return {2, 153, 177, 196};
    }
    // Inclusive corners make this 1 x 1, so Sketch does not divide by zero for a value outside the
    // enum.
    return {0, 0, 0, 0};
}

void drawShip(Canvas& canvas, ShipType type, const Area& area, const ShipPaint& paint, bool opaque) {
    // Drawn apart first, so that nothing reaches outside the area and the
    // background can be left as it is.
    Canvas scratch;
    // The sketch keeps the target's own coordinates, so the copy below needs no offset. A separate
    // canvas also matters because drawHull and drawWater read pixels back: drawWater takes any
    // nonzero pixel just above the waterline for hull, and a sky already painted there would
    // mislead it.
    Sketch s(scratch, area, shipDesignArea(type));
    switch (type) {
    case ShipType::Steamer:
        drawSteamer(s, paint);
        break;
    case ShipType::Freighter:
        drawFreighter(s, paint);
        break;
    case ShipType::LargeFreighter:
        drawLargeFreighter(s, paint);
        break;
    case ShipType::Combined:
        drawCombined(s, paint);
        break;
    case ShipType::Tanker:
        drawTanker(s, paint);
        break;
    case ShipType::Liner:
        drawLiner(s, paint);
        break;
    }
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int x = area.x1; x <= area.x2; ++x) {
            const int colour = scratch.pixel(x, y);
            // Without `opaque`, a part painted in 0 lets the old picture show through, which is
            // why the title's silhouette uses colour 8 with black ink.
            if (opaque || colour != 0) canvas.setPixel(x, y, colour);
        }
    }
}

}  // namespace sevantik::art
