// What must hold of the game state between any two screens, whatever the
// players typed or clicked. Each check returns what broke, or "" when all holds.
#pragma once

#include <string>

#include "game/game.h"

namespace sevantik::soak {

/// The whole state as the transfer table leaves it between two screens.
std::string checkState(const GameState& state);

/// A visit of the goods market or the share market (`market`) by the current
/// shipowner, from `before` to `after`: what a trade there may change and what not.
std::string checkTrade(const GameState& before, const GameState& after, ScreenId market);

}  // namespace sevantik::soak
