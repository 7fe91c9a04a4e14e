// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing in a ship's design units: each type is laid out once at its size on
// the shipyard sheet (one unit a pixel there) and stretched to any other area.
#pragma once

#include <initializer_list>

#include "tools/pictures/ships.h"

namespace sevantik::art {

class Sketch {
public:
    Sketch(Canvas& canvas, const Area& area, const Area& design)
        : canvas_(canvas),
          area_(area),
          sx_(static_cast<double>(area.width()) / design.width()),
          sy_(static_cast<double>(area.height()) / design.height()) {}

    Canvas& canvas() { return canvas_; }
    const Area& area() const { return area_; }
    /// The pixel row a design row starts in.
    int pixelY(double v) const;

    /// A polygon; corners on pixel edges, so (0,0)-(4,2) covers 4 x 2 pixels at design size.
    void fill(std::initializer_list<Point> corners, int colour);
    void box(double u1, double v1, double u2, double v2, int colour);
    /// A one-pixel line through the centres of the design pixels (u, v).
    void line(double u1, double v1, double u2, double v2, int colour);
    /// A row of windows or portholes from u1 up to u2, one every `step` units.
    void dots(double u1, double u2, double v, double step, int colour);
    /// A cloud of smoke: an ellipse of two colours in a checkerboard.
    void puff(double u, double v, double ru, double rv, int colour1, int colour2);

private:
    Point at(double u, double v) const { return {area_.x1 + u * sx_, area_.y1 + v * sy_}; }

    Canvas& canvas_;
    Area area_;
    double sx_, sy_;
};

/// The hull below `corners`, with a light upper edge and the boot-top band
/// just above the waterline at `waterline`.
void drawHull(Sketch& s, std::initializer_list<Point> corners, double waterline, const ShipPaint& paint);
/// Water from the waterline to the bottom, with ripples and foam at bow and stern.
void drawWater(Sketch& s, double waterline, const ShipPaint& paint);
/// A funnel leaning aft: base from u1 to u2 at v2, top at v1.
void drawFunnel(Sketch& s, double u1, double u2, double v1, double v2, double rake, const ShipPaint& paint);

void drawSteamer(Sketch& s, const ShipPaint& paint);
void drawFreighter(Sketch& s, const ShipPaint& paint);
void drawLargeFreighter(Sketch& s, const ShipPaint& paint);
void drawCombined(Sketch& s, const ShipPaint& paint);
void drawTanker(Sketch& s, const ShipPaint& paint);
void drawLiner(Sketch& s, const ShipPaint& paint);

}  // namespace sevantik::art
