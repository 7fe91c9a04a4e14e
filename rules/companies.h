// SPDX-License-Identifier: GPL-3.0-or-later
// The companies of a new game: the names the shipowners enter, and the
// slots nobody takes, which the game plays as passive companies.
#pragma once

#include <string>

#include "rules/game_state.h"

namespace sevantik {

/// The names entered for slot 1..4; an empty entry keeps the name the slot has.
void nameCompany(GameState& state, int slot, const std::string& owner, const std::string& company);
/// The shipowners are the slots from 1 on that have both names, up to the
/// first that lacks one. When there is at least one, every slot behind them
/// takes its default names. Returns how many shipowners play.
int seatShipowners(GameState& state);
/// The program plays `count` shipowners of strength 1..kComputerStrengths in the slots behind
/// the human ones, under those slots' default names; at most as many as
/// there are slots 1..4 left. Returns how many it seats.
int seatComputers(GameState& state, int count, int strength);
/// The names of slot 0..5 (a slot beyond them counts as the nearest). A
/// default name is already in the game's language: the game chose it at its start.
const std::string& ownerNameOf(const GameState& state, int slot);
const std::string& companyNameOf(const GameState& state, int slot);

}  // namespace sevantik
