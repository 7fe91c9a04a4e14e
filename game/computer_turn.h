// SPDX-License-Identifier: GPL-3.0-or-later
// The turn of a shipowner the computer plays: no notices and no statements,
// its choices made at once through the rules, its ship (if it sells one)
// auctioned on the auction screen as a human's is, and then one screen
// that tells the humans what it did.
#pragma once

#include "game/game.h"

namespace sevantik {

struct ComputerTurn {
    /// The ships age and are delivered, the computer shipowner plays its
    /// turn; then its auction or its summary.
    static Transfer play(Game& game);
    /// What the turn did, until Enter or a click; then the next shipowner.
    static Transfer showSummary(Game& game);
};

}  // namespace sevantik
