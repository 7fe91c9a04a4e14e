// SPDX-License-Identifier: GPL-3.0-or-later
#include "markets/share_market.h"

#include <string>

#include "screen/number_text.h"
#include "texts/catalog.h"
#include "ui/menu_marker.h"
#include "ui/number_entry.h"

namespace sevantik {

namespace {

constexpr int kMainMenuLine = 6;
constexpr int kShortPause = 300;
constexpr int kTogglePause = 400;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kModeColumn = 23;
constexpr int kModeRow = 15;
constexpr int kModeWidth = 9;  ///< either word blanks the other

std::string buyText() {
    // TRANSLATORS: width 9; the trade chosen, shown in turn with "verkaufen" in the same 9 cells: padded to 9
    return padOrCut(tr(" kaufen  "), kModeWidth);
}

std::string sellText() {
    // TRANSLATORS: width 9; the trade chosen, shown in turn with " kaufen  " in the same 9 cells: padded to 9
    return padOrCut(tr("verkaufen"), kModeWidth);
}

void draw(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    const Player& player = game.current();
    screen.clear();
    // TRANSLATORS: width 11; a label, the shipowner's name after it: padded with blanks to 11
    screen.writeLineAt(10, 3, tr("Reeder     "));
    screen.writeLineAt(22, 3, player.ownerName);
    // TRANSLATORS: width 11; a label, the cash in Mio after it: padded with blanks to 11
    screen.writeLineAt(10, 4, tr("Kontostand "));
    screen.placeText(22, 4);
    screen.writeText(shownNumber(numberText(static_cast<float>(formatMio2(player.cash)))) + " ");
    // TRANSLATORS: width 4; the unit after the cash in millions (of DM), which
    // a blank follows already: German writes its second
    screen.writeLine(trc("after a blank", " Mio"));
    // TRANSLATORS: width 28; the share market's heading
    screen.writeLineAt(12, 1, tr("Aktienmarkt"));
    for (int c = 1; c <= kCompanySlots; ++c) {
        const Player& company = state.players[c];
        screen.writeLineAt(12, 6 + c, company.companyName.substr(0, 12));
        screen.writeLineAt(26, 6 + c, company.ownerName);
    }
    // TRANSLATORS: width 28; the last line of the menu of companies, which leaves the share market
    screen.writeLineAt(12, 12, tr("Hauptmenu"));
    screen.putBlock(8, 40, game.blocks().iconImage[2], PutMode::Xor);
    screen.placeText(1, 17);
    // TRANSLATORS: width 12; the head of the column of the companies' names,
    // padded with blanks to 12; German names the game there
    screen.writeText(quarterHeads(padOrCut(trc("share market", "SEVANTIK    "), 12), &state.quarterLabels[2], 3));
    // TRANSLATORS: width 9; the column of the shares held; the word ends over the figures' last digit
    screen.writeLine(tr("   ANZAHL"));
    for (int c = 1; c <= kCompanySlots; ++c)
        screen.writeLineAt(1, 18 + c, padOrCut(state.players[c].companyName, 12) + "  --    --    --       --");
    ShareMarket::drawNumbers(game);
}

/// The marker loop over the five companies and "Hauptmenu"; the line confirmed.
int chooseLine(Game& game) {
    Screen& screen = game.screen();
    MenuMarker marker(game.console, 1);
    int drawn = 1;
    for (;;) {
        marker.move(1, kMainMenuLine);
        if (marker.selected != drawn) screen.writeAt(11, 6 + drawn, " ");
        screen.writeAt(11, 6 + marker.selected, "\xaf");
        drawn = marker.selected;
        marker.readKey();
        if (game.pointer().buttons() == kLeftButton) return marker.selected;
    }
}

/// Reads one key the way this choice takes keys without a mouse.
void readModeKey(Input& input, bool enterConfirms) {
    const int code = lastCode(input.keyboard.readKey());
    if (enterConfirms && code == kKeyEnter) input.state.mouseButtons = kLeftButton;
    if (code == kKeyBackspace) input.state.mouseButtons = kRightButton;
}

/// Buy or sell: the right button (Backspace) switches, the left (Enter)
/// confirms. The button that ended the wait decides, however soon it was let
/// go of: read again after the pause, a quick right click would confirm.
int chooseMode(Game& game) {
    Screen& screen = game.screen();
    Pointer& pointer = game.pointer();
    Input& input = game.input();
    int mode = ShareMarket::kBuy;
    screen.writeAt(kModeColumn, kModeRow, buyText());
    for (;;) {
        pointer.pause(kShortPause);
        while (pointer.buttons() == kLeftButton) {
            readModeKey(input, false);
            input.idle();
        }
        pointer.pause(kShortPause);
        input.state.mouseButtons = 0;
        // Idling first: with the right button still held from the last switch
        // the pass would otherwise run on without ever waiting.
        int pressed = 0;
        do {
            input.idle();
            readModeKey(input, true);
            pressed = pointer.buttons();
        } while (pressed == 0);
        pointer.pause(kShortPause);
        if (pressed == kRightButton && mode == ShareMarket::kBuy) {
            mode = ShareMarket::kSell;
            game.sound().lowTone();
            screen.writeAt(kModeColumn, kModeRow, sellText());
            pointer.pause(kTogglePause);
            continue;
        }
        if (pressed == kRightButton && mode == ShareMarket::kSell) {
            mode = ShareMarket::kBuy;
            game.sound().lowTone();
            screen.writeAt(kModeColumn, kModeRow, buyText());
            pointer.pause(kTogglePause);
            continue;
        }
        break;
    }
    game.sound().click();
    return mode;
}

}  // namespace

void ShareMarket::drawNumbers(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    for (int c = 1; c <= kCompanySlots; ++c) {
        for (int k = 1; k <= 3; ++k) {
            screen.placeText(6 * k + 7, 18 + c);
            screen.writePattern("####", state.players[c].sharePrice[k]);
        }
        screen.placeText(31, 18 + c);
        screen.writePattern("#######", game.current().sharesHeld[c]);
    }
}

bool ShareMarket::trade(GameState& state, int p, int company, int mode, double quantity) {
    if (mode == kBuy) return buyShares(state, p, company, quantity);
    if (mode == kSell) return sellShares(state, p, company, quantity);
    return false;
}

Transfer ShareMarket::run(Game& game) {
    Screen& screen = game.screen();
    Pointer& pointer = game.pointer();
    for (;;) {
        draw(game);
        const int line = chooseLine(game);
        if (line == kMainMenuLine) {
            game.sound().click();
            pointer.waitForRelease();
            return {ScreenId::MainScreen};
        }
        // Enter without a mouse stands for a held left button until this
        // forgets it; the mode choice would otherwise wait for a Backspace.
        pointer.waitForRelease();
        const int mode = chooseMode(game);
        pointer.waitForRelease();
        // Right-aligned, so that it ends where the entry's dashes begin.
        // TRANSLATORS: width 8; asks how many shares to trade; the six dashes of the entry follow it at once
        screen.writeLineAt(2, 15, lastOfPadded(tr("Anzahl :"), 8));
        screen.writeLineAt(10, 15, "------");
        const double quantity = NumberEntry::value(NumberEntry::read(game.console, 10, 15));
        // A click made while typing is not the next choice of a company.
        pointer.waitForRelease();
        trade(game.state, game.state.currentPlayer, line, mode, quantity);
    }
}

}  // namespace sevantik
