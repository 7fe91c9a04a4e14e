// SPDX-License-Identifier: GPL-3.0-or-later
// The order of turns and the calendar: whose turn it is, the turn's flags,
// and the share history that moves on once a quarter.
#pragma once

#include "rules/game_state.h"

namespace sevantik {

/// A new round of turns: no shipowner's turn has begun yet.
void beginRound(GameState& state);
/// The next shipowner's turn begins, its flags cleared. False after the last
/// shipowner: the round is over and the calendar has moved on a quarter.
bool beginNextTurn(GameState& state);
/// Moves the five-quarter share history on, once per quarter, when the first
/// shipowner's main screen of a new quarter is drawn.
void shiftShareHistory(GameState& state);

}  // namespace sevantik
