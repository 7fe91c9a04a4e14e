// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon for the desktop: the shipyard icon of the main picture,
// as the 16-colour screen shows it, on a square of 64 x 64.
#include "tools/pictures/icon.h"

#include "platform/headless_machine.h"
#include "platform/screenshot.h"
#include "screen/screen.h"
#include "tools/pictures/pictures.h"

namespace sevantik::art {

namespace {

constexpr int kSize = 64;
// Where the main picture holds the shipyard icon.
constexpr int kX1 = 166, kY1 = 24, kX2 = 220, kY2 = 86;

}  // namespace

IndexedImage drawIcon() {
    // The icon carries no words, so every set draws it alike.
    const Artwork art = drawMainPicture(DisplayMode::Ega, germanLabels());
    HeadlessMachine machine;
    Screen screen(machine);
    screen.setMode(DisplayMode::Ega);
    for (int y = kY1; y <= kY2; ++y) {
        for (int x = kX1; x <= kX2; ++x) screen.setPixel(x, y, shownIn(DisplayMode::Ega, art.canvas.pixel(x, y), x, y, art.inks));
    }
    const IndexedImage shown = displayImage(machine);
    IndexedImage icon;
    icon.width = kSize;
    icon.height = kSize;
    icon.palette = shown.palette;
    icon.pixels.assign(static_cast<std::size_t>(kSize * kSize), 0);
    const int left = (kSize - (kX2 - kX1 + 1)) / 2, top = (kSize - (kY2 - kY1 + 1)) / 2;
    for (int y = kY1; y <= kY2; ++y) {
        for (int x = kX1; x <= kX2; ++x) {
            icon.pixels[static_cast<std::size_t>((top + y - kY1) * kSize + left + x - kX1)] =
                shown.pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
        }
    }
    return icon;
}

IndexedImage iconAt(const IndexedImage& icon, int size) {
    IndexedImage out;
    out.width = size;
    out.height = size;
    out.palette = icon.palette;
    out.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x * icon.width / size, sy = y * icon.height / size;
            out.pixels[static_cast<std::size_t>(y * size + x)] = icon.pixels[static_cast<std::size_t>(sy * icon.width + sx)];
        }
    }
    return out;
}

}  // namespace sevantik::art
