#include "markets/goods_market.h"

#include <array>
#include <initializer_list>

#include "screen/number_text.h"
#include "ui/menu_marker.h"
#include "ui/number_entry.h"

namespace sevantik {

namespace {

constexpr int kLeaveLine = 7;  ///< lines 1..6 sell good 1..6
constexpr int kMenuColumn = 11;
constexpr int kEntryColumn = 25;
constexpr int kEntryRow = 15;
constexpr int kTableRow = 17;  ///< good g stands on row kTableRow + g
constexpr int kIconNumber = 5;
constexpr std::array<const char*, kLeaveLine + 1> kMenuText{
    "",
    "Weizenverkauf   [USA]",
    "Kaffeeverkauf   [Brasilien]",
    "Kakaoverkauf    [Ghana]",
    "Erd\x94lverkauf    [Pers.Golf]",
    "Teeverkauf      [Indien]",
    "Reisverkauf     [China]",
    "zum Hauptmenue",
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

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
    int row = 1;
    for (const char* label : {"G\x81termarkt", "Reeder", "Sevantik", "Verm\x94gen"}) screen.writeAt(11, row++, label);
    screen.writeAt(28, 3, player.companyName);
    screen.writeAt(28, 2, player.ownerName);
    // Labelled as the assets, but the figure is the cash alone.
    screen.writeAt(28, 4, numberText(static_cast<float>(formatMio2(player.cash))) + " Mio");
    screen.putBlock(10, 30, game.blocks().iconImage[kIconNumber], PutMode::Xor);
    for (int line = 1; line <= kLeaveLine; ++line) screen.writeAt(kMenuColumn, 5 + line, kMenuText[at(line)]);

    std::string heading = "WARE   ";
    for (int k = 1; k <= 4; ++k) heading += (k > 1 ? "  " : "") + state.quarterLabels[at(k)];
    screen.placeText(2, 16);
    screen.writeLine(heading + "  TONNEN");
    for (int g = 1; g <= kGoodCount; ++g)
        screen.writeAt(2, kTableRow + g, padOrCut(state.goods[at(g)].name, 6) + "  " + state.goodsMarketEmptyRow);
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
        game.screen().writeAt(7, kEntryRow, "Menge in Tonnen : ------");
        const double quantity = NumberEntry::value(NumberEntry::read(game.console, kEntryColumn, kEntryRow));
        // Sold or refused alike, without a word: the rebuilt screen shows the result.
        sellGoods(game.state, game.state.currentPlayer, line, quantity);
    }
}

}  // namespace sevantik
