#include "accounts/notice.h"

#include <cmath>

#include "fleet/orders.h"
#include "screen/number_text.h"

namespace sevantik {

namespace {

constexpr int kConfirmPause = 100;

Transfer showFounding(Game& game) {
    Screen& screen = game.screen();
    const std::string& owner = game.current().ownerName;
    // Texts first, then the frame around them.
    screen.placeText(10, 8);
    screen.writeLine("Sie haben eine Aktien-");
    screen.placeText(10, 9);
    screen.writeLine("gesellschaft gegr\x81ndet");
    const int indent = roundEven((19.0 - static_cast<double>(owner.size())) / 2);
    screen.placeText(10, 11);
    screen.writeLine(std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') + owner);
    screen.placeText(10, 13);
    screen.writeLine("Ihr Firmenwert betr\x84gt");
    screen.placeText(10, 14);
    screen.writeLine("   50 millionen DM");
    screen.placeText(10, 15);
    screen.writeLine("     Viel Gl\x81" "ck");
    screen.placeText(10, 16);
    screen.writeLine(" im harten Gesch\x84" "ft!");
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
    screen.writeLine("ist vom Stapel gelaufen.");
    const double cost = deliverShip(state, state.currentPlayer, slot);
    screen.placeText(6, 14);
    screen.writeLine("Restkosten " + Notice::remainingPriceText(cost) + " Mio.");
    game.pointer().waitForConfirm(kConfirmPause);
    return {ScreenId::TurnNotices, slot + 1};
}

}  // namespace

std::string Notice::deliveryHeadline(const GameState& state, int type) {
    const std::string name = type >= 0 && type <= kShipTypeCount ? state.shipTypes[type].name : "";
    if (type == 1) return "Der bestellte " + name;
    // The large cargo ship is announced under the short name.
    if (type == 3) return "Das bestellte Frachtschiff";
    return "Das bestellte " + name;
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
