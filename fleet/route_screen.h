// The route screen: the current shipowner's fleet on the world map with the
// port of every monthly leg, changed by clicking a leg.
#pragma once

#include <string>

#include "game/game.h"

namespace sevantik {

struct RouteScreen {
    /// Draws the screen for the current shipowner and runs it.
    static Transfer show(Game& game);
    /// The next port after v that a ship of type t may call at.
    static int nextPort(const GameState& state, int v, int type);
    /// Whether a ship of type t may call at port v (1..15).
    static bool portAllowed(const GameState& state, int v, int type);
};

}  // namespace sevantik
