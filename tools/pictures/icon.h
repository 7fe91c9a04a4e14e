// The program's icon for the desktop, drawn from the game's own artwork.
#pragma once

#include "platform/png_file.h"

namespace sevantik::art {

/// 64 x 64 pixels in the 16-colour mode's colours.
IndexedImage drawIcon();

}  // namespace sevantik::art
