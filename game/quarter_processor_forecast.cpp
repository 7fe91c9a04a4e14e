// SPDX-License-Identifier: GPL-3.0-or-later
// The two messages of the price forecast.
#include <string>

#include "game/quarter_processor.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

/// A good's name as it stands inside a sentence, an entry of its own: the
/// lists' "Coffee" is "coffee" in an English sentence; German writes it as the lists do.
std::string goodInSentence(const std::string& name) {
    static const std::string kMarked[] = {// TRANSLATORS: width 9; a good's name inside the forecast's sentence
                                          NC_("good inside a sentence", "Weizen"),
                                          // TRANSLATORS: width 9; a good's name inside the forecast's sentence
                                          NC_("good inside a sentence", "Kaffee"),
                                          // TRANSLATORS: width 9; a good's name inside the forecast's sentence
                                          NC_("good inside a sentence", "Kakao"),
                                          // TRANSLATORS: width 9; a good's name inside the forecast's sentence
                                          NC_("good inside a sentence", "Erdöl"),
                                          // TRANSLATORS: width 9; a good's name inside the forecast's sentence
                                          NC_("good inside a sentence", "Tee"),
                                          // TRANSLATORS: width 9; a good's name inside the forecast's sentence
                                          NC_("good inside a sentence", "Reis")};
    (void)kMarked;
    return translateIn("good inside a sentence", name);
}

}  // namespace

void QuarterProcessor::showForecast(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    screen.clear();
    screen.placeText(1, 1);
    // TRANSLATORS: width 39; the forecast's masthead in the top row, above the
    // frame: a word on the left and one ending in column 35
    screen.writeLine(tr("Reeder                     Ausgaben"));
    screen.drawFramedWindow(0, 20, 311, 120);
    const std::string good = goodInSentence(state.goods[static_cast<std::size_t>(state.forecastGood)].name);
    std::string text;
    if (state.forecastDirection == 1) {
        // TRANSLATORS: width 33; five lines at most; %s is a good's name (up
        // to 9 characters), whose line must leave room for it
        text =
            trf("Wegen der momentanen Wirtschafts\n"
                "lage rechnen Ihre Experten\n"
                "mit einer Erhöhung\n"
                "des %spreises\n"
                "im Laufe der nächsten Monate",
                {good});
    } else {
        // TRANSLATORS: width 33; five lines at most; %s is a good's name (up
        // to 9 characters), whose line must leave room for it
        text =
            trf("Wegen der momentanen Wirtschafts\n"
                "lage rechnen Ihre Experten\n"
                "mit einer Senkung\n"
                "des %spreises\n"
                "im Laufe der nächsten Monate",
                {good});
    }
    screen.writeLinesAt(5, 7, text);
    game.pointer().waitForConfirm(0);
}

void QuarterProcessor::showNews(Game& game) {
    Screen& screen = game.screen();
    screen.clear();
    screen.drawFramedWindow(1, 20, 311, 100);
    screen.placeText(3, 1);
    // TRANSLATORS: width 37; the news' masthead in the top row, above the
    // frame: a word on the left and one ending in column 37
    screen.writeLine(tr("An die Reeder             Nachricht"));
    if (game.state.forecastDirection == 0) {
        // TRANSLATORS: width 34; three lines at most
        const std::string text =
            tr("Achten Sie in diesem Monat be-\n"
               "sonders gut auf die Entwicklung\n"
               "der Warenpreise auf dem Weltmarkt.");
        screen.writeLinesAt(4, 6, text);
    } else {
        // TRANSLATORS: width 35; five lines at most
        const std::string text =
            tr("Aus bisher unbekannten Gründen\n"
               "haben sämtliche Wirtschaftsexperten\n"
               "das Land fluchtartig verlassen.\n"
               "Vielleicht liefert ja die Analyse\n"
               "der Preisentwicklung eine Erklärung");
        screen.writeLinesAt(3, 6, text);
    }
    game.pointer().waitForConfirm(0);
}

}  // namespace sevantik
