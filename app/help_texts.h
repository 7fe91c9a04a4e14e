// What F1 shows on each screen: the keys and the mouse there, in the language of the texts.
#pragma once

#include <string>

#include "game/game.h"

namespace sevantik {

/// The help of the screen control goes to, in code page 437; lines end in '\n'.
std::string helpText(ScreenId screen);
/// The help of the start-up: the questions, the title, the names, the level.
std::string startUpHelp();

}  // namespace sevantik
