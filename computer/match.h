// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game played by programs alone, without a screen: each shipowner's
// turn is a policy's, the companies nobody plays stay passive, and between
// the rounds the quarter runs as it does in the game. The strength
// measurements and the tests of the computer shipowners play these.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "computer/policy.h"
#include "rules/game_state.h"
#include "rules/random.h"

namespace sevantik {

struct MatchResult {
    int winner = 0;    ///< the slot that passed the top, 0 when the game was cut off
    int quarters = 0;  ///< quarters played; the game ended after the last of them
};

class Match {
public:
    /// A new game from `seed` at `level`; `policies[i]` plays slot i + 1, so
    /// there are as many shipowners as policies (1 to 4). The policies must
    /// outlive the match.
    Match(std::uint64_t seed, int level, std::vector<TurnPolicy*> policies);

    /// Plays until a company passes the top or `maxQuarters` have been played.
    MatchResult play(int maxQuarters = 400);

    const GameState& state() const { return state_; }
    GameState& state() { return state_; }

    /// Called after each turn with the slot and what it did (the auction's
    /// outcome is in the state by then).
    std::function<void(int slot, const TurnLog&)> afterTurn;
    /// Wraps each policy's turn, so that a measurement can time it.
    std::function<void(int slot, const std::function<void()>& turn)> aroundTurn;

private:
    void playTurn(int slot);
    void auction(int seller, int slot);

    UniformRandom random_;
    GameState state_;
    std::vector<TurnPolicy*> policies_;
};

}  // namespace sevantik
