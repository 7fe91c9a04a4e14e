// The chance of a freight contract when the route screen is opened.
#pragma once

#include "fleet/freight.h"
#include "game/game.h"

namespace sevantik {

struct FreightOffer {
    using Offer = ContractOffer;

    /// Draws and, if one is made, shows the offer; the route screen follows.
    static Transfer run(Game& game);
    /// The offer's draws (fleet/freight.h) under the name the screen's callers know.
    static constexpr auto& draw = drawFreightOffer;
};

}  // namespace sevantik
