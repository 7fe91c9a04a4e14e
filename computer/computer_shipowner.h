// SPDX-License-Identifier: GPL-3.0-or-later
// A shipowner the computer plays, at strength 1 (a beginner) to 4 (a master
// who plays its money through the quarters ahead), each with a character.
// It sees what a human sees at the screens: its own company, every share
// price and its history, the world prices and the ports' levels, the
// forecast, the level of play; never another company's cash, stock or
// fleet, nor the game's generator. Its own choices draw from a generator of
// its own, seeded from the game's seed and its slot.
#pragma once

#include <cstdint>

#include "computer/policy.h"
#include "computer/style.h"

namespace sevantik {

class ComputerShipowner final : public TurnPolicy {
public:
    ComputerShipowner(int strength, std::uint64_t gameSeed, int slot);

    int strength() const { return strength_; }
    Character character() const { return character_; }
    /// Its own generator, which a kept game keeps where it stands.
    UniformRandom& ownDraws() { return own_; }

    void playTurn(GameState& state, int slot, RandomSource& draws, TurnLog& log) override;
    /// A pure function of what it sees: it draws nothing, so the auction
    /// can tell in advance in which poll it will bid.
    bool raises(const GameState& state, int bidder, const Bidding& bidding) override;

private:
    int strength_;
    Character character_;
    UniformRandom own_;
};

}  // namespace sevantik
