// SPDX-License-Identifier: GPL-3.0-or-later
// The ships' routes: which ports a ship type calls at, and the player's
// change of a monthly leg. The legs are sailed and set back to the home port
// by the quarter processing.
#pragma once

#include "rules/game_state.h"

namespace sevantik {

/// Whether a ship of type t may call at port v (1..15) of the port table.
bool portAllowed(const std::array<Port, kFreightPort + 1>& ports, int v, int type);
bool portAllowed(const GameState& state, int v, int type);
/// The next port after v that a ship of type t may call at.
int nextPort(const GameState& state, int v, int type);

/// The turn's look at the routes: no freight contract is offered after it.
void visitRoutes(GameState& state);
/// Leg 1..3 of ship slot s of company p moves on to the next port its type
/// may call at. Refused (false, nothing changes) for a slot outside the
/// fleet, a ship under construction and a leg holding the freight contract.
bool advanceLeg(GameState& state, int p, int s, int leg);

}  // namespace sevantik
