// The companies of a new game: the names the shipowners enter, and the
// slots nobody takes, which the game plays as passive companies.
#pragma once

#include <string>

#include "game/game_state.h"

namespace sevantik {

/// The names entered for slot 1..4; an empty entry keeps the name the slot has.
void nameCompany(GameState& state, int slot, const std::string& owner, const std::string& company);
/// The shipowners are the slots from 1 on that have both names, up to the
/// first that lacks one. When there is at least one, every slot behind them
/// takes its default names. Returns how many shipowners play.
int seatShipowners(GameState& state);

}  // namespace sevantik
