// SPDX-License-Identifier: GPL-3.0-or-later
#include "accounts/notice.h"

#include <cmath>

#include "rules/orders.h"
#include "screen/number_text.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

constexpr int kConfirmPause = 100;

Transfer showFounding(Game& game) {
    Screen& screen = game.screen();
    const std::string& owner = game.current().ownerName;
    // Texts first, then the frame around them.
    // TRANSLATORS: width 22; two lines: the notice's lines stand centred in
    // the same 22 columns, the shipowner's name below them
    screen.writeLinesAt(10, 8, tr("Sie haben eine Aktien-\ngesellschaft gegründet"));
    const int indent = roundEven((19.0 - static_cast<double>(owner.size())) / 2);
    screen.placeText(10, 11);
    screen.writeLine(std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') + owner);
    // TRANSLATORS: width 22; two lines, centred as the notice's others
    screen.writeLinesAt(10, 13, tr("Ihr Firmenwert beträgt\n   50 millionen DM"));
    // TRANSLATORS: width 22; two lines, centred as the notice's others
    screen.writeLinesAt(10, 15, tr("     Viel Glück\n im harten Geschäft!"));
    screen.drawFramedWindow(12, 32, 308, 184);
    game.pointer().waitForConfirm(kConfirmPause);
    game.pointer().show();
    return {ScreenId::MainScreen};
}

Transfer showDelivery(Game& game, int slot) {
    Screen& screen = game.screen();
    GameState& state = game.state;
    const ShipParticulars ship = Ship::parseDescriptor(game.current().ships[slot].descriptor);
    screen.drawFramedWindow(0, 40, 311, 140);
    screen.placeText(6, 10);
    screen.writeLine(Notice::deliveryHeadline(state, ship.type));
    screen.placeText(6, 12);
    // TRANSLATORS: width 32; under the headline "Das bestellte …"
    screen.writeLine(tr("ist vom Stapel gelaufen."));
    const double cost = deliverShip(state, state.currentPlayer, slot);
    screen.placeText(6, 14);
    // TRANSLATORS: width 28; counting %s as 2: the rest of the price to pay
    // (" 15.2", up to 6 characters) fills the rest of the line's 32
    screen.writeLine(trf("Restkosten %s Mio.", {shownNumber(Notice::remainingPriceText(cost))}));
    game.pointer().waitForConfirm(kConfirmPause);
    return {ScreenId::TurnNotices, slot + 1};
}

/// A ship type's name as it stands inside a sentence, an entry of its own:
/// the lists' "Steam freighter" is "steam freighter" in an English sentence;
/// German writes it as the lists do.
std::string typeInSentence(const std::string& name) {
    static const std::string kMarked[] = {
        // TRANSLATORS: width 16; a ship type's name inside the delivery notice's sentence
        NC_("ship type inside a sentence", "Frachtdampfer"),
        // TRANSLATORS: width 16; a ship type's name inside the delivery notice's sentence
        NC_("ship type inside a sentence", "Frachtschiff"),
        // TRANSLATORS: width 16; a ship type's name inside the delivery notice's sentence
        NC_("ship type inside a sentence", "Großes Frachtschiff"),
        // TRANSLATORS: width 16; a ship type's name inside the delivery notice's sentence
        NC_("ship type inside a sentence", "Kombi-Schiff"),
        // TRANSLATORS: width 16; a ship type's name inside the delivery notice's sentence
        NC_("ship type inside a sentence", "Tankschiff"),
        // TRANSLATORS: width 16; a ship type's name inside the delivery notice's sentence
        NC_("ship type inside a sentence", "Passagierschiff")};
    (void)kMarked;
    return translateIn("ship type inside a sentence", name);
}

}  // namespace

std::string Notice::deliveryHeadline(const GameState& state, int type) {
    const std::string name = type >= 0 && type <= kShipTypeCount ? typeInSentence(state.shipTypes[type].name) : "";
    // TRANSLATORS: width 18; counting %s as 2: the ship type's name (up to 16
    // characters) fills the rest of the line's 32; "ist vom Stapel gelaufen." follows below
    if (type == 1) return trf("Der bestellte %s", {name});
    // The large cargo ship is announced under the short name.
    // TRANSLATORS: width 32; the headline for a large freighter, which German
    // announces as a plain freighter; "ist vom Stapel gelaufen." follows below
    if (type == 3) return tr("Das bestellte Frachtschiff");
    // TRANSLATORS: width 18; counting %s as 2: the ship type's name (up to 16
    // characters) fills the rest of the line's 32; "ist vom Stapel gelaufen." follows below
    return trf("Das bestellte %s", {name});
}

std::string Notice::remainingPriceText(double dm) {
    const double tenths = std::floor(dm / 100000);
    std::string text = numberText(static_cast<float>(tenths / 10));
    if (std::fmod(tenths, 10) == 0) text += ".0";
    return text;
}

Transfer Notice::show(Game& game, int kind, int slot) {
    if (kind == Founding) return showFounding(game);
    return showDelivery(game, slot);
}

}  // namespace sevantik
