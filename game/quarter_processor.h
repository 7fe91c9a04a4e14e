// The processing between two quarters (game/quarter.h) and its news screens.
#pragma once

#include "game/game.h"
#include "game/quarter.h"

namespace sevantik {

struct QuarterProcessor {
    /// The whole processing; ends in the next round of turns or the final standings.
    static Transfer run(Game& game);

    // The rules, in the order they run, under the names the processing's callers know.
    static constexpr auto& updateWorldMarket = sevantik::updateWorldMarket;
    static constexpr auto& shiftSharePrices = sevantik::shiftSharePrices;
    static constexpr auto& settleVoyages = sevantik::settleVoyages;
    static constexpr auto& revalueCompanies = sevantik::revalueCompanies;
    static constexpr auto& runForecast = sevantik::runForecast;
    static constexpr auto& bookStatement = sevantik::bookStatement;

    static void showForecast(Game& game);
    static void showNews(Game& game);
};

}  // namespace sevantik
