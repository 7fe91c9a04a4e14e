// SPDX-License-Identifier: GPL-3.0-or-later
// The framed notices of the turn start: the founding of the company in the
// first quarter, and later the delivery of an ordered ship.
#pragma once

#include "game/game.h"

namespace sevantik {

struct Notice {
    static constexpr int Founding = 1;
    static constexpr int Delivery = 2;

    /// Shows the notice and waits for the shipowner; a delivery (of ship slot
    /// `slot`) charges the rest of the price and re-sorts the fleet. The
    /// founding notice leads to the main screen, a delivery notice back to
    /// the ageing walk behind its slot.
    static Transfer show(Game& game, int kind, int slot = 0);
    /// The delivery notice's headline for ship type `type`.
    static std::string deliveryHeadline(const GameState& state, int type);
    /// The rest of the price in Mio with one decimal, as the notice shows it.
    static std::string remainingPriceText(double dm);
};

}  // namespace sevantik
