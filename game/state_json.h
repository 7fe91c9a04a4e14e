// The whole game state as one JSON object, for headless runs and tests.
//
// Field names are those of the game state. Every table is an array indexed
// as in the game, position 0 included: null where the game has no element 0
// (players[0], route[0], sharePrice[0], ...), a real object for the
// placeholder rows 0 of shipTypes, goods and ports. Texts are UTF-8; Mio
// amounts are numbers with their value in millions (0.52). Each player says
// who plays its slot ("kind": "human", "computer" or "passive") and, for the
// computer, at which "strength" (0 for the others).
#pragma once

#include <nlohmann/json.hpp>

#include "game/game_state.h"

namespace sevantik {

nlohmann::json stateToJson(const GameState& state);

}  // namespace sevantik
