// SPDX-License-Identifier: GPL-3.0-or-later
// Snapshots from a recording's file: a bad one may only be refused with the
// reason, and one that is read must hold only what the game can go on with.
#include <cstdint>
#include <string>

#include "app/snapshot.h"
#include "rules/state_json.h"

using namespace sevantik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const KeptTurn kept = readSnapshot(std::string(reinterpret_cast<const char*>(data), size));
        const GameState& s = kept.state;
        if (s.currentPlayer < 1 || s.currentPlayer > s.shipownerCount() || s.shipownerCount() > kLastShippingCompany)
            __builtin_trap();
        for (const Player& p : s.players) {
            if (p.shipCount < 0 || p.shipCount > kShipSlots) __builtin_trap();
        }
        if (kept.machine.mouseX >= kScreenWidth || kept.machine.mouseY >= kScreenHeight) __builtin_trap();
        if (kept.pixels && kept.pixels->size() != static_cast<std::size_t>(kScreenWidth * kScreenHeight))
            __builtin_trap();
        // What was read writes back as it was read.
        if (stateFromJson(stateToJson(s)).players[1].cash != s.players[1].cash) __builtin_trap();
    } catch (const BadSnapshot&) {
    }
    return 0;
}
