// The order of turns and the calendar.
#pragma once

#include "game/game.h"

namespace sevantik {

struct TurnCycle {
    /// A new round of turns: the first shipowner's turn follows.
    static Transfer startCycle(Game& game);
    /// The next shipowner's turn, or after the last one the new quarter.
    static Transfer nextPlayer(Game& game);
};

}  // namespace sevantik
