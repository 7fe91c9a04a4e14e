#include "computer/computer_shipowner.h"

#include <algorithm>

namespace sevantik {

ComputerShipowner::ComputerShipowner(int strength, std::uint64_t gameSeed, int slot)
    : strength_(std::clamp(strength, 1, 3)),
      own_(gameSeed ^ (0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(slot + 1))) {}

void ComputerShipowner::playTurn(GameState&, int, RandomSource&, TurnLog&) {}

bool ComputerShipowner::raises(const GameState&, int, const Bidding&) { return false; }

}  // namespace sevantik
