// SPDX-License-Identifier: GPL-3.0-or-later
// The ship market: the list of ships in service and the auction of one of
// them to the other companies.
#pragma once

#include "game/game.h"
#include "rules/auction.h"

namespace sevantik {

struct ShipMarket {
    /// The list of the current shipowner's ships in service.
    static Transfer showList(Game& game);
    /// The auction of the current shipowner's slot s. The computer
    /// shipowners bid by their own valuations; their boxes take no clicks.
    static Transfer auction(Game& game, int slot);

    /// The company slot that box j (1..4) stands for when `seller` sells.
    static int boxBidder(int seller, int box);
    /// The box 1..3 a point hits, 0 for none.
    static int boxAt(double x, double y);
};

}  // namespace sevantik
