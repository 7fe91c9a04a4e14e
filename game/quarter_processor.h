// SPDX-License-Identifier: GPL-3.0-or-later
// The processing between two quarters (rules/quarter.h) and its news screens.
#pragma once

#include "game/game.h"
#include "rules/quarter.h"

namespace sevantik {

struct QuarterProcessor {
    /// The whole processing; ends in the next round of turns or the final standings.
    static Transfer run(Game& game);

    static void showForecast(Game& game);
    static void showNews(Game& game);
};

}  // namespace sevantik
