// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/shipyard.h"

#include <algorithm>
#include <array>

#include "rules/companies.h"
#include "rules/ship_prices.h"
#include "screen/number_text.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

constexpr int kConfirmPause = 100;
constexpr int kItemCount = 6;
constexpr int kOrderItem = 5;
constexpr int kBackItem = 6;
using MenuTexts = std::array<std::string, kItemCount + 1>;

MenuTexts menuTexts() {
    return {"",
            // TRANSLATORS: width 16; a shipyard menu item, blanks included
            tr("mehr Laderaum   "),
            // TRANSLATORS: width 16; a shipyard menu item, blanks included
            tr("Laderaum minus  "),
            // TRANSLATORS: width 16; a shipyard menu item, blanks included
            tr("mehr Kabinen    "),
            // TRANSLATORS: width 16; a shipyard menu item, blanks included
            tr("weniger Kabinen "),
            // TRANSLATORS: width 16; a shipyard menu item, blanks included
            tr("Schiff kaufen   "),
            // TRANSLATORS: width 16; a shipyard menu item, blanks included
            tr("zum Hauptmenue  ")};
}

/// The configuration screen's working values.
struct Configuration {
    MenuTexts menu = menuTexts();
    int type = 0;
    int cargo = 0;
    int cabins = 0;
    int marked = kBackItem;
    int markedBefore = kBackItem;
};

void showValues(Game& game, const Configuration& c) {
    Screen& screen = game.screen();
    screen.writeAt(12, 19, lastOfPadded(numberText(static_cast<float>(c.cargo)), 4));
    screen.writeAt(12, 20, lastOfPadded(numberText(static_cast<float>(c.cabins)), 4));
    const double price = shipPrice(game.state, c.type, c.cabins, c.cargo);
    screen.writeAt(12, 21, lastOfPadded(numberText(static_cast<float>(price)), 4));
}

/// The item marked before in plain, the marker at the marked item.
void drawMenuItem(Screen& screen, const Configuration& c) {
    screen.writeAt(12, 3 + c.markedBefore, c.menu[static_cast<std::size_t>(c.markedBefore)]);
    screen.writeAt(11, 3 + c.marked, "\xaf");
    if (c.marked > 1) screen.writeAt(11, c.marked + 2, " ");
    if (c.marked < kItemCount) screen.writeAt(11, c.marked + 4, " ");
}

void showBalance(Game& game) {
    Screen& screen = game.screen();
    screen.placeText(1, 1);
    // TRANSLATORS: width 32; the top row, above the shipyard's answer; %s is the
    // balance with its leading blank, up to 10 characters (counted here as two)
    screen.writeLine(trf("  Ihr Kontostand: %sMio", {shownNumber(longNumberText(formatMio1(game.current().cash)))}));
}

/// A number as the old output wrote it, without the blank before a positive one.
std::string bareNumber(double value) {
    std::string text = numberText(static_cast<float>(value));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

}  // namespace

int Shipyard::typeAt(double x, double y) {
    if (y < 17) return 0;
    const bool left = x<82, right = x> 235;
    if (y > 18 && y < 30) return left ? 5 : right ? 2 : -1;
    if (y > 79 && y < 91) return left ? 3 : right ? 4 : -1;
    if (y > 138 && y < 151) return left ? 6 : right ? 1 : -1;
    return -1;
}

Transfer Shipyard::chooseType(Game& game) {
    Pointer& pointer = game.pointer();
    pointer.show();
    // Without a mouse the pointer image stays on the sheet after a miss.
    for (bool drawn = false;; drawn = true) {
        pointer.pickPoint(game.blocks().pointerImage, drawn);
        const int type = typeAt(pointer.x(), pointer.y());
        if (type < 0) continue;
        pointer.hide();
        if (type == 0) return {ScreenId::MainScreen};
        return configure(game, type);
    }
}

