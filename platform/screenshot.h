// SPDX-License-Identifier: GPL-3.0-or-later
// The picture as the player sees it, for screenshots.
#pragma once

#include "platform/machine.h"
#include "platform/png_file.h"

namespace sevantik {

/// Display memory with the colours it is shown in right now.
IndexedImage displayImage(const Machine& machine);

}  // namespace sevantik
