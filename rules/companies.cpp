// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/companies.h"

#include <algorithm>

namespace sevantik {

// Fills the company slots in a fixed order: entered names make a slot human, computers follow
// directly behind the humans, and shipping slots left over stay passive. seatShipowners must run
// before seatComputers, which takes its first free slot from playerCount. The two name lookups
// read whatever the slots hold at that moment.
void nameCompany(GameState& state, int slot, const std::string& owner, const std::string& company) {
    Player& player = state.players[slot];
    if (!company.empty()) player.companyName = company;
    if (!owner.empty()) player.ownerName = owner;
}

int seatShipowners(GameState& state) {
    state.playerCount = 0;
    for (int i = 1; i <= kCompanySlots; ++i) {
        const Player& player = state.players[i];
        // A gap ends the count: with both names in slots 1 and 3 only, one shipowner plays and
        // slot 3 falls back to its default names.
        if (player.companyName.empty() || player.ownerName.empty()) break;
        ++state.playerCount;
    }
    if (state.playerCount == 0) return 0;
    for (int slot = state.playerCount + 1; slot <= kCompanySlots; ++slot) {
        Player& player = state.players[slot];
        player.ownerName = state.defaultOwnerNames[slot];
        player.companyName = state.defaultCompanyNames[slot];
    }
    return state.playerCount;
}

int seatComputers(GameState& state, int count, int strength) {
    // With three humans a count of 2 is cut to 1, because slot 5 lies beyond the last shipping
    // company.
    state.computerCount = std::clamp(count, 0, kLastShippingCompany - state.playerCount);
    // Cleared first, so seating fewer computers leaves no old strength behind.
    state.computerStrength = {};
    for (int slot = state.playerCount + 1; slot <= state.shipownerCount(); ++slot)
        state.computerStrength[static_cast<std::size_t>(slot)] = std::clamp(strength, 1, kComputerStrengths);
    return state.computerCount;
}

namespace {

const Player& playerOf(const GameState& state, int slot) {
    return state.players[static_cast<std::size_t>(std::clamp(slot, 0, kCompanySlots))];
}

}  // namespace

const std::string& ownerNameOf(const GameState& state, int slot) { return playerOf(state, slot).ownerName; }

const std::string& companyNameOf(const GameState& state, int slot) { return playerOf(state, slot).companyName; }

}  // namespace sevantik
