// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screenshot.h"

namespace sevantik {

// Copies the machine's pixels as they stand and asks it for the shown colours behind them, sixteen
// in EGA mode and four in any other.
IndexedImage displayImage(const Machine& machine) {
    IndexedImage image;
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.pixels.assign(machine.pixels().begin(), machine.pixels().end());
    const int colours = machine.mode() == DisplayMode::Ega ? 16 : 4;
    for (int c = 0; c < colours; ++c) image.palette.push_back(machine.shownColour(c));
    return image;
}

}  // namespace sevantik
