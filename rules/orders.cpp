// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/orders.h"

#include <algorithm>

#include "rules/ship_prices.h"

namespace sevantik {

namespace {

/// A whole number as the game writes it: a blank or "-" before the digits.
std::string signedText(int v) {
    // Appended: "literal" + string draws a -Wrestrict false alarm from g++ 12 at -O2.
    std::string text(1, v < 0 ? '-' : ' ');
    text += std::to_string(v < 0 ? -v : v);
    return text;
}

}  // namespace

double shipPrice(const GameState& state, int type, int cabins, int cargo) {
    return shipPriceTenths(state.shipTypes[type].basePrice, cabins, cargo) / 10.0;
}

int buildMonths(int priceTenths) { return priceTenths / 25 + 4; }

std::string orderedShipDescriptor(int cargo, int cabins, int type) {
    auto two = [](int v) {
        const std::string text = "00" + signedText(v);
        return text.substr(text.size() - 2);
    };
    return two(cargo / 1000) + two(cabins / 10) + "0" + signedText(type);
}

bool orderPending(const Player& player) {
    // Only a slot of the fleet holds an order; a sold ship's freed slot keeps
    // an age mark that rises a little every turn and must never pass for one.
    for (int k = 1; k <= std::min(4, player.shipCount); ++k) {
        const int age = player.ships[k].ageMonths;
        if (age > -40 && age < 0) return true;
    }
    return false;
}

bool shipyardOpen(const GameState& state) { return !state.shipOrderedThisTurn; }

OrderRefusal orderRefusal(const GameState& state, int p, int priceTenths) {
    if (!shipyardOpen(state)) return OrderRefusal::OrderedThisTurn;
    const Player& player = state.players[p];
    if (orderPending(player)) return OrderRefusal::PendingOrder;
    const double priceDm = priceTenths * 100000.0;
    if (priceDm > Player::assetValue(state, p)) return OrderRefusal::Credit;
    if (priceDm / 5 > player.cash) return OrderRefusal::DownPayment;
    if (player.shipCount >= 5) return OrderRefusal::Berth;
    return OrderRefusal::None;
}

OrderRefusal bookOrder(GameState& state, int p, int type, int cabins, int cargo) {
    const int tenths = shipPriceTenths(state.shipTypes[type].basePrice, cabins, cargo);
    const OrderRefusal refusal = orderRefusal(state, p, tenths);
    if (refusal != OrderRefusal::None) return refusal;
    Player& player = state.players[p];
    player.shipCount += 1;
    Ship& ship = player.ships[player.shipCount];
    ship.descriptor = orderedShipDescriptor(cargo, cabins, type);
    state.shipOrderedThisTurn = true;
    ship.ageMonths = -buildMonths(tenths);
    player.cash -= tenths * 20000.0;
    ship.route = {0, kHomePort, kHomePort, kHomePort};
    return OrderRefusal::None;
}

bool dueForDelivery(int ageMonths) { return ageMonths > -1 && ageMonths < 3; }

bool ageShip(GameState& state, int p, int s) {
    Player& player = state.players[p];
    Ship& ship = player.ships[s];
    ship.ageMonths += 3;
    // Only a slot of the fleet can be delivered, so the far-off mark of a
    // sold ship's slot never brings a notice.
    return dueForDelivery(ship.ageMonths) && s <= player.shipCount;
}

std::vector<std::pair<int, double>> ageAndDeliverFleet(GameState& state, int p) {
    std::vector<std::pair<int, double>> delivered;
    if (state.firstQuarterOfGame()) return delivered;
    for (int s = 1; s <= kShipSlots; ++s) {
        if (ageShip(state, p, s)) delivered.emplace_back(s, deliverShip(state, p, s));
    }
    return delivered;
}

double deliverShip(GameState& state, int p, int s) {
    const ShipParticulars ship = Ship::parseDescriptor(state.players[p].ships[s].descriptor);
    const int basePrice = ship.type >= 1 && ship.type <= kShipTypeCount ? state.shipTypes[ship.type].basePrice : 0;
    const double cost = deliveryCostDm(basePrice, ship.cabins, ship.cargo);
    state.players[p].cash -= cost;
    Player::sortFleet(state, p);
    return cost;
}

}  // namespace sevantik
