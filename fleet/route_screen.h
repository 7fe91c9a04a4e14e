// SPDX-License-Identifier: GPL-3.0-or-later
// The route screen: the current shipowner's fleet on the world map with the
// port of every monthly leg, changed by clicking a leg.
#pragma once

#include <string>

#include "game/game.h"
#include "rules/routes.h"

namespace sevantik {

struct RouteScreen {
    /// Draws the screen for the current shipowner and runs it.
    static Transfer show(Game& game);
    static constexpr bool (&portAllowed)(const GameState&, int, int) = sevantik::portAllowed;
};

}  // namespace sevantik
