// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game.h"

#include "computer/computer_shipowner.h"
#include "platform/script.h"
#include "rules/companies.h"

namespace sevantik {

namespace {

// Sizes the picture blocks for the display mode and keeps the policies that play shipowners' turns
// in two arrays indexed by slot: computers for the slots the state marks as computer-played,
// standIns for human ones. seatComputers updates the state first, because the policies are then
// built from it. computer() consults the same state to decide which array answers for a slot. Each
// policy is built from the game's seed, or 0 if none is set, and its slot.
struct Capacity {
    std::size_t cga;
    std::size_t ega;
};

Block block(DisplayMode mode, Capacity words) { return Block(mode, mode == DisplayMode::Ega ? words.ega : words.cga); }

constexpr Capacity kFullScreen{8012, 16012};
constexpr Capacity kIcon{448, 889};
constexpr Capacity kPointer{24, 47};
// Entry 0 is empty so that ship types 1 to 6 index directly: type 1 takes 653 words in CGA and
// 1299 in EGA.
constexpr std::array<Capacity, 7> kShipImage{
    {{0, 0}, {653, 1299}, {695, 1383}, {729, 1451}, {805, 1603}, {772, 1571}, {975, 1943}}};

}  // namespace

Pictures::Pictures(DisplayMode mode)
    : mainPicture(block(mode, kFullScreen)),
      shipyardPicture(block(mode, kFullScreen)),
      worldMapPicture(block(mode, kFullScreen)),
      awardPicture(block(mode, kFullScreen)),
      iconImage{block(mode, {0, 0}), block(mode, kIcon), block(mode, kIcon), block(mode, kIcon), block(mode, kIcon),
                block(mode, kIcon),  block(mode, kIcon), block(mode, kIcon), block(mode, kIcon)},
      pointerImage(block(mode, kPointer)),
      shipTypeImage{block(mode, kShipImage[0]), block(mode, kShipImage[1]), block(mode, kShipImage[2]),
                    block(mode, kShipImage[3]), block(mode, kShipImage[4]), block(mode, kShipImage[5]),
                    block(mode, kShipImage[6])} {}

static_assert(kComputerStrengths == kStrongestStandIn, "a stand-in may be of every strength");

void Game::seatComputers(int count, int strength) {
    sevantik::seatComputers(state, count, strength);
    seatComputerPolicies();
}

// Rebuilds every slot, so a slot the state no longer marks loses its policy, and pointers obtained
// earlier from computer() for these slots dangle.
void Game::seatComputerPolicies() {
    for (int slot = 1; slot <= kCompanySlots; ++slot) {
        auto& policy = computers[static_cast<std::size_t>(slot)];
        policy.reset();
        if (state.isComputer(slot))
            policy = std::make_unique<ComputerShipowner>(state.computerStrength[static_cast<std::size_t>(slot)],
                                                         seed.value_or(0), slot);
    }
}

TurnPolicy* Game::computer(int slot) const {
    if (slot < 1 || slot > kCompanySlots) return nullptr;
    if (!state.isComputer(slot)) return standIns[static_cast<std::size_t>(slot)].get();
    return computers[static_cast<std::size_t>(slot)].get();
}

void Game::standIn(int slot, int strength) {
    // Only a human shipowner has a player who can be away.
    if (slot < 1 || slot > state.playerCount || slot > kCompanySlots) return;
    auto& policy = standIns[static_cast<std::size_t>(slot)];
    policy.reset();
    if (strength >= 1 && strength <= kComputerStrengths) policy = std::make_unique<ComputerShipowner>(strength, seed.value_or(0), slot);
}

int Game::standInStrength(int slot) const {
    if (slot < 1 || slot > kCompanySlots) return 0;
    // The cast yields null for an empty slot as well as for another kind of policy; both count as
    // 0.
    const auto* policy = dynamic_cast<const ComputerShipowner*>(standIns[static_cast<std::size_t>(slot)].get());
    return policy ? policy->strength() : 0;
}

bool Game::playedByComputer(int slot) const { return state.isComputer(slot) || standInStrength(slot) > 0; }

}  // namespace sevantik
