// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen: a shipping office's wooden wall, framed in rope, with
// eight picture buttons under brass-framed name plates. Every button must
// stand on its own, because the markets cut them out and show them on black.
// One picture drawn by one painter, part after part, hence its length.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/pictures/pictures.h"

namespace sevantik::art {

namespace {

// Colour numbers of the 4-colour drawing (see fourColourInks): the mode's own
// four, and two dithered shades.
constexpr int kCyan = 1, kMagenta = 2, kWhite = 3, kDarkCyan = 4, kDarkMagenta = 5;

struct Rect {
    int x1, y1, x2, y2;
    int centreX() const { return (x1 + x2) / 2; }
};

// Where the game cuts the icons; the buttons are drawn exactly on them.
constexpr std::array<Rect, 8> kIcons{{
    {19, 24, 73, 86},
    {92, 24, 145, 86},
    {166, 24, 220, 86},
    {241, 24, 295, 86},
    {19, 111, 73, 173},
    {92, 111, 145, 173},
    {166, 111, 220, 173},
    {241, 111, 295, 173},
}};

// The name plates: at least this wide on either side of the icon's centre,
// and wider by the caption, with room for a screw beside it; where plates
// would crowd each other, they give up room down to the screws' reach.
constexpr int kPlateLeast = 28, kPlateMargin = 10, kScrewMargin = 7;
// Pixels of wall between a plate's shadow and the next plate in the row.
constexpr int kPlateGap = 3;

/// Half the width of each plate, icon by icon.
std::array<int, 8> plateHalves(const std::array<std::string_view, 8>& captions) {
    std::array<int, 8> half{}, least{};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int textHalf = Canvas::textWidth(captions[i]) / 2;
        half[i] = std::max(kPlateLeast, textHalf + kPlateMargin);
        least[i] = std::max(kPlateLeast, textHalf + kScrewMargin);
    }
    const auto centre = [](std::size_t i) { return (kIcons[i].x1 + kIcons[i].x2 + 1) / 2; };
    for (std::size_t row : {0u, 4u}) {
        for (std::size_t i = row; i + 1 < row + 4; ++i) {
            const std::size_t j = i + 1;
            while ((centre(j) - half[j]) - (centre(i) + half[i]) - 1 < kPlateGap) {
                // The plate with more room to spare gives up a pixel.
                const std::size_t give = half[i] - least[i] >= half[j] - least[j] ? i : j;
                if (half[give] == least[give]) {
                    // Appended, not summed, as in requireRoom().
                    std::string message = "the captions \"";
                    message += captions[i];
                    message += "\" and \"";
                    message += captions[j];
                    message += "\" do not fit side by side";
                    throw std::runtime_error(message);
                }
                --half[give];
            }
        }
        // The outer plates and their shadows stay inside the rope's black edge.
        requireRoom(captions[row], 2 * half[row], 2 * (centre(row) - 5));
        requireRoom(captions[row + 3], 2 * half[row + 3], 2 * (314 - centre(row + 3)));
    }
    return half;
}

// The keyboard pointer the game cuts from inside icon 4: white is inverted by
// the exclusive-or put, black leaves the screen alone.
constexpr int kPointerX = 241, kPointerY = 26;
constexpr std::array<std::string_view, 9> kArrow{
    "X.......", "XX......", "XXX.....", "XXXX....", "XXXXX...", "XXXXXX..", "XXXX....", "X..XX...", "...XX...",
};

/// Draws one picture for one mode; `pick` chooses between the colour meant for
/// 16 colours and the one that reads best through the 4-colour inks.
class Painter {
public:
    Painter(Canvas& canvas, DisplayMode mode, const Labels& labels)
        : c_(canvas), ega_(mode == DisplayMode::Ega), labels_(labels) {}

    void draw() {
        wall();
        rope();
        wheel(143, 11);
        const std::array<int, 8> halves = plateHalves(labels_.captions);
        for (std::size_t i = 0; i < kIcons.size(); ++i) {
            button(kIcons[i]);
            plate(kIcons[i], labels_.captions[i], halves[i]);
        }
        freight(kIcons[0]);
        shares(kIcons[1]);
        shipyard(kIcons[2]);
        prices(kIcons[3]);
        goods(kIcons[4]);
        chart(kIcons[5]);
        auction(kIcons[6]);
        endOfTurn(kIcons[7]);
        pointer();
    }

private:
    int pick(int ega, int cga) const { return ega_ ? ega : cga; }

