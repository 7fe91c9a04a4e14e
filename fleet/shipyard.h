// SPDX-License-Identifier: GPL-3.0-or-later
// The shipyard: the ship type from the pictures sheet, cargo and cabins on
// the configuration screen, and the order with its four refusals.
#pragma once

#include "game/game.h"
#include "rules/orders.h"

namespace sevantik {

struct Shipyard {
    using Refusal = OrderRefusal;

    /// The type choice on the ship pictures sheet (already on the screen).
    static Transfer chooseType(Game& game);
    /// The configuration screen of type t and its menu.
    static Transfer configure(Game& game, int type);
    /// Books the order of the configured ship (rules/orders.h), shows the result.
    static Transfer order(Game& game, int type, int cabins, int cargo);

    /// Which menu item 1..6 a hit on the ship pictures sheet chooses: the
    /// ship type, 0 for back, -1 for a miss.
    static int typeAt(double x, double y);
};

}  // namespace sevantik
