// SPDX-License-Identifier: GPL-3.0-or-later
// The window's first question when an unfinished game is kept: go on with it?
#pragma once

#include "platform/machine.h"

namespace sevantik {

/// Asks, drawn as the display-mode question is; true for the first answer ("Ja").
bool askToContinue(Machine& machine);

}  // namespace sevantik
