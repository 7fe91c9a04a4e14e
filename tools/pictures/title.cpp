// SPDX-License-Identifier: GPL-3.0-or-later
// The title: the game's name over a liner steaming past the setting sun.
// 16 colours: the block must stay under 4237 words at four planes of
// ceil(width / 8) bytes a row, so it is 224 x 75, framed, on the white screen
// the game fills around it; colours 2, 4 and 6 are shown as their light
// versions then, so they are not used. 4 colours: 224 x 140 on black.
#include <cmath>
#include <string_view>

#include "tools/pictures/pictures.h"
#include "tools/pictures/ships.h"

namespace sevantik::art {

namespace {

constexpr int kLeft = 48, kTop = 60, kWidth = 224;

/// 4 x 4 ordered dither: whether the pixel takes the second colour of a mix with `share` of it.
bool ordered(int x, int y, double share) {
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (bayer[y & 3][x & 3] + 0.5) / 16.0 < share;
}

/// Rows y1..y2 blending from `from` at the top to `to` at the bottom.
void gradient(Canvas& c, int x1, int y1, int x2, int y2, int from, int to) {
    for (int y = y1; y <= y2; ++y) {
        const double share = double(y - y1 + 1) / (y2 - y1 + 1);
        for (int x = x1; x <= x2; ++x) c.setPixel(x, y, ordered(x, y, share) ? to : from);
    }
}

struct SkyStop {
    int row, colour;
};

struct Scene {
    int height;
    int horizon;  // first row of sea
    int sunX, sunRadius;
    SkyStop sky[4];  // blends from stop to stop, the last one at the horizon
    int sun, sunGlow;
    int sea, seaLight, glitter;
    int frame, frameInner;
    int name, nameOutline, nameShadow;
    int stars;  // 0: no stars
    Area ship;
    ShipPaint paint;
};

Scene sceneFor(DisplayMode mode) {
    if (mode == DisplayMode::Ega) {
        ShipPaint paint = shipPaint(ShipType::Liner, mode);
        paint.hull = 8;
        paint.hullLight = 7;
        paint.bootTop = 12;
        paint.hatch = 8;
        return {75, 48, 200, 13, {{0, 1}, {16, 5}, {32, 12}, {48, 14}},           15,   12, 1, 9, 14, 1, 9,
                14, 1,  8,   0,  {kLeft + 36, kTop + 30, kLeft + 185, kTop + 66}, paint};
    }
    // Four colours: the liner is a silhouette with lit windows against the
    // evening sky; colour 8 is plain black here (titleInks), so that the
    // silhouette is drawn and still hides what lies behind it.
    ShipPaint paint{};
    for (int* part : {&paint.hull, &paint.hullLight, &paint.bootTop, &paint.house, &paint.houseShade, &paint.funnel,
                      &paint.funnelBand, &paint.funnelTop, &paint.gear, &paint.hatch, &paint.boat, &paint.smoke,
                      &paint.smokeLight}) {
        *part = 8;
    }
    paint.window = paint.porthole = paint.foam = 15;
    paint.water = 1;
    paint.waterLight = 3;
    return {140, 100, 198, 20, {{0, 0}, {30, 0}, {72, 5}, {100, 13}},           15,   5, 1, 3, 15, 3, 5,
            15,  5,   1,   15, {kLeft + 8, kTop + 70, kLeft + 183, kTop + 113}, paint};
}

InkTable titleInks() {
    InkTable inks = defaultInks();
    inks[8] = {0, 0, Ink::Mix::Solid};
    return inks;
}

}  // namespace

Artwork drawTitle(DisplayMode mode, const Labels& labels) {
    Artwork art;
    art.inks = titleInks();
    Canvas& c = art.canvas;
    const Scene sc = sceneFor(mode);
    const int x1 = kLeft, y1 = kTop, x2 = kLeft + kWidth - 1, y2 = kTop + sc.height - 1;
    art.x1 = x1;
    art.y1 = y1;
    art.x2 = x2;
    art.y2 = y2;
    const int horizon = y1 + sc.horizon;

    for (int i = 0; i < 3; ++i) {
        gradient(c, x1, y1 + sc.sky[i].row, x2, y1 + sc.sky[i + 1].row - 1, sc.sky[i].colour, sc.sky[i + 1].colour);
    }

    // The sun sits on the horizon, cut by stripes of sky in its lower half.
    const int sunX = x1 + sc.sunX, r = sc.sunRadius;
    for (int y = horizon - r; y < horizon; ++y) {
        const int depth = y - (horizon - r);
        const bool stripe = depth > r / 2 && (horizon - y) % 4 < (r - depth) / 5 + 1;
        const int half = static_cast<int>(std::sqrt(double(r * r - (horizon - y) * (horizon - y))));
        for (int x = sunX - half; x <= sunX + half; ++x) {
            if (!stripe) c.setPixel(x, y, ordered(x, y, 0.5 * depth / r) ? sc.sunGlow : sc.sun);
        }
    }

    // Sea, with the sun's glitter widening towards the viewer.
    c.fillBox(x1, horizon, x2, y2, sc.sea);
    for (int y = horizon + 1; y <= y2; y += 2) {
        const int spread = (y - horizon) / 2 + 4;
        for (int x = x1 + (y * 5) % 9; x <= x2; x += 11 + (x + y) % 6) c.fillBox(x, y, x + 2, y, sc.seaLight);
        for (int x = sunX - spread; x <= sunX + spread; x += 5 + y % 3) c.fillBox(x, y, x + 1, y, sc.glitter);
    }

    drawShip(c, ShipType::Liner, sc.ship, sc.paint, false);

    // The name, with a shadow falling towards the viewer.
    const int scale = 3;
    const std::string_view name = labels.title;
    // Inside the double frame, with the outline and the shadow.
    requireRoom(name, Canvas::textWidth(name, scale), kWidth - 10);
    const int nameX = x1 + (kWidth - Canvas::textWidth(name, scale)) / 2, nameY = y1 + 4;
    c.text(nameX + 2, nameY + 2, name, sc.nameShadow, scale);
    c.outlinedText(nameX, nameY, name, sc.name, sc.nameOutline, scale);
    if (sc.stars) {
        for (int i = 0; i < 60; ++i) {
            const int x = x1 + 3 + (i * 53 + 17) % (kWidth - 6), y = y1 + 3 + (i * 29) % 60;
            if (c.pixel(x - 1, y) == 0 && c.pixel(x + 1, y) == 0 && c.pixel(x, y - 1) == 0 && c.pixel(x, y + 1) == 0) {
                c.setPixel(x, y, sc.stars);
            }
        }
    }

    c.box(x1, y1, x2, y2, sc.frame);
    c.box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, sc.frameInner);
    return art;
}

}  // namespace sevantik::art
