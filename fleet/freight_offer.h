// The chance of a freight contract when the route screen is opened.
#pragma once

#include "game/game.h"

namespace sevantik {

struct FreightOffer {
    /// What the draws of one opening give.
    struct Offer {
        bool made = false;
        int slot = 0;
        int months = 0;
        int premiumHundredths = 0;
    };

    /// Draws and, if one is made, shows the offer; the route screen follows.
    static Transfer run(Game& game);
    /// The draws and the tests that decide an offer, in their order.
    static Offer draw(const GameState& state, int p, RandomSource& random);
};

}  // namespace sevantik
