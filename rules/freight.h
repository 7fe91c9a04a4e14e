// SPDX-License-Identifier: GPL-3.0-or-later
// Freight contracts: the chance of an offer when a shipowner turns to the
// routes, and the legs an accepted contract takes. The quarter processing
// pays the premium for a leg holding the freight port.
#pragma once

#include "rules/game_state.h"
#include "rules/random.h"

namespace sevantik {

/// What the draws of one turn to the routes give.
struct ContractOffer {
    bool made = false;
    int slot = 0;
    int months = 0;
    int premiumHundredths = 0;
};

/// The draws and the tests that decide an offer to company p, in their order.
ContractOffer drawFreightOffer(const GameState& state, int p, RandomSource& random);
/// The same draws; an offer made sets the company's premium, which stands
/// whether the offer is accepted or not.
ContractOffer offerFreight(GameState& state, int p, RandomSource& random);
/// The offered ship's last `months` legs serve the contract. Refused (false,
/// nothing changes) for an offer that was not made.
bool acceptFreight(GameState& state, int p, const ContractOffer& offer);

}  // namespace sevantik