Transfer Shipyard::configure(Game& game, int type) {
    Screen& screen = game.screen();
    Pointer& pointer = game.pointer();
    InputState& in = game.input().state;
    const Player& player = game.current();
    const ShipType& shipType = game.state.shipTypes[type];
    screen.clear();
    // TRANSLATORS: width 11; the shipowner's name follows at the 13th column from here
    screen.writeAt(10, 1, tr("Reeder   "));
    // TRANSLATORS: width 11; the cash in Mio follows at the 12th column from here
    screen.writeAt(10, 2, trc("shipyard", "Vermögen "));
    screen.writeAt(22, 1, ownerNameOf(game.state, game.state.currentPlayer));
    // TRANSLATORS: width 4; the unit after an amount in millions (of DM)
    screen.writeAt(21, 2, shownNumber(numberText(static_cast<float>(formatMio2(player.cash)))) + tr(" Mio"));
    screen.putBlock(15, 40, game.blocks().iconImage[3], PutMode::Xor);
    screen.putBlock(125, 140, game.blocks().shipTypeImage[type], PutMode::Overwrite);

    Configuration c;
    c.type = type;
    c.cabins = shipType.minCabins;
    c.cargo = shipType.minCargo;
    showValues(game, c);
    // TRANSLATORS: width 3; before the largest cargo and cabins of the type, which follow after a blank
    const std::string most = tr("max");
    // TRANSLATORS: width 3; before the smallest cargo and cabins of the type, which follow after a blank
    const std::string least = tr("min");
    for (int i = 0; i < 4; ++i) screen.writeAt(30, 4 + i, i % 2 == 0 ? most : least);
    const int limits[] = {shipType.maxCargo, shipType.minCargo, shipType.maxCabins, shipType.minCabins};
    for (int i = 0; i < 4; ++i) screen.writeAt(34, 4 + i, lastOfPadded(numberText(static_cast<float>(limits[i])), 4));
    c.marked = kBackItem;
    for (c.markedBefore = 1; c.markedBefore <= kItemCount; ++c.markedBefore) drawMenuItem(screen, c);
    c.markedBefore = kBackItem;
    // With a mouse one below the pointer, so the first pass sees a move down,
    // which at the last item changes nothing. The keys are read before the
    // comparison, so there the first key must count from the pointer itself.
    double lastPointerY = pointer.mousePresent() ? pointer.y() - 1 : pointer.y();
    screen.writeAt(17, 17, translate(shipType.name));
    // TRANSLATORS: width 11; the labels of the cargo, the cabins and the price, one a line: the
    // values follow at the 12th column, so each line should fill all 11 characters
    screen.writeLinesAt(1, 19, tr("Laderaum  :\nKabinen   :\nPreis(Mio):"));

    for (;;) {
        if (pointer.buttons() == 1) {
            in.mouseButtons = 0;
            switch (c.marked) {
            case 1:
                if (c.cargo + 1000 <= shipType.maxCargo) c.cargo += 1000;
                break;
            case 2:
                if (c.cargo - 1000 >= shipType.minCargo) c.cargo -= 1000;
                break;
            case 3:
                if (c.cabins + 50 <= shipType.maxCabins) c.cabins += 50;
                break;
            case 4:
                if (c.cabins - 50 >= shipType.minCabins) c.cabins -= 50;
                break;
            case kOrderItem:
                game.pointer().waitForRelease();
                screen.clear();
                return order(game, type, c.cabins, c.cargo);
            default:
                game.pointer().waitForRelease();
                return {ScreenId::MainScreen};
            }
            showValues(game, c);
            // A held button repeats the item at this pace.
            pointer.pollWait(kHeldButtonRepeatMs);
        } else if (pointer.mousePresent()) {
            pointer.pollWait(kMarkerStepMs);
        }
        if (!pointer.mousePresent()) {
            const std::string key = game.input().waitForKey();
            if (lastCode(key) == kKeyEnter) {
                pointer.keyPointerY = static_cast<int>(lastPointerY);
                in.mouseButtons = 1;
            } else if (key == "8" || lastCode(key) == kKeyUp) {
                pointer.keyPointerY -= 1;
            } else if (key == "2" || lastCode(key) == kKeyDown) {
                pointer.keyPointerY += 1;
            }
        }
        // However far the pointer moved, the marker moves by one item.
        const double y = pointer.y();
        if (lastPointerY > y) {
            if (c.marked > 1) {
                --c.marked;
                drawMenuItem(screen, c);
                c.markedBefore = c.marked;
            }
            lastPointerY = y;
        }
        if (lastPointerY < y) {
            if (c.marked < kItemCount) {
                ++c.marked;
                drawMenuItem(screen, c);
                c.markedBefore = c.marked;
            }
            lastPointerY = y;
        }
    }
}

Transfer Shipyard::order(Game& game, int type, int cabins, int cargo) {
    Screen& screen = game.screen();
    GameState& state = game.state;
    const int tenths = shipPriceTenths(state.shipTypes[type].basePrice, cabins, cargo);
    switch (bookOrder(state, state.currentPlayer, type, cabins, cargo)) {
    // The main screen lets no second order of a turn come this far.
    case Refusal::OrderedThisTurn:
    case Refusal::PendingOrder:
        screen.writeLinesAt(7, 10, 2,
                            // TRANSLATORS: width 31; at most three lines, each two rows below the one before
                            tr("Neue Aufträge werden erst\nnach Auslieferung des be-\nstellten Schiffes angenommen."));
        screen.drawFramedWindow(0, 50, 311, 132);
        break;
    case Refusal::Credit:
        screen.writeLinesAt(
            3, 10,
            // TRANSLATORS: width 35; at most five lines
            tr("Wegen der momentanen Finanzlage\nkann Ihnen die nötige Kreditsumme\nnicht gewährt werden."));
        screen.drawFramedWindow(0, 50, 311, 132);
        break;
    case Refusal::DownPayment:
        // TRANSLATORS: width 29; at most three lines, each two rows below the one before
        screen.writeLinesAt(9, 10, 2, tr("Sie können die\n20% Anzahlung\nnicht aufbringen."));
        screen.drawFramedWindow(0, 50, 311, 132);
        break;
    case Refusal::Berth:
        // TRANSLATORS: width 29; at most six lines
        screen.writeLinesAt(9, 9, tr("Im Hafen ist kein\nLiegeplatz für ein\nweiteres Schiff\nihrer Flotte frei."));
        screen.drawFramedWindow(0, 50, 310, 132);
        break;
    case Refusal::None: {
        const int months = buildMonths(tenths);
        screen.writeLinesAt(10, 9,
                            // TRANSLATORS: width 28; at most three lines; %s is the number of
                            // months, up to 2 digits (German says "Monaten" whatever their number)
                            trn("Das Schiff wird in\n%s Monaten fertig-\ngestellt sein.",
                                "Das Schiff wird in\n%s Monaten fertig-\ngestellt sein.",
                                static_cast<unsigned long>(std::max(months, 0)), {bareNumber(months)}));
        screen.writeLinesAt(10, 13,
                            // TRANSLATORS: width 26; at most two lines; %s is the down payment in
                            // millions, up to 4 characters (counted here as two)
                            trf("Die Anzahlung beträgt\n%s Millionen DM.", {shownNumber(bareNumber(tenths / 50.0))}));
        screen.drawFramedWindow(0, 50, 311, 137);
        break;
    }
    }
    showBalance(game);
    game.pointer().waitForConfirm(kConfirmPause);
    return {ScreenId::MainScreen};
}

}  // namespace sevantik
