// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/quarter_processor.h"

namespace sevantik {

// Settles the quarter, shows the forecast or the news if the outcome calls for it, then starts the
// next round; a finished game goes straight to the share board.
Transfer QuarterProcessor::run(Game& game) {
    const QuarterOutcome outcome = processQuarter(game.state, game.random);
    if (outcome.gameOver) return {ScreenId::ShareBoard};
    switch (outcome.forecast) {
    case ForecastEvent::Announced:
        showForecast(game);
        break;
    case ForecastEvent::Resolved:
        showNews(game);
        break;
    case ForecastEvent::None:
        break;
    }
    return {ScreenId::StartCycle};
}

}  // namespace sevantik
