// The shipyard: the ship type from the pictures sheet, cargo and cabins on
// the configuration screen, and the order with its four refusals.
#pragma once

#include <string>

#include "game/game.h"

namespace sevantik {

struct Shipyard {
    /// Why an order is refused, in the order the checks are made.
    enum class Refusal { None, PendingOrder, Credit, DownPayment, Berth };

    /// The type choice on the ship pictures sheet (already on the screen).
    static Transfer chooseType(Game& game);
    /// The configuration screen of type t and its menu.
    static Transfer configure(Game& game, int type);
    /// Checks and books the order of the configured ship, shows the result.
    static Transfer order(Game& game, int type, int cabins, int cargo);

    /// The price in Mio, cut to one decimal.
    static double price(const GameState& state, int type, int cabins, int cargo);
    /// Months until delivery at this price (in tenths of a million).
    static int buildMonths(int priceTenths);
    /// The seven-character descriptor of an ordered ship.
    static std::string descriptor(int cargo, int cabins, int type);
    /// The first check that refuses an order of this price for company p.
    static Refusal refusal(const GameState& state, int p, int priceTenths);
    /// Which menu item 1..6 a hit on the ship pictures sheet chooses: the
    /// ship type, 0 for back, -1 for a miss.
    static int typeAt(double x, double y);
};

}  // namespace sevantik
