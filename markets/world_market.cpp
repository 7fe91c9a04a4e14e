// SPDX-License-Identifier: GPL-3.0-or-later
#include "markets/world_market.h"

#include "screen/number_text.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

constexpr int kFirstTradingPort = 2;
constexpr int kLastTradingPort = 15;
constexpr int kPortsPerColumn = 7;

/// A good's name in three letters, as the ports' list shows it: an entry of
/// its own for each good, since a name cut short may read as nothing; German
/// cuts its names.
std::string shortName(const Good& good) {
    const std::string cut = good.name.substr(0, 3);
    static const std::string kMarked[] = {
        // TRANSLATORS: width 3; wheat in three letters, beside the ports that sell it
        NC_("good in three letters", "Wei"),
        // TRANSLATORS: width 3; coffee in three letters, beside the ports that sell it
        NC_("good in three letters", "Kaf"),
        // TRANSLATORS: width 3; cocoa in three letters, beside the ports that sell it
        NC_("good in three letters", "Kak"),
        // TRANSLATORS: width 3; oil in three letters, beside the ports that sell it
        NC_("good in three letters", "Erd"),
        // TRANSLATORS: width 3; tea in three letters, beside the ports that sell it
        NC_("good in three letters", "Tee"),
        // TRANSLATORS: width 3; rice in three letters, beside the ports that sell it
        NC_("good in three letters", "Rei")};
    (void)kMarked;
    return translateIn("good in three letters", cut);
}

}  // namespace

Transfer WorldMarketScreen::run(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    screen.clear();
    // TRANSLATORS: width 12; %s is the shipowner's name, at most 8 characters: the line has room for 18
    screen.writeLineAt(4, 1, trcf("world market", "Reeder %s", {game.current().ownerName}));
    // TRANSLATORS: width 19; the screen's heading, to the right of the shipowner's name
    screen.writeLineAt(22, 1, tr(" Preislage"));
    // TRANSLATORS: width 29; the heading over the goods' world prices
    screen.writeLineAt(12, 3, tr("Weltmarktpreise:"));
    for (int g = 1; g <= kGoodCount; ++g) {
        const Good& good = state.goods[g];
        const int column = g <= 3 ? 4 : 23;
        const int row = 6 + (g - 1) % 3;
        screen.writeLineAt(column, row,
                    padOrCut(translate(good.name), 6) + ":" + numberText(static_cast<float>(good.worldPrice())));
    }
    screen.drawFramedWindow(0, 15, 309, 83);
    // TRANSLATORS: width 37; the heading over the ports, their goods and price levels, within the frame's band
    screen.writeLineAt(2, 14, tr("Preise und Warenangebot in den Häfen:"));
    for (int i = kFirstTradingPort; i <= kLastTradingPort; ++i) {
        const Port& port = state.ports[i];
        const bool left = i < kFirstTradingPort + kPortsPerColumn;
        const int row = left ? i + 14 : i + 7;
        const int column = left ? 4 : 22;
        const int good = port.producedGood >= 0 && port.producedGood <= kGoodCount ? port.producedGood : 0;
        screen.writeLineAt(column, row, translate(port.name));
        screen.writeLineAt(left ? 13 : 30, row, shortName(state.goods[good]));
        screen.writeLineAt(left ? 16 : 33, row, numberText(static_cast<float>(port.priceLevel[2])) + "%");
    }
    screen.drawFramedWindow(0, 99, 311, 190);
    game.pointer().show();
    game.pointer().waitForConfirm(0);
    game.pointer().hide();
    return {ScreenId::MainScreen};
}

}  // namespace sevantik
