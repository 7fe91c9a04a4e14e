// SPDX-License-Identifier: GPL-3.0-or-later
// What F1 shows on each screen and at each question of the start-up: what
// it is for, and the keys and the mouse there, in the language of the texts.
#pragma once

#include <string>

#include "game/game.h"

namespace sevantik {

/// The help of the screen control goes to, in code page 437; lines end in '\n'.
std::string helpText(ScreenId screen);
/// The help of a step of the start-up.
std::string helpText(StartUpStep step);
/// The help of the question whether to continue the last game.
std::string continueHelp();

}  // namespace sevantik
