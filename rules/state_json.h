// SPDX-License-Identifier: GPL-3.0-or-later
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

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "rules/game_state.h"

namespace sevantik {

nlohmann::json stateToJson(const GameState& state);

/// A state that stateFromJson refuses, and why ("players[2].cash: not a number").
class BadState : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The state stateToJson wrote. Read from a file, so every field is checked:
/// its kind, and each number within what the game can index and hold; a
/// state that would not be written back as it reads is refused too.
GameState stateFromJson(const nlohmann::json& json);

}  // namespace sevantik
