// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon for the desktop, drawn from the game's own artwork.
#pragma once

#include "platform/png_file.h"

namespace sevantik::art {

/// 64 x 64 pixels in the 16-colour mode's colours.
IndexedImage drawIcon();
/// The icon at another size: larger ones by whole pixels, smaller ones a
/// pixel of the 64 for each of theirs, so that it stays crisp.
IndexedImage iconAt(const IndexedImage& icon, int size);
/// The sizes the desktop's icon themes ask for.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
/// The sizes a web app's manifest offers besides: a home screen's and a splash screen's.
inline constexpr int kWebIconSizes[] = {192, 512};

}  // namespace sevantik::art
