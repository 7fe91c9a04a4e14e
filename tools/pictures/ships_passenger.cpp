// SPDX-License-Identifier: GPL-3.0-or-later
// The ships with cabins: the combined passenger-cargo ship and the liner.
#include "tools/pictures/ship_sketch.h"

namespace sevantik::art {

namespace {

/// A lifeboat hanging in its davits.
void lifeboat(Sketch& s, double u, double v, const ShipPaint& p) {
    s.line(u, v - 2, u, v, p.gear);
    s.line(u + 7, v - 2, u + 7, v, p.gear);
    s.fill({{u, v}, {u + 8, v}, {u + 7, v + 2}, {u + 1, v + 2}}, p.boat);
}

/// A superstructure deck with a row of windows and a shaded foot.
void deck(Sketch& s, double u1, double v1, double u2, double v2, const ShipPaint& p) {
    s.box(u1, v1, u2, v2, p.house);
    s.box(u1, v2 - 1, u2, v2, p.houseShade);
    s.dots(u1 + 2, u2 - 1, v1 + 2, 3, p.window);
}

}  // namespace

void drawCombined(Sketch& s, const ShipPaint& p) {
    // Cabin decks amidships with lifeboats, cargo holds and derricks at both ends.
    const double waterline = 36;
    drawHull(s,
             {{2, 24},
              {14, 24},
              {14, 26},
              {118, 26},
              {118, 23},
              {148, 21},
              {144, 29},
              {140, 34},
              {138, 36},
              {9, 36},
              {4, 33},
              {1, 28}},
             waterline, p);
    s.dots(40, 104, 28, 3, p.porthole);
    s.box(16, 24, 25, 26, p.hatch);
    s.box(29, 24, 37, 26, p.hatch);
    s.box(106, 24, 116, 26, p.hatch);
    s.box(124, 20.5, 136, 22.5, p.hatch);
    for (double u : {27.0, 120.0}) {
        const double deckLevel = u < 60 ? 26 : 23;
        s.line(u, 8, u, deckLevel - 1, p.gear);
        s.line(u - 2, 10, u + 2, 10, p.gear);
        s.line(u, deckLevel - 2, u - 9, deckLevel - 9, p.gear);
        s.line(u, deckLevel - 2, u + 9, deckLevel - 9, p.gear);
    }
    s.line(120, 8, 146, 20, p.smoke);
    deck(s, 38, 20, 105, 26, p);
    deck(s, 42, 15, 101, 20, p);
    deck(s, 48, 11, 97, 15, p);
    s.box(82, 7, 99, 11, p.house);
    s.box(81, 6, 100, 7, p.houseShade);
    s.dots(83, 99, 8, 2, p.window);
    lifeboat(s, 50, 9, p);
    lifeboat(s, 73, 9, p);
    drawFunnel(s, 62, 72, 1, 11, 2, p);
    s.line(2, 18, 2, 23, p.gear);
    s.box(3, 18, 7, 21, p.funnelBand);
    drawWater(s, waterline, p);
}

void drawLiner(Sketch& s, const ShipPaint& p) {
    // Long sweep of sheer, two rows of lit portholes, four stepped decks, two funnels.
    const double waterline = 38;
    drawHull(s, {{3, 24}, {118, 24}, {174, 19}, {170, 28}, {166, 34}, {163, 38}, {10, 38}, {4, 34}, {2, 29}}, waterline,
             p);
    s.dots(10, 162, 27, 4, p.porthole);
    s.dots(14, 158, 31, 4, p.porthole);
    s.box(152, 19.5, 160, 21.5, p.hatch);
    s.line(30, 5, 148, 3, p.smoke);
    s.line(148, 3, 148, 20, p.gear);
    s.line(146, 6, 150, 6, p.gear);
    s.line(148, 3, 172, 18, p.smoke);
    s.line(30, 5, 30, 18, p.gear);
    s.line(30, 5, 4, 17, p.smoke);
    deck(s, 18, 19, 151, 24, p);
    deck(s, 26, 15, 143, 19, p);
    deck(s, 36, 11, 133, 15, p);
    s.box(114, 7, 135, 11, p.house);
    s.box(113, 6, 136, 7, p.houseShade);
    s.dots(115, 135, 8, 2, p.window);
    for (double u : {40.0, 50.0, 76.0, 102.0}) lifeboat(s, u, 9, p);
    drawFunnel(s, 62, 73, 0, 11, 3, p);
    drawFunnel(s, 88, 99, 0, 11, 3, p);
    s.line(4, 17, 4, 23, p.gear);
    s.box(5, 17, 9, 20, p.funnelBand);
    drawWater(s, waterline, p);
}

}  // namespace sevantik::art
