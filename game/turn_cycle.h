// SPDX-License-Identifier: GPL-3.0-or-later
// The order of turns, the calendar and the start of a turn.
#pragma once

#include "game/game.h"

namespace sevantik {

struct TurnCycle {
    /// A new round of turns: the first shipowner's turn follows.
    static Transfer startCycle(Game& game);
    /// The next shipowner's turn (the quarter notice follows, or for a
    /// computer shipowner its turn), or after the last one the new quarter.
    static Transfer nextPlayer(Game& game);
    /// After the statements: in the first quarter the founding notice; later
    /// the ships age, from slot `fromSlot` on, until one is delivered (its
    /// notice follows and the walk goes on behind it) or the main screen.
    static Transfer turnNotices(Game& game, int fromSlot);
};

}  // namespace sevantik
