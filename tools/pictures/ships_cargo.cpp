// SPDX-License-Identifier: GPL-3.0-or-later
// The ships that carry only goods: steamer, freighters and tanker.
#include "tools/pictures/ship_sketch.h"

namespace sevantik::art {

namespace {

/// A vertical post with a cross-tree and two derricks resting at an angle.
void derrickPost(Sketch& s, double u, double top, double deck, double reach, int colour) {
    s.line(u, top, u, deck - 1, colour);
    s.line(u - 2, top + 2, u + 2, top + 2, colour);
    s.line(u, deck - 2, u - reach, deck - 2 - reach * 0.8, colour);
    s.line(u, deck - 2, u + reach, deck - 2 - reach * 0.8, colour);
}

/// A deck crane: pedestal, cab and a jib pointing fore (+1) or aft (-1).
void crane(Sketch& s, double u, double deck, int towards, int colour) {
    s.box(u - 1, deck - 6, u + 1, deck, colour);
    s.box(u - 2, deck - 9, u + 2, deck - 6, colour);
    s.line(u, deck - 8, u + towards * 11, deck - 17, colour);
}

/// An ensign on a staff at the stern.
void flag(Sketch& s, double u, double top, double deck, int colour, int cloth) {
    s.line(u, top, u, deck - 1, colour);
    s.box(u + 1, top, u + 5, top + 3, cloth);
}

}  // namespace

void drawSteamer(Sketch& s, const ShipPaint& p) {
    // Three islands: poop, midship house and forecastle, a tall thin funnel
    // and smoke blowing aft.
    const double waterline = 32;
    drawHull(s,
             {{2, 20},
              {22, 20},
              {22, 23},
              {50, 23},
              {50, 21},
              {84, 21},
              {84, 23},
              {106, 23},
              {106, 19},
              {131, 18},
              {129, 25},
              {128, 32},
              {11, 32},
              {6, 29},
              {3, 26},
              {2, 23}},
             waterline, p);
    s.dots(5, 21, 22, 4, p.porthole);
    s.dots(53, 83, 23, 4, p.porthole);
    s.dots(110, 128, 21, 4, p.porthole);
    for (double u : {25.0, 40.0, 86.0}) s.box(u, 21, u + 8, 23, p.hatch);
    s.box(99, 21, 104, 23, p.hatch);
    // Wireless aerial between the mastheads, behind everything on deck.
    s.line(36, 4, 96, 3, p.smoke);
    s.line(96, 3, 130, 17, p.smoke);
    s.line(36, 4, 3, 19, p.smoke);
    derrickPost(s, 96, 3, 23, 9, p.gear);
    derrickPost(s, 36, 4, 23, 9, p.gear);
    s.box(54, 16, 83, 21, p.house);
    s.box(54, 20, 83, 21, p.houseShade);
    s.dots(56, 82, 18, 3, p.window);
    s.box(71, 12, 83, 16, p.house);
    s.box(69, 11, 84, 12, p.houseShade);
    s.dots(72, 83, 13, 2, p.window);
    for (double u : {55.0, 67.0}) {
        // Cowl ventilators, their mouths turned to the wind.
        s.line(u, 13, u, 15, p.houseShade);
        s.box(u, 12, u + 2, 13, p.funnelBand);
    }
    drawFunnel(s, 60, 65, 2, 16, 2, p);
    s.puff(53, 3, 4, 2.5, p.smoke, p.smokeLight);
    s.puff(45, 2.5, 5, 2.5, p.smokeLight, p.smoke);
    s.puff(36, 3.5, 5, 2.5, p.smoke, 0);
    s.puff(27, 4.5, 4, 2, p.smokeLight, 0);
    s.puff(20, 5.5, 3, 1.5, p.smoke, 0);
    flag(s, 2, 13, 20, p.gear, p.funnelBand);
    drawWater(s, waterline, p);
}

void drawFreighter(Sketch& s, const ShipPaint& p) {
    // Midship house, two holds fore and two aft, each pair worked by a derrick post.
    const double waterline = 37;
    drawHull(s,
             {{3, 25},
              {16, 25},
              {16, 27},
              {98, 27},
              {98, 24},
              {124, 22},
              {120, 30},
              {115, 36},
              {112, 37},
              {9, 37},
              {4, 33},
              {2, 29}},
             waterline, p);
    s.dots(6, 15, 28, 4, p.porthole);
    s.dots(102, 120, 26, 4, p.porthole);
    s.box(20, 25, 30, 27, p.hatch);
    s.box(35, 25, 45, 27, p.hatch);
    s.box(83, 25, 95, 27, p.hatch);
    s.box(102, 21.5, 113, 23.5, p.hatch);
    s.line(116, 10, 123, 21, p.smoke);
    s.line(116, 10, 116, 23, p.gear);
    derrickPost(s, 98, 9, 25, 9, p.gear);
    derrickPost(s, 32, 10, 27, 9, p.gear);
    s.box(48, 22, 81, 27, p.house);
    s.box(48, 26, 81, 27, p.houseShade);
    s.dots(50, 80, 24, 3, p.window);
    s.box(52, 18, 77, 22, p.house);
    s.box(52, 21, 77, 22, p.houseShade);
    s.dots(54, 76, 19, 3, p.window);
    s.box(62, 14, 80, 18, p.house);
    s.box(61, 13, 81, 14, p.houseShade);
    s.dots(63, 80, 15, 2, p.window);
    s.line(71, 6, 71, 12, p.gear);
    s.line(69, 7, 73, 7, p.gear);
    drawFunnel(s, 53, 61, 7, 18, 2, p);
    flag(s, 3, 19, 25, p.gear, p.funnelBand);
    drawWater(s, waterline, p);
}

void drawLargeFreighter(Sketch& s, const ShipPaint& p) {
    // Long and low: five holds with deck cranes, the house and funnel aft.
    const double waterline = 32;
    drawHull(s, {{2, 21}, {132, 21}, {132, 18}, {150, 16}, {146, 25}, {143, 32}, {7, 32}, {3, 27}}, waterline, p);
    s.dots(5, 40, 24, 4, p.porthole);
    for (int i = 0; i < 5; ++i) s.box(44 + i * 18, 19, 57 + i * 18, 21, p.hatch);
    crane(s, 59.5, 21, 1, p.gear);
    crane(s, 95.5, 21, -1, p.gear);
    crane(s, 113.5, 21, 1, p.gear);
    s.line(142, 7, 142, 17, p.gear);
    s.line(140, 9, 144, 9, p.gear);
    drawFunnel(s, 4, 11, 3, 21, 2, p);
    s.box(12, 15, 38, 21, p.house);
    s.box(12, 20, 38, 21, p.houseShade);
    s.dots(14, 37, 17, 3, p.window);
    s.box(14, 11, 36, 15, p.house);
    s.box(14, 14, 36, 15, p.houseShade);
    s.dots(16, 35, 12, 3, p.window);
    s.box(16, 7, 39, 11, p.house);
    s.box(15, 6, 40, 7, p.houseShade);
    s.dots(17, 39, 8, 2, p.window);
    s.line(30, 1, 30, 5, p.gear);
    s.line(28, 2, 32, 2, p.gear);
    drawWater(s, waterline, p);
}

void drawTanker(Sketch& s, const ShipPaint& p) {
    // Low freeboard, pipes and a catwalk along the whole deck, everything aft.
    const double waterline = 28;
    drawHull(s, {{2, 18}, {30, 18}, {30, 20}, {160, 20}, {160, 17}, {178, 16}, {175, 23}, {172, 28}, {7, 28}, {3, 24}},
             waterline, p);
    for (double u = 40; u < 156; u += 14) s.box(u, 18, u + 5, 20, p.hatch);
    s.line(30, 19, 159, 19, p.hatch);
    s.line(32, 15, 160, 15, p.gear);
    for (double u = 36; u < 160; u += 12) s.line(u, 16, u, 18, p.gear);
    s.line(168, 6, 168, 16, p.gear);
    s.line(166, 8, 170, 8, p.gear);
    s.line(168, 6, 177, 15, p.smoke);
    derrickPost(s, 96, 7, 19, 7, p.gear);
    drawFunnel(s, 2, 9, 1, 13, 2, p);
    s.box(6, 12, 33, 18, p.house);
    s.box(6, 17, 33, 18, p.houseShade);
    s.dots(8, 32, 14, 3, p.window);
    s.box(9, 8, 31, 12, p.house);
    s.box(9, 11, 31, 12, p.houseShade);
    s.dots(11, 30, 9, 3, p.window);
    s.box(12, 5, 35, 8, p.house);
    s.box(11, 4, 36, 5, p.houseShade);
    s.dots(13, 35, 6, 2, p.window);
    drawWater(s, waterline, p);
}

}  // namespace sevantik::art
