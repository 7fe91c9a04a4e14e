// SPDX-License-Identifier: GPL-3.0-or-later
// Where the 320 x 200 picture goes in a window or on a screen: every logical
// pixel a block of whole device pixels, or, for sharp scaling, the old
// screens' shape filled exactly.
#pragma once

namespace sevantik {

struct ViewRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// Whole device pixels a logical pixel is drawn with, across and down.
struct PixelFactors {
    int across = 0;
    int down = 0;
};

/// The largest whole factors that fit the area, their ratio as close to the
/// old screens' 1.2 as the area allows (the height decides first: it is what
/// runs out first on today's screens), 1 : 1 with square pixels; none when
/// not even one device pixel a logical pixel fits.
PixelFactors pixelFactors(int areaWidth, int areaHeight, bool squarePixels);
/// The picture drawn with those factors, centred; an area too small for them
/// gets the largest fit of the old shape.
ViewRect viewRect(int areaWidth, int areaHeight, bool squarePixels);
/// The largest rectangle of the old screens' shape (4:3; 8:5 with square
/// pixels) in the area, centred: where sharp scaling draws.
ViewRect shapeRect(int areaWidth, int areaHeight, bool squarePixels);
/// The height of a window `scale` logical pixels across: the down factor
/// the old shape asks for, rounded.
int windowHeightFor(int scale, bool squarePixels);

}  // namespace sevantik
