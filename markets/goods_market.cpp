// SPDX-License-Identifier: GPL-3.0-or-later
#include "markets/goods_market.h"

#include <array>
#include <string>

#include "screen/number_text.h"
#include "texts/catalog.h"
#include "ui/menu_marker.h"
#include "ui/number_entry.h"

namespace sevantik {

namespace {

constexpr int kLeaveLine = 7;  ///< lines 1..6 sell good 1..6
constexpr int kMenuColumn = 11;
constexpr int kLabelColumn = 7;  ///< the quantity's label, the entry after it
constexpr int kEntryColumn = 25;
constexpr int kEntryRow = 15;
constexpr int kTableRow = 17;  ///< good g stands on row kTableRow + g
constexpr int kIconNumber = 5;
std::size_t at(int i) { return static_cast<std::size_t>(i); }

/// The menu's lines 1..7, from column 11 on.
std::array<std::string, kLeaveLine + 1> menuTexts() {
    return {
        "",
        // TRANSLATORS: width 29; a line of the menu; the region in brackets is where the good comes from
        tr("Weizenverkauf   [USA]"),
        // TRANSLATORS: width 29; a line of the menu; the region in brackets is where the good comes from
        tr("Kaffeeverkauf   [Brasilien]"),
        // TRANSLATORS: width 29; a line of the menu; the region in brackets is where the good comes from
        tr("Kakaoverkauf    [Ghana]"),
        // TRANSLATORS: width 29; a line of the menu; the region in brackets is where the good comes from
        tr("Erdölverkauf    [Pers.Golf]"),
        // TRANSLATORS: width 29; a line of the menu; the region in brackets is where the good comes from
        tr("Teeverkauf      [Indien]"),
        // TRANSLATORS: width 29; a line of the menu; the region in brackets is where the good comes from
        tr("Reisverkauf     [China]"),
        // TRANSLATORS: width 29; the menu's last line, which leaves the goods market
        tr("zum Hauptmenue"),
    };
}

/// The marker at `line`, and the cells of the lines next to it blanked.
void drawMarker(Screen& screen, int line) {
    screen.writeAt(kMenuColumn - 1, line + 5, "\xaf");
    if (line > 1) screen.writeAt(kMenuColumn - 1, line + 4, " ");
    if (line < kLeaveLine) screen.writeAt(kMenuColumn - 1, line + 6, " ");
}

/// The marker loop: starts on "zum Hauptmenue" and ends at a button or Enter.
int chooseLine(Game& game) {
    MenuMarker marker(game.console, kLeaveLine);
    int drawn = kLeaveLine - 1;  // differs from the start, so the marker is drawn at once
    do {
        if (marker.selected != drawn) {
            drawMarker(game.screen(), marker.selected);
            drawn = marker.selected;
        }
        marker.readKey();
        marker.move(1, kLeaveLine);
    } while (game.pointer().buttons() == 0);
    // A click that also moved the mouse has stepped the marker once more:
    // show the line that is taken, not the one before it.
    if (marker.selected != drawn) drawMarker(game.screen(), marker.selected);
    return marker.selected;
}

}  // namespace

void GoodsMarket::draw(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    const Player& player = game.current();
    screen.clear();
    // TRANSLATORS: width 16; the goods market's heading, over the labels below it
    screen.writeAt(11, 1, tr("Gütermarkt"));
    // TRANSLATORS: width 16; a label, the shipowner's name after it
    screen.writeAt(11, 2, tr("Reeder"));
    // TRANSLATORS: width 16; a label, the company's name after it; German names the game there
    screen.writeAt(11, 3, trc("goods market", "Sevantik"));
    // TRANSLATORS: width 16; a label, the cash in Mio after it
    screen.writeAt(11, 4, tr("Vermögen"));
    screen.writeAt(28, 3, player.companyName);
    screen.writeAt(28, 2, player.ownerName);
    // Labelled as the assets, but the figure is the cash alone.
    // TRANSLATORS: width 4; the unit after an amount in millions (of DM)
    screen.writeAt(28, 4, shownNumber(numberText(static_cast<float>(formatMio2(player.cash)))) + tr(" Mio"));
    screen.putBlock(10, 30, game.blocks().iconImage[kIconNumber], PutMode::Xor);
    const auto menu = menuTexts();
    for (int line = 1; line <= kLeaveLine; ++line) screen.writeAt(kMenuColumn, 5 + line, menu[at(line)]);

    // TRANSLATORS: width 7; the column of the goods' names; its blanks reach the first quarter's column
    const std::string heading = quarterHeads(tr("WARE   "), &state.quarterLabels[1], 4);
    screen.placeText(2, 16);
    // TRANSLATORS: width 8; the column of the stock; the word ends over the figures' last digit
    screen.writeLine(heading + tr("  TONNEN"));
    for (int g = 1; g <= kGoodCount; ++g)
        screen.writeAt(2, kTableRow + g,
                       padOrCut(translate(state.goods[at(g)].name), 6) + "  " + state.goodsMarketEmptyRow);
    drawNumbers(game);
}

void GoodsMarket::drawNumbers(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    // A figure of 0 leaves its dashes: a quarter before the game, or nothing in stock.
    for (int k = 1; k <= 4; ++k) {
        for (int g = 1; g <= kGoodCount; ++g) {
            const int price = state.goods[at(g)].priceHistory[at(k)];
            if (price <= 0) continue;
            screen.placeText(6 * k + 3, kTableRow + g);
            screen.writePattern("####", price);
        }
    }
    const Player& player = game.current();
    for (int g = 1; g <= kGoodCount; ++g) {
        const double stock = player.goodsStock[at(g)];
        if (stock <= 0) continue;
        screen.placeText(32, kTableRow + g);
        screen.writePattern("#######", stock);
    }
}

Transfer GoodsMarket::run(Game& game) {
    Pointer& pointer = game.pointer();
    for (;;) {
        draw(game);
        const int line = chooseLine(game);
        // The press that chose the line must not be read again by what follows.
        if (line == kLeaveLine) {
            game.sound().click();
            pointer.waitForRelease();
            return {ScreenId::MainScreen};
        }
        pointer.waitForRelease();
        // Right-aligned, so that the dashes stand where the entry is typed.
        // TRANSLATORS: width 18; asks how much to sell; the six dashes of the entry follow it
        const std::string label = lastOfPadded(tr("Menge in Tonnen : "), kEntryColumn - kLabelColumn);
        game.screen().writeAt(kLabelColumn, kEntryRow, label + "------");
        const double quantity = NumberEntry::value(NumberEntry::read(game.console, kEntryColumn, kEntryRow));
        // Sold or refused alike, without a word: the rebuilt screen shows the result.
        sellGoods(game.state, game.state.currentPlayer, line, quantity);
    }
}

}  // namespace sevantik