    void hline(int x1, int x2, int y, int colour) { c_.fillBox(x1, y, x2, y, colour); }
    void vline(int x, int y1, int y2, int colour) { c_.fillBox(x, y1, x, y2, colour); }
    void ln(double x1, double y1, double x2, double y2, int colour) { c_.line({x1, y1}, {x2, y2}, colour); }

    // --- the wall and its trimmings ---

    void wall() {
        const int wood = pick(6, kDarkMagenta), seam = 0, grain = pick(8, 0);
        c_.fillBox(0, 0, 319, 199, wood);
        // Planks of uneven width, so the wall does not look like a grid.
        constexpr std::array<int, 15> seams{4, 24, 45, 64, 86, 107, 128, 150, 171, 190, 213, 234, 255, 276, 298};
        for (int x : seams) vline(x, 0, 199, seam);
        // A few grain streaks per plank; sparse, so the plates stay calm.
        for (std::size_t i = 0; i + 1 < seams.size(); ++i) {
            const int x = seams[i] + 3 + static_cast<int>(i * 7 % 11);
            if (x < seams[i + 1] - 1) {
                vline(x, static_cast<int>(i * 37 % 60), static_cast<int>(i * 37 % 60) + 30, grain);
                vline(x + 4 < seams[i + 1] ? x + 4 : x, static_cast<int>(110 + i * 23 % 50),
                      static_cast<int>(140 + i * 23 % 50), grain);
            }
        }
        // A moulding sets the status band apart from the buttons.
        hline(4, 315, 20, pick(14, kWhite));
        hline(4, 315, 21, pick(6, kMagenta));
        hline(4, 315, 22, 0);
    }

    void rope() {
        const int light = pick(14, kWhite), dark = pick(6, kCyan);
        // Diagonal strands, twisted the same way all round.
        for (int d = 0; d < 4; ++d) {
            for (int t = 0; t < 320; ++t) {
                const int top = ((t + d) % 4) < 2 ? light : dark;
                const int bottom = ((t - d + 400) % 4) < 2 ? light : dark;
                c_.setPixel(t, d, top);
                c_.setPixel(t, 199 - d, bottom);
            }
            for (int t = 0; t < 200; ++t) {
                c_.setPixel(d, t, ((t + d) % 4) < 2 ? light : dark);
                c_.setPixel(319 - d, t, ((t - d + 400) % 4) < 2 ? light : dark);
            }
        }
        c_.box(4, 4, 315, 195, 0);
    }

    /// A ship's wheel between the two status fields.
    void wheel(int cx, int cy) {
        const int brass = pick(14, kWhite), wood = pick(6, kCyan);
        c_.fillBox(130, 5, 156, 17, 0);
        c_.box(130, 5, 156, 17, brass);
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            ln(cx, cy, cx + 6.0 * std::cos(a), cy + 5.0 * std::sin(a), wood);
        }
        c_.ellipse(cx, cy, 4.0, 3.4, brass);
        c_.setPixel(cx, cy, brass);
        c_.setPixel(cx - 6, cy, brass);
        c_.setPixel(cx + 6, cy, brass);
        c_.setPixel(cx, cy - 5, brass);
        c_.setPixel(cx, cy + 5, brass);
    }

    /// A raised button exactly on the icon's rectangle.
    void button(const Rect& r) {
        c_.box(r.x1, r.y1, r.x2, r.y2, 0);
        const int hi = pick(15, kWhite), mid = pick(7, kWhite), lo = pick(8, kCyan), inner = 0;
        hline(r.x1 + 1, r.x2 - 1, r.y1 + 1, hi);
        vline(r.x1 + 1, r.y1 + 1, r.y2 - 1, hi);
        hline(r.x1 + 2, r.x2 - 2, r.y1 + 2, mid);
        vline(r.x1 + 2, r.y1 + 2, r.y2 - 2, mid);
        hline(r.x1 + 1, r.x2 - 1, r.y2 - 1, lo);
        vline(r.x2 - 1, r.y1 + 1, r.y2 - 1, lo);
        hline(r.x1 + 2, r.x2 - 2, r.y2 - 2, lo);
        vline(r.x2 - 2, r.y1 + 2, r.y2 - 2, lo);
        c_.box(r.x1 + 3, r.y1 + 3, r.x2 - 3, r.y2 - 3, inner);
    }

