// SPDX-License-Identifier: GPL-3.0-or-later
// What must hold of the game state between any two screens, whatever the
// players typed or clicked. Each check returns what broke, or "" when all holds.
#pragma once

#include <string>

#include "game/game.h"

namespace sevantik::soak {

/// The whole state as the transfer table leaves it between two screens.
std::string checkState(const GameState& state);

/// A computer shipowner's turn up to its auction, from `before` to `after`:
/// it changes its own company alone.
std::string checkOwnTurn(const GameState& before, const GameState& after);

/// A visit of the goods market or the share market (`market`) by the current
/// shipowner, from `before` to `after`: what a trade there may change and what not.
std::string checkTrade(const GameState& before, const GameState& after, ScreenId market);

}  // namespace sevantik::soak
