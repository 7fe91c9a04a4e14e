// The two messages of the price forecast.
#include <string>

#include "game/quarter_processor.h"

namespace sevantik {

// Draws the two full-screen messages of the price forecast from the game state and holds each
// until the player confirms. QuarterProcessor::run shows at most one of them per quarter, once
// processQuarter has returned. Both only read the state, and forecastDirection chooses the wording
// in each.
void QuarterProcessor::showForecast(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    screen.clear();
    screen.placeText(1, 1);
    screen.writeLine("Reeder                     Ausgaben");
    screen.drawFramedWindow(0, 20, 311, 120);
    // Every value but 1 is worded as a fall, 0 included.
    const std::string direction = state.forecastDirection == 1 ? "Erh\x94hung" : "Senkung";
    // The umlaut in the last line is an octal escape because a hex one would swallow the c after
    // it, which is a hex digit too.
    const std::string lines[] = {"Wegen der momentanen Wirtschafts", "lage rechnen Ihre Experten",
                                 "mit einer " + direction,
                                 "des " + state.goods[static_cast<std::size_t>(state.forecastGood)].name + "preises",
                                 "im Laufe der n\204chsten Monate"};
    for (int i = 0; i < 5; ++i) {
        screen.placeText(5, 7 + i);
        screen.writeLine(lines[i]);
    }
    game.pointer().waitForConfirm(0);
}

void QuarterProcessor::showNews(Game& game) {
    Screen& screen = game.screen();
    screen.clear();
    screen.drawFramedWindow(1, 20, 311, 100);
    screen.placeText(3, 1);
    screen.writeLine("An die Reeder             Nachricht");
    // 0 gives the general advice in three lines; any other direction gives the five lines about
    // the experts.
    if (game.state.forecastDirection == 0) {
        const char* const lines[] = {"Achten Sie in diesem Monat be-", "sonders gut auf die Entwicklung",
                                     "der Warenpreise auf dem Weltmarkt."};
        for (int i = 0; i < 3; ++i) {
            screen.placeText(4, 6 + i);
            screen.writeLine(lines[i]);
        }
    } else {
        const char* const lines[] = {"Aus bisher unbekannten Gr\x81nden", "haben s\x84mtliche Wirtschaftsexperten",
                                     "das Land fluchtartig verlassen.", "Vielleicht liefert ja die Analyse",
                                     "der Preisentwicklung eine Erkl\x84rung"};
        for (int i = 0; i < 5; ++i) {
            screen.placeText(3, 6 + i);
            screen.writeLine(lines[i]);
        }
    }
    game.pointer().waitForConfirm(0);
}

}  // namespace sevantik
