/*
 * Writes entered names into the player slots, then counts shipowners from those same slots, so
 * seating has to follow the last entry.
 */
#include "game/companies.h"

namespace sevantik {

void nameCompany(GameState& state, int slot, const std::string& owner, const std::string& company) {
    Player& player = state.players[slot];
    if (!company.empty()) player.companyName = company;
    if (!owner.empty()) player.ownerName = owner;
}

int seatShipowners(GameState& state) {
    state.playerCount = 0;
    for (int i = 1; i <= kCompanySlots; ++i) {
        const Player& player = state.players[i];
        if (player.companyName.empty() || player.ownerName.empty()) break;
        ++state.playerCount;
    }
    // Leaves all names as they are when slot 1 is incomplete.
    if (state.playerCount == 0) return 0;
    // With slots 1, 2 and 4 complete, the count is 2 and slot 4 loses its names too.
    for (int slot = state.playerCount + 1; slot <= kCompanySlots; ++slot) {
        Player& player = state.players[slot];
        player.ownerName = state.defaultOwnerNames[slot];
        player.companyName = state.defaultCompanyNames[slot];
    }
    return state.playerCount;
}

}  // namespace sevantik
