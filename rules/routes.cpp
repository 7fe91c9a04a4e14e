// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/routes.h"

#include <algorithm>

namespace sevantik {

namespace {

// Decides which ports a ship type may call at and steps a planned leg through them. advanceLeg
// checks the request, takes the type from the ship's descriptor and leaves the search to nextPort,
// which asks portAllowed about one port after another.
constexpr int kOilGood = 4;
constexpr int kTanker = 5;
constexpr int kPassengerShip = 6;
constexpr int kLastRealPort = 15;

}  // namespace

bool portAllowed(const std::array<Port, kFreightPort + 1>& ports, int v, int type) {
    if (v < kHomePort || v > kLastRealPort) return false;
    if (type == kPassengerShip) return true;
    const bool oil = ports[static_cast<std::size_t>(v)].producedGood == kOilGood;
    // Oil ports take tankers and no other cargo ship; the home port, which produces nothing, is
    // closed to tankers.
    return type == kTanker ? oil : !oil;
}

bool portAllowed(const GameState& state, int v, int type) { return portAllowed(state.ports, v, type); }

int nextPort(const GameState& state, int v, int type) {
    // Sixteen steps go round every port once; a type that may call nowhere keeps its port.
    for (int step = 0; step < kFreightPort; ++step) {
        ++v;
        // Port 15 is followed by port 1, so stepping cannot put a leg on the freight entry.
        if (v >= kFreightPort) v = kHomePort;
        if (portAllowed(state, v, type)) return v;
    }
    return v;
}

void visitRoutes(GameState& state) { state.routesVisitedThisTurn = true; }

bool advanceLeg(GameState& state, int p, int s, int leg) {
    Player& player = state.players[p];
    if (s < 1 || s > std::clamp(player.shipCount, 0, kShipSlots) || leg < 1 || leg > kLegs) return false;
    Ship& ship = player.ships[s];
    if (ship.ageMonths < 0 || ship.route[leg] == kFreightPort) return false;
    const int type = std::clamp(Ship::parseDescriptor(ship.descriptor).type, 0, kShipTypeCount);
    ship.route[leg] = nextPort(state, ship.route[leg], type);
    return true;
}

}  // namespace sevantik
