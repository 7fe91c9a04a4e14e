// SPDX-License-Identifier: GPL-3.0-or-later
// The chance of a freight contract when the route screen is opened.
#pragma once

#include "game/game.h"
#include "rules/freight.h"

namespace sevantik {

struct FreightOffer {
    using Offer = ContractOffer;

    /// Draws and, if one is made, shows the offer; the route screen follows.
    static Transfer run(Game& game);
};

}  // namespace sevantik
