// SPDX-License-Identifier: GPL-3.0-or-later
// Notices that are no part of the game (a recording that stopped), drawn in
// the game's own style over a copy of the picture.
#pragma once

#include <string>

#include "platform/machine.h"

namespace sevantik {

/// A framed window in the middle of the picture with `text` (lines split at
/// '\n' and wrapped to fit) and how to go on; F1's `help` says how to close it.
void paintNotice(Machine::Pixels& pixels, DisplayMode mode, const std::string& text, bool help = false);

}  // namespace sevantik
