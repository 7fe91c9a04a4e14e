// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/view_rect.h"

#include <algorithm>
#include <cmath>

namespace sevantik {

namespace {

// Fits the 320 x 200 picture into an area. pixelFactors() looks for whole factors and viewRect()
// centres the picture they give. Without factors it falls back on shapeRect(), which keeps the
// shape but not whole pixels. windowHeightFor() goes the other way, from a scale to a height.
constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr double kOldShape = 1.2;  // a pixel of the old screens, as high as wide

}  // namespace

PixelFactors pixelFactors(int areaWidth, int areaHeight, bool squarePixels) {
    const int mostAcross = areaWidth / kWidth;
    const int mostDown = areaHeight / kHeight;
    if (mostAcross < 1 || mostDown < 1) return {};
    if (squarePixels) {
        const int f = std::min(mostAcross, mostDown);
        return {f, f};
    }
    // A narrow area gives up height: 640 x 800 allows 2 across and 4 down, but 4 finds no partner,
    // so 2 x 3 wins.
    for (int down = mostDown; down >= 1; --down) {
        // The two factors across nearest the old shape; a ratio beyond 1 to 1.5 is no longer its shape.
        const int near = static_cast<int>(std::floor(down / kOldShape));
        int best = 0;
        double bestError = 0;
        for (int across : {near, near + 1}) {
            if (across < 1 || across > mostAcross || down < across || 2 * down > 3 * across) continue;
            // The logarithm weighs a ratio too high and one too low by the same factor alike.
            const double error = std::abs(std::log(down / (kOldShape * across)));
            if (best == 0 || error < bestError || (error == bestError && across > best)) {
                best = across;
                bestError = error;
            }
        }
        if (best != 0) return {best, down};
    }
    return {1, 1};
}

ViewRect shapeRect(int areaWidth, int areaHeight, bool squarePixels) {
    const int shapeHeight = squarePixels ? kHeight : kHeight * 6 / 5;
    ViewRect r;
    // When this holds the width is the limit. 1920 x 1080 in the old shape fails it: 1440 x 1080,
    // with 240 left free on either side.
    if (static_cast<long long>(areaWidth) * shapeHeight <= static_cast<long long>(areaHeight) * kWidth) {
        r.w = areaWidth;
        r.h = static_cast<int>(static_cast<long long>(areaWidth) * shapeHeight / kWidth);
    } else {
        r.h = areaHeight;
        r.w = static_cast<int>(static_cast<long long>(areaHeight) * kWidth / shapeHeight);
    }
    // The division can round a side of a tiny area down to 0.
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    r.x = (areaWidth - r.w) / 2;
    r.y = (areaHeight - r.h) / 2;
    return r;
}

ViewRect viewRect(int areaWidth, int areaHeight, bool squarePixels) {
    const PixelFactors f = pixelFactors(areaWidth, areaHeight, squarePixels);
    if (f.across == 0) return shapeRect(areaWidth, areaHeight, squarePixels);
    ViewRect r;
    r.w = kWidth * f.across;
    r.h = kHeight * f.down;
    r.x = (areaWidth - r.w) / 2;
    r.y = (areaHeight - r.h) / 2;
    return r;
}

int windowHeightFor(int scale, bool squarePixels) {
    // Scale 3 gives 3.6, rounded to 4 down: 800 high, or 600 with square pixels.
    return kHeight * (squarePixels ? scale : static_cast<int>(std::lround(scale * kOldShape)));
}

}  // namespace sevantik
