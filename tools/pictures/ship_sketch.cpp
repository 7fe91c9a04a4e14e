// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/ship_sketch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sevantik::art {

int Sketch::pixelY(double v) const { return static_cast<int>(std::floor(area_.y1 + v * sy_)); }

void Sketch::fill(std::initializer_list<Point> corners, int colour) {
    std::vector<Point> points;
    for (const Point& p : corners) points.push_back(at(p.x, p.y));
    canvas_.fillPolygon(points, colour);
}

void Sketch::box(double u1, double v1, double u2, double v2, int colour) {
    fill({{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}}, colour);
}

void Sketch::line(double u1, double v1, double u2, double v2, int colour) {
    // Through pixel centres, so a line at u = 3 lies on the pixel the box 3..4 covers.
    const Point a = at(u1 + 0.5, v1 + 0.5), b = at(u2 + 0.5, v2 + 0.5);
    canvas_.line({a.x - 0.5, a.y - 0.5}, {b.x - 0.5, b.y - 0.5}, colour);
}

void Sketch::dots(double u1, double u2, double v, double step, int colour) {
    // A window stays one design pixel, however far the ship is stretched.
    for (double u = u1; u < u2; u += step) box(u, v, u + 1, v + 1, colour);
}

void Sketch::puff(double u, double v, double ru, double rv, int colour1, int colour2) {
    const Point c = at(u, v);
    const double rx = ru * sx_, ry = rv * sy_;
    for (int y = static_cast<int>(std::floor(c.y - ry)); y <= static_cast<int>(std::ceil(c.y + ry)); ++y) {
        for (int x = static_cast<int>(std::floor(c.x - rx)); x <= static_cast<int>(std::ceil(c.x + rx)); ++x) {
            const double dx = (x + 0.5 - c.x) / rx, dy = (y + 0.5 - c.y) / ry;
            if (dx * dx + dy * dy <= 1.0) canvas_.setPixel(x, y, ((x + y) & 1) ? colour2 : colour1);
        }
    }
}

void drawHull(Sketch& s, std::initializer_list<Point> corners, double waterline, const ShipPaint& paint) {
    s.fill(corners, paint.hull);
    Canvas& c = s.canvas();
    const Area& a = s.area();
    // The hull is drawn first, so the topmost hull pixel of a column is its deck edge.
    for (int x = a.x1; x <= a.x2; ++x) {
        for (int y = a.y1; y <= a.y2; ++y) {
            if (c.pixel(x, y) == paint.hull) {
                c.setPixel(x, y, paint.hullLight);
                break;
            }
        }
    }
    const int water = s.pixelY(waterline);
    c.recolour(a.x1, std::max(a.y1, s.pixelY(waterline - 2)), a.x2, water - 1, paint.hull, paint.bootTop);
}

void drawWater(Sketch& s, double waterline, const ShipPaint& paint) {
    Canvas& c = s.canvas();
    const Area& a = s.area();
    const int top = s.pixelY(waterline);
    // Where the hull meets the water, for the bow wave and the wake.
    int stern = a.x2, stem = a.x1;
    for (int x = a.x1; x <= a.x2; ++x) {
        if (c.pixel(x, top - 1) != 0) {
            stern = std::min(stern, x);
            stem = std::max(stem, x);
        }
    }
    // The last row stays dark: on the sheet a button may stand right below.
    const int bottom = a.y2 - 1;
    c.fillBox(a.x1, top, a.x2, bottom, paint.water);
    for (int y = top + 1; y <= bottom; ++y) {
        // Short ripples, scattered by row so that no columns line up.
        for (int x = a.x1 + (y * 7) % 13; x <= a.x2; x += 13 + (x + 3 * y) % 9) {
            c.fillBox(x, y, std::min(a.x2, x + 1 + (x * y) % 3), y, paint.waterLight);
        }
    }
    if (stem <= stern) return;
    c.fillBox(stem - 3, top, std::min(a.x2, stem + 2), top, paint.foam);
    c.fillBox(stem - 5, top + 1, std::min(a.x2, stem), top + 1, paint.waterLight);
    c.setPixel(std::min(a.x2, stem + 1), top - 1, paint.foam);
    c.fillBox(std::max(a.x1, stern - 2), top, stern + 3, top, paint.waterLight);
    c.setPixel(stern + 1, top, paint.foam);
}

void drawFunnel(Sketch& s, double u1, double u2, double v1, double v2, double rake, const ShipPaint& paint) {
    // Edge positions at height v of a funnel whose top stands `rake` units further aft.
    const auto lean = [&](double v) { return rake * (v2 - v) / (v2 - v1); };
    const auto band = [&](double va, double vb, int colour) {
        s.fill({{u1 - lean(va), va}, {u2 - lean(va), va}, {u2 - lean(vb), vb}, {u1 - lean(vb), vb}}, colour);
    };
    const double h = v2 - v1;
    band(v1, v2, paint.funnel);
    band(v1 + 0.3 * h, v1 + 0.45 * h, paint.funnelBand);
    band(v1, v1 + 0.2 * h, paint.funnelTop);
}

}  // namespace sevantik::art
