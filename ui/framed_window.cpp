// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen.h"

namespace sevantik {

// Two outlines 13 pixels apart in the foreground colour, and a shadow in
// colour 1 (blue, or cyan in the 4-colour mode) to the right and below.
void Screen::drawFramedWindow(double x1, double y1, double x2, double y2) {
    drawBox(x1 + 13, y1 + 13, x2 - 13, y2 - 13);
    drawBox(x1, y1, x2, y2);
    fillBox(x2 + 1, y1 + 9, x2 + 9, y2 + 1, 1);
    fillBox(x1 + 9, y2 + 1, x2 + 9, y2 + 9, 1);
}

}  // namespace sevantik
