// SPDX-License-Identifier: GPL-3.0-or-later
// The pixels of a straight line between two points, both included.
#pragma once

#include <cstdlib>

namespace sevantik {

/// Calls plot(x, y) for every pixel of the line, from the first point to the second.
template <class Plot>
void forEachLinePoint(int x1, int y1, int x2, int y2, Plot&& plot) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

}  // namespace sevantik
