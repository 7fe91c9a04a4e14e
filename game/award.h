// SPDX-License-Identifier: GPL-3.0-or-later
// The award certificate for the winner's shipowner: the end of the game.
#pragma once

#include "game/game.h"

namespace sevantik {

struct Award {
    /// Shows the certificate; it stays until the player presses Escape or closes the window.
    static Transfer show(Game& game);
};

}  // namespace sevantik
