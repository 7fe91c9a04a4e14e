// SPDX-License-Identifier: GPL-3.0-or-later
// A ship's order at the shipyard and its way to service: the down payment,
// the months under construction and the rest of the price at delivery.
// Plain functions of the state, so a shipowner at the screen and one the
// computer plays order and take delivery the same way.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules/game_state.h"

namespace sevantik {

/// Why an order is refused, in the order the checks are made.
enum class OrderRefusal { None, OrderedThisTurn, PendingOrder, Credit, DownPayment, Berth };

/// The price in Mio, cut to one decimal.
double shipPrice(const GameState& state, int type, int cabins, int cargo);
/// Months until delivery at this price (in tenths of a million).
int buildMonths(int priceTenths);
/// The seven-character descriptor of an ordered ship.
std::string orderedShipDescriptor(int cargo, int cabins, int type);

/// Whether one of the ship slots 1..4 holds a ship still being built: the
/// shipyard takes no new order until it is delivered.
bool orderPending(const Player& player);
/// Whether the shipyard takes an order this turn: one order a turn.
bool shipyardOpen(const GameState& state);
/// The first check that refuses an order of this price for company p.
OrderRefusal orderRefusal(const GameState& state, int p, int priceTenths);
/// Company p orders a ship of type 1..6 with these cabins and tonnes, the
/// values the configuration screen allows. Unless refused, the ship takes
/// the next slot under construction and a fifth of its price is paid.
OrderRefusal bookOrder(GameState& state, int p, int type, int cabins, int cargo);

/// Whether a ship's age lies in the window of its delivery notice.
bool dueForDelivery(int ageMonths);
/// Slot s of company p grows a quarter older, in use or not; true when it
/// holds a ship of the fleet that is now due for delivery.
bool ageShip(GameState& state, int p, int s);
/// The delivery of slot s: the rest of the price is charged and the ship
/// joins the ships in service. Returns the DM charged.
double deliverShip(GameState& state, int p, int s);
/// What the start of a turn does to a fleet no screen shows: every slot
/// ages, and each ship due is delivered as its notice would. Nothing in the
/// first quarter of the game. Returns the slots delivered and the DM charged.
std::vector<std::pair<int, double>> ageAndDeliverFleet(GameState& state, int p);

}  // namespace sevantik