    /// A black name plate in a brass frame, screwed to the wall under the button.
    void plate(const Rect& r, std::string_view caption, int half) {
        const int y1 = r.y2 + 5, y2 = y1 + 13;
        const int textWidth = Canvas::textWidth(caption);
        const int cx = (r.x1 + r.x2 + 1) / 2;
        const int x1 = cx - half, x2 = cx + half - 1;
        const int brass = pick(14, kWhite);
        c_.fillBox(x1 + 1, y1 + 1, x2 + 1, y2 + 1, 0);
        c_.fillBox(x1, y1, x2, y2, brass);
        c_.box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, pick(6, kCyan));
        c_.fillBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 0);
        c_.text(cx - textWidth / 2, y1 + 3, caption, brass);
        screw(x1 + 4, y1 + 6);
        screw(x2 - 4, y1 + 6);
    }

    void screw(int x, int y) {
        c_.fillBox(x - 1, y - 1, x + 1, y + 1, pick(6, kCyan));
        c_.setPixel(x - 1, y - 1, pick(14, kWhite));
        c_.setPixel(x, y, pick(14, kWhite));
        c_.setPixel(x + 1, y + 1, pick(14, kWhite));
    }

    // --- the eight pictures; each fills the inside of its button ---

    static Rect inside(const Rect& r) { return {r.x1 + 4, r.y1 + 4, r.x2 - 4, r.y2 - 4}; }

    /// A cargo ship at sea under the dashed course of its voyage.
    void freight(const Rect& r) {
        const Rect in = inside(r);
        c_.fillBox(in.x1, in.y1, in.x2, in.y2, pick(11, 0));
        c_.fillBox(in.x1, 66, in.x2, in.y2, pick(1, kCyan));
        const int wave = pick(9, kWhite);
        for (int y = 70; y <= in.y2; y += 4) {
            for (int x = in.x1 + (y / 4) % 6; x <= in.x2 - 2; x += 7) hline(x, x + 2, y, wave);
        }
        // Course from the home port over the sea to a port far away.
        const int course = pick(4, kWhite);
        const double ax = in.x1 + 4, bx = in.x2 - 5, base = 44, rise = 13;
        for (int i = 0; i <= 40; ++i) {
            if ((i / 3) % 2) continue;
            const double t = i / 40.0;
            const int x = static_cast<int>(ax + (bx - ax) * t), y = static_cast<int>(base - rise * 4 * t * (1 - t));
            c_.fillBox(x, y, x + 1, y, course);
        }
        portFlag(static_cast<int>(ax), static_cast<int>(base) + 1, pick(2, kMagenta));
        portFlag(static_cast<int>(bx), static_cast<int>(base) + 1, pick(4, kMagenta));
        // The freighter: dark hull with a boot-top at the waterline, white bridge aft.
        const int hull = pick(0, kMagenta), boot = pick(4, 0), deck = pick(7, kWhite);
        const int sx = in.x1 + 2, ex = in.x2 - 1, waterline = 67;
        c_.fillPolygon({{double(sx), 58},
                        {double(ex), 57},
                        {double(ex - 5), double(waterline + 2)},
                        {double(sx + 3), double(waterline + 2)}},
                       hull);
        c_.fillBox(sx + 3, waterline, ex - 5, waterline + 2, boot);
        hline(sx + 1, ex - 1, 58, deck);
        // Hatches with cargo and two derrick posts.
        for (int i = 0; i < 3; ++i) {
            const int hx = sx + 6 + i * 9;
            c_.fillBox(hx, 54, hx + 6, 57, pick(6, kCyan));
            hline(hx, hx + 6, 54, pick(14, kWhite));
        }
        vline(sx + 14, 46, 53, hull);
        vline(sx + 23, 46, 53, hull);
        ln(sx + 14, 47, sx + 19, 54, hull);
        ln(sx + 23, 47, sx + 28, 54, hull);
        c_.fillBox(ex - 12, 49, ex - 4, 57, 15);
        hline(ex - 11, ex - 5, 51, pick(1, 0));
        hline(ex - 13, ex - 3, 48, 15);
        c_.fillBox(ex - 9, 43, ex - 7, 47, pick(4, kMagenta));
        hline(ex - 9, ex - 7, 43, pick(0, kWhite));
    }

    void portFlag(int x, int y, int colour) {
        const int pole = pick(0, kWhite);
        vline(x, y - 7, y, pole);
        c_.fillPolygon({{x + 1.0, y - 7.0}, {x + 6.0, y - 5.0}, {x + 1.0, y - 3.0}}, colour);
        hline(x - 2, x + 2, y + 1, pole);
    }

    /// A share certificate with its seal, beside a few stacks of coins.
    void shares(const Rect& r) {
        const Rect in = inside(r);
        c_.fillBox(in.x1, in.y1, in.x2, in.y2, pick(2, 0));
        const int paper = pick(14, kWhite), ink = pick(6, kMagenta);
        const int x1 = in.x1 + 1, x2 = in.x2 - 2, y1 = in.y1 + 2, y2 = in.y2 - 13;
        c_.fillBox(x1 + 2, y1 + 2, x2 + 2, y2 + 2, 0);
        c_.fillBox(x1, y1, x2, y2, paper);
        c_.box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, ink);
        for (int x = x1 + 3; x <= x2 - 3; x += 2) {
            c_.setPixel(x, y1 + 3, ink);
            c_.setPixel(x, y2 - 3, ink);
        }
        // Between the paper's border lines.
        const int wordWidth = Canvas::textWidth(labels_.share);
        requireRoom(labels_.share, wordWidth, x2 - x1 - 1);
        c_.text((x1 + x2 + 1) / 2 - wordWidth / 2, y1 + 6, labels_.share, 0);
        hline(x1 + 4, x2 - 4, y1 + 15, ink);
        for (int y = y1 + 19; y <= y2 - 8; y += 3) hline(x1 + 5, x2 - 5 - ((y / 3) % 2) * 8, y, pick(8, 0));
        // Wax seal with ribbons.
        const int seal = pick(4, kMagenta), sealX = x2 - 8, sealY = y2 - 4;
        c_.fillPolygon({{sealX - 3.0, sealY + 1.0}, {sealX - 5.0, sealY + 9.0}, {sealX - 1.0, sealY + 6.0}}, seal);
        c_.fillPolygon({{sealX + 3.0, sealY + 1.0}, {sealX + 5.0, sealY + 9.0}, {sealX + 1.0, sealY + 6.0}}, seal);
        c_.fillEllipse(sealX, sealY, 4.5, 4.5, seal);
        c_.ellipse(sealX, sealY, 2.5, 2.5, pick(12, kWhite));
        for (int i = 0; i < 4; ++i) coin(in.x1 + 8, in.y2 - 3 - i * 3);
        for (int i = 0; i < 2; ++i) coin(in.x1 + 21, in.y2 - 3 - i * 3);
    }

    void coin(int cx, int cy) {
        c_.fillEllipse(cx, cy, 6, 2.4, pick(14, kCyan));
        c_.ellipse(cx, cy, 6, 2.4, pick(6, 0));
        hline(cx - 3, cx + 3, cy, pick(6, kWhite));
    }

    /// A hull on the slipway, the crane bringing the next plate, a weld glowing.
    void shipyard(const Rect& r) {
        const Rect in = inside(r);
        c_.fillBox(in.x1, in.y1, in.x2, in.y2, pick(3, 0));
        c_.fillBox(in.x1, 71, in.x2, in.y2, pick(8, kDarkCyan));
        hline(in.x1, in.x2, 71, pick(7, kWhite));
        for (int x = in.x1 + 10; x <= in.x2 - 6; x += 7) c_.fillBox(x, 67, x + 2, 70, pick(6, kMagenta));
        // Grey primer above, red bottom paint below; the bow is still open ribs.
        const double sx = in.x1 + 7, ex = in.x2 - 1, deckY = 50, keelY = 66;
        const std::vector<Point> hull{{sx, deckY}, {ex, deckY - 2}, {ex - 7, keelY}, {sx + 5, keelY}, {sx, deckY + 9}};
        c_.fillPolygon(hull, pick(7, kWhite));
        c_.fillPolygon({{sx + 1, 59}, {ex - 3.5, 58}, {ex - 7, keelY}, {sx + 5, keelY}}, pick(4, kMagenta));
        const double openX = ex - 13;
        c_.fillPolygon({{openX, deckY - 1}, {ex, deckY - 2}, {ex - 7, keelY}, {openX, keelY}}, pick(3, 0));
        for (double x = openX; x <= ex - 2; x += 3) {
            const double bottom = keelY - (x - openX) * 0.85;
            ln(x, deckY - 1, x, bottom, pick(4, kMagenta));
        }
        ln(openX, deckY - 1, ex, deckY - 2, pick(0, kWhite));
        ln(openX, keelY, ex - 7, keelY, pick(0, kWhite));
        ln(ex, deckY - 2, ex - 7, keelY, pick(4, kMagenta));
        c_.polygon({{sx, deckY}, {openX, deckY - 1}, {openX, keelY}, {sx + 5, keelY}, {sx, deckY + 9}}, 0);
        for (double x = sx + 8; x < openX - 2; x += 8) ln(x, deckY + 2, x, 57, pick(8, kCyan));
        // A weld spark on the hull.
        const int spark = pick(14, kCyan), sparkX = static_cast<int>(openX) - 4, sparkY = 55;
        ln(sparkX - 3, sparkY, sparkX + 3, sparkY, spark);
        ln(sparkX, sparkY - 3, sparkX, sparkY + 3, spark);
        ln(sparkX - 2, sparkY - 2, sparkX + 2, sparkY + 2, spark);
        ln(sparkX - 2, sparkY + 2, sparkX + 2, sparkY - 2, spark);
        c_.setPixel(sparkX, sparkY, 15);
        // The crane: a lattice tower on the left, the jib across the top.
        const int steel = pick(14, kWhite);
        c_.fillBox(in.x1 + 1, in.y1 + 4, in.x1 + 4, 70, steel);
        for (int y = in.y1 + 6; y < 70; y += 4) ln(in.x1 + 1, y, in.x1 + 4, y + 3, 0);
        c_.fillBox(in.x1 + 1, in.y1 + 3, in.x2 - 1, in.y1 + 5, steel);
        for (int x = in.x1 + 5; x < in.x2 - 1; x += 4) ln(x, in.y1 + 3, x + 3, in.y1 + 5, 0);
        ln(in.x1 + 2, in.y1 + 3, in.x1 + 2, in.y1, steel);
        ln(in.x1 + 2, in.y1, in.x2 - 1, in.y1 + 3, steel);
        const int hookX = in.x2 - 20, cable = pick(0, kWhite);
        c_.fillBox(hookX - 2, in.y1 + 6, hookX + 2, in.y1 + 8, cable);
        vline(hookX, in.y1 + 9, in.y1 + 15, cable);
        ln(hookX, in.y1 + 15, hookX - 7, in.y1 + 19, cable);
        ln(hookX, in.y1 + 15, hookX + 7, in.y1 + 19, cable);
        c_.fillBox(hookX - 9, in.y1 + 20, hookX + 9, in.y1 + 22, pick(8, kCyan));
        hline(hookX - 9, hookX + 9, in.y1 + 20, pick(7, kWhite));
    }

    /// A black board of prices with rising and falling marks, and a globe.
    void prices(const Rect& r) {
        const Rect in = inside(r);
        c_.fillBox(in.x1, in.y1, in.x2, in.y2, 0);
        // Room for the pointer: the top-left corner of the button is open.
        c_.fillBox(r.x1, r.y1, kPointerX + 9, kPointerY + 10, 0);
        hline(kPointerX + 10, r.x2 - 1, r.y1 + 1, 15);
        vline(r.x1 + 1, kPointerY + 11, r.y2 - 1, 15);
        // Globe in the top-right corner: the world market.
        const double gx = in.x2 - 7, gy = in.y1 + 7;
        c_.fillEllipse(gx, gy, 6.5, 6.5, pick(1, kCyan));
        c_.fillPolygon({{gx - 4, gy - 4}, {gx + 1, gy - 5}, {gx, gy}, {gx - 3, gy + 1}}, pick(2, kMagenta));
        c_.fillPolygon({{gx + 2, gy + 1}, {gx + 5, gy}, {gx + 3, gy + 5}}, pick(2, kMagenta));
        c_.ellipse(gx, gy, 6.5, 6.5, pick(11, kWhite));
        ln(gx - 6, gy, gx + 6, gy, pick(11, kWhite));
        // Six goods with their prices.
        constexpr std::array<int, 6> value{142, 87, 315, 56, 208, 93};
        constexpr std::array<bool, 6> up{true, false, true, true, false, true};
        constexpr std::array<int, 6> goodsEga{14, 6, 7, 10, 12, 11};
        constexpr std::array<int, 6> goodsCga{kWhite, kMagenta, kWhite, kCyan, kMagenta, kCyan};
        for (int i = 0; i < 6; ++i) {
            const int y = in.y1 + 18 + i * 6;
            const std::size_t k = static_cast<std::size_t>(i);
            c_.fillBox(in.x1 + 2, y, in.x1 + 5, y + 4, pick(goodsEga[k], goodsCga[k]));
            for (int x = in.x1 + 8; x < in.x1 + 24; x += 2) c_.setPixel(x, y + 4, pick(8, kMagenta));
            digits(in.x1 + 25, y, value[k], 15);
            if (up[k]) {
                c_.fillPolygon({{in.x2 - 5.0, y + 5.0}, {in.x2 + 0.0, y + 5.0}, {in.x2 - 2.5, y + 0.0}},
                               pick(10, kCyan));
            } else {
                c_.fillPolygon({{in.x2 - 5.0, y + 0.0}, {in.x2 + 0.0, y + 0.0}, {in.x2 - 2.5, y + 5.0}},
                               pick(12, kMagenta));
            }
        }
    }

    /// Three-digit number in a small 3 x 5 figure set, for the price board.
    void digits(int x, int y, int number, int colour) {
        static constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits{{
            {7, 5, 5, 5, 7},
            {2, 6, 2, 2, 7},
            {7, 1, 7, 4, 7},
            {7, 1, 3, 1, 7},
            {5, 5, 7, 1, 1},
            {7, 4, 7, 1, 7},
            {7, 4, 7, 5, 7},
            {7, 1, 1, 2, 2},
            {7, 5, 7, 5, 7},
            {7, 5, 7, 1, 7},
        }};
        const std::array<int, 3> figures{number / 100 % 10, number / 10 % 10, number % 10};
        for (int i = 0; i < 3; ++i) {
            const auto& glyph = kDigits[static_cast<std::size_t>(figures[static_cast<std::size_t>(i)])];
            for (int row = 0; row < 5; ++row) {
                for (int bit = 0; bit < 3; ++bit) {
                    if (glyph[static_cast<std::size_t>(row)] & (4 >> bit))
                        c_.setPixel(x + i * 4 + bit, y + row, colour);
                }
            }
        }
    }

    /// Crates and a barrel on the quay with a price tag: goods waiting for a buyer.
    void goods(const Rect& r) {
        const Rect in = inside(r);
        c_.fillBox(in.x1, in.y1, in.x2, in.y2, pick(3, 0));
        const int quay = 158;
        c_.fillBox(in.x1, quay, in.x2, in.y2, pick(8, kDarkCyan));
        hline(in.x1, in.x2, quay, pick(7, kWhite));
        crate(in.x1 + 2, quay - 15, 14);
        crate(in.x1 + 17, quay - 15, 14);
        crate(in.x1 + 9, quay - 30, 14);
        barrel(in.x2 - 9, quay - 24, quay - 1);
        const int tx = in.x1 + 27, ty = quay - 42;
        ln(in.x1 + 21, quay - 30, tx, ty + 3, pick(0, kWhite));
        const std::vector<Point> tag{{tx + 0.0, ty + 3.0},
                                     {tx + 3.0, ty + 0.0},
                                     {tx + 13.0, ty + 0.0},
                                     {tx + 13.0, ty + 6.0},
                                     {tx + 3.0, ty + 6.0}};
        c_.fillPolygon(tag, 15);
        c_.polygon(tag, 0);
        c_.setPixel(tx + 3, ty + 3, 0);
        hline(tx + 6, tx + 11, ty + 3, pick(4, kMagenta));
    }

    void crate(int x, int y, int size) {
        const int wood = pick(6, kMagenta), light = pick(14, kWhite);
        c_.fillBox(x, y, x + size - 1, y + size - 1, wood);
        c_.box(x, y, x + size - 1, y + size - 1, light);
        ln(x + 1, y + 1, x + size - 2, y + size - 2, light);
        ln(x + size - 2, y + 1, x + 1, y + size - 2, light);
        c_.box(x - 1, y - 1, x + size, y + size, 0);
    }

    void barrel(int cx, int top, int bottom) {
        const double mid = (top + bottom) / 2.0;
        const std::vector<Point> outline{{cx - 6.0, top + 0.0},    {cx + 6.0, top + 0.0},    {cx + 8.0, mid},
                                         {cx + 6.0, bottom + 0.0}, {cx - 6.0, bottom + 0.0}, {cx - 8.0, mid}};
        c_.fillPolygon(outline, pick(6, kCyan));
        c_.polygon(outline, 0);
        for (int x : {cx - 3, cx + 1, cx + 4}) vline(x, top + 1, bottom - 1, pick(4, kDarkCyan));
        for (int y : {top + 4, static_cast<int>(mid), bottom - 4}) hline(cx - 7, cx + 7, y, pick(8, 0));
        hline(cx - 5, cx + 5, top, pick(14, kWhite));
    }

    /// Share prices on squared paper: three companies' lines, mostly rising.
    void chart(const Rect& r) {
        const Rect in = inside(r);
        const int grid = pick(7, kCyan);
        c_.fillBox(in.x1, in.y1, in.x2, in.y2, 15);
        const int left = in.x1 + 5, bottom = in.y2 - 5;
        // Dotted in 4 colours, or the cyan grid would swallow the lines.
        const int step = ega_ ? 1 : 2;
        for (int x = left; x <= in.x2 - 1; x += 6) {
            for (int y = in.y1 + 2; y <= bottom; y += step) c_.setPixel(x, y, grid);
        }
        for (int y = bottom; y >= in.y1 + 2; y -= 6) {
            for (int x = left; x <= in.x2 - 1; x += step) c_.setPixel(x, y, grid);
        }
        vline(left, in.y1 + 1, bottom + 2, 0);
        hline(left - 2, in.x2 - 1, bottom, 0);
        c_.fillPolygon({{left - 2.0, in.y1 + 4.0}, {left + 3.0, in.y1 + 4.0}, {left + 0.5, in.y1 + 0.0}}, 0);
        struct Series {
            std::array<int, 5> rows;
            int colour;
        };
        const std::array<Series, 3> series{{
            {{2, 4, 3, 6, 8}, pick(4, kMagenta)},
            {{4, 3, 5, 5, 6}, pick(1, 0)},
            {{1, 2, 1, 3, 2}, pick(2, kCyan)},
        }};
        for (const Series& s : series) {
            for (std::size_t i = 0; i + 1 < s.rows.size(); ++i) {
                const double x = left + static_cast<double>(i) * 9.0 + 4;
                c_.thickLine({x, bottom - s.rows[i] * 6.0 + 2}, {x + 9, bottom - s.rows[i + 1] * 6.0 + 2}, 2, s.colour);
            }
            for (std::size_t i = 0; i < s.rows.size(); ++i) {
                const int x = left + static_cast<int>(i) * 9 + 4, y = bottom - s.rows[i] * 6 + 2;
                c_.fillBox(x - 1, y - 1, x + 1, y + 1, s.colour);
            }
        }
    }

    /// The auctioneer's hammer coming down, with a ship for sale behind it.
    void auction(const Rect& r) {
        const Rect in = inside(r);
        c_.fillBox(in.x1, in.y1, in.x2, in.y2, pick(5, 0));
        // The ship for sale, framed like a painting.
        const int fx1 = in.x1 + 3, fy1 = in.y1 + 3, fx2 = in.x2 - 3, fy2 = in.y1 + 23;
        c_.fillBox(fx1, fy1, fx2, fy2, pick(11, 0));
        c_.fillBox(fx1, fy2 - 6, fx2, fy2, pick(1, kCyan));
        c_.box(fx1 - 1, fy1 - 1, fx2 + 1, fy2 + 1, pick(14, kWhite));
        c_.box(fx1 - 2, fy1 - 2, fx2 + 2, fy2 + 2, pick(6, kMagenta));
        const int hy = fy2 - 7, hull = pick(0, kMagenta);
        c_.fillPolygon({{fx1 + 4.0, hy - 3.0}, {fx2 - 3.0, hy - 3.0}, {fx2 - 7.0, hy + 3.0}, {fx1 + 7.0, hy + 3.0}},
                       hull);
        c_.fillBox(fx2 - 15, hy - 8, fx2 - 8, hy - 4, 15);
        c_.fillBox(fx2 - 13, hy - 12, fx2 - 11, hy - 9, pick(4, kMagenta));
        vline(fx1 + 12, hy - 11, hy - 4, hull);
        // The block the hammer strikes.
        const int baseY = in.y2 - 4, wood = pick(6, kMagenta), shine = pick(14, kWhite);
        c_.fillBox(in.x1 + 6, baseY - 4, in.x1 + 24, baseY, wood);
        hline(in.x1 + 6, in.x1 + 24, baseY - 4, shine);
        c_.box(in.x1 + 5, baseY - 5, in.x1 + 25, baseY + 1, 0);
        // Hammer: the handle runs up to the right, the head lies on the block.
        const double hx = in.x1 + 15, headY = baseY - 12;
        c_.thickLine({hx + 3, headY + 1}, {in.x2 - 3.0, headY - 13}, 3, wood);
        c_.line({hx + 3, headY}, {in.x2 - 3.0, headY - 14}, shine);
        const std::vector<Point> head{
            {hx - 8, headY - 4}, {hx + 6, headY - 7}, {hx + 8, headY + 1}, {hx - 6, headY + 4}};
        c_.fillPolygon(head, pick(6, kCyan));
        c_.polygon(head, 0);
        ln(hx - 4, headY - 5, hx - 2, headY + 3, shine);
        ln(hx + 2, headY - 6, hx + 4, headY + 2, shine);
        // Strokes of the blow.
        ln(in.x1 + 2, baseY - 9, in.x1 + 4, baseY - 7, shine);
        ln(in.x1 + 1, baseY - 3, in.x1 + 3, baseY - 3, shine);
        ln(in.x1 + 28, baseY - 6, in.x1 + 30, baseY - 8, shine);
        ln(in.x1 + 29, baseY - 2, in.x1 + 32, baseY - 2, shine);
    }

    /// An hourglass under the night sky: the quarter's time has run out.
    void endOfTurn(const Rect& r) {
        const Rect in = inside(r);
        const int night = pick(1, 0);
        c_.fillBox(in.x1, in.y1, in.x2, in.y2, night);
        constexpr std::array<std::array<int, 2>, 9> stars{
            {{3, 4}, {40, 6}, {9, 20}, {43, 26}, {5, 38}, {38, 44}, {2, 51}, {44, 13}, {34, 2}}};
        for (const auto& star : stars) c_.setPixel(in.x1 + star[0], in.y1 + star[1], 15);
        c_.fillEllipse(in.x1 + 8, in.y1 + 9, 5, 5, pick(14, kWhite));
        c_.fillEllipse(in.x1 + 10, in.y1 + 7, 4.5, 4.5, night);
        // Sand: a little left above, a heap below, a thin stream between.
        const double cx = (in.x1 + in.x2) / 2.0 + 2, top = in.y1 + 6, bottom = in.y2 - 5, mid = (top + bottom) / 2;
        const double w = 12;
        const int sand = pick(14, kWhite), frame = pick(6, kMagenta), trim = pick(14, kWhite);
        const std::vector<Point> glass{{cx - w, top + 3},    {cx + w, top + 3},    {cx + 2, mid},
                                       {cx + w, bottom - 3}, {cx - w, bottom - 3}, {cx - 2, mid}};
        c_.fillPolygon(glass, pick(9, kDarkCyan));
        c_.fillPolygon({{cx - 6, mid - 8}, {cx + 6, mid - 8}, {cx + 1, mid - 1}, {cx - 1, mid - 1}}, sand);
        c_.fillPolygon(
            {{cx - w + 1, bottom - 3}, {cx + w - 1, bottom - 3}, {cx + 2, bottom - 13}, {cx - 2, bottom - 13}}, sand);
        vline(static_cast<int>(cx), static_cast<int>(mid), static_cast<int>(bottom - 12), sand);
        c_.polygon(glass, pick(11, kCyan));
        for (double y : {top, bottom - 3}) {
            c_.fillBox(static_cast<int>(cx - w - 4), static_cast<int>(y), static_cast<int>(cx + w + 4),
                       static_cast<int>(y + 3), frame);
            hline(static_cast<int>(cx - w - 4), static_cast<int>(cx + w + 4), static_cast<int>(y), trim);
        }
        for (double x : {cx - w - 2, cx + w + 2}) {
            c_.fillBox(static_cast<int>(x) - 1, static_cast<int>(top + 4), static_cast<int>(x),
                       static_cast<int>(bottom - 4), frame);
        }
    }

    void pointer() {
        c_.fillBox(kPointerX, kPointerY, kPointerX + 7, kPointerY + 8, 0);
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 8; ++col) {
                if (kArrow[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == 'X')
                    c_.setPixel(kPointerX + col, kPointerY + row, 15);
            }
        }
    }

    Canvas& c_;
    bool ega_;
    const Labels& labels_;
};

/// The 4-colour picture is drawn in the mode's own colours 0..3, plus a few
/// dithered shades for ground and glass.
InkTable fourColourInks() {
    using Mix = Ink::Mix;
    InkTable inks;
    inks.fill({3, 3, Mix::Solid});
    inks[kCyan] = {1, 1, Mix::Solid};
    inks[kMagenta] = {2, 2, Mix::Solid};
    inks[kDarkCyan] = {1, 0, Mix::Checker};
    inks[kDarkMagenta] = {2, 0, Mix::Checker};
    inks[0] = {0, 0, Mix::Solid};
    return inks;
}

}  // namespace

Artwork drawMainPicture(DisplayMode mode, const Labels& labels) {
    Artwork art;
    if (mode == DisplayMode::Cga) art.inks = fourColourInks();
    Painter(art.canvas, mode, labels).draw();
    return art;
}

}  // namespace sevantik::art
