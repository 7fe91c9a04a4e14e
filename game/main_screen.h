// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen: eight picture icons, one for every other screen.
#pragma once

#include "game/game.h"
#include "rules/turns.h"

namespace sevantik {

struct MainScreen {
    /// Draws the main screen for the current shipowner and runs it until an icon is chosen.
    static Transfer show(Game& game);
    /// Which icon 1..8 a point hits, 0 for none.
    static int hitIcon(double x, double y);
    /// The main picture with its two empty boxes, and the icons and the pointer cut from it.
    static void drawPicture(Game& game);
    /// Cuts the six ship images from the ship pictures sheet on the screen.
    static void cutShipImages(Game& game);
};

}  // namespace sevantik
