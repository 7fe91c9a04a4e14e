#include "game/quarter_processor.h"

namespace sevantik {

Transfer QuarterProcessor::run(Game& game) {
    GameState& state = game.state;
    updateWorldMarket(state, game.random);
    shiftSharePrices(state);
    settleVoyages(state, game.random);
    if (revalueCompanies(state, game.random)) return {ScreenId::ShareBoard};
    switch (runForecast(state, game.random)) {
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
