#include "fleet/freight_offer.h"

#include <algorithm>

#include "screen/number_text.h"

namespace sevantik {

namespace {

constexpr int kOfferChance = 40;  ///< an offer when floor(100 r) is at most this
constexpr int kLastCargoType = 4;
constexpr int kRightButton = 2;
constexpr int kYes = 1;
constexpr int kNo = 2;

enum class Answer { Switch, Stand };

/// Waits for the player: the right button or Backspace switches the answer,
/// any other button or Enter lets it stand.
Answer waitForAnswer(Game& game) {
    Input& input = game.input();
    for (;;) {
        const int pressed = game.pointer().buttons();
        if (pressed != 0) return pressed == kRightButton ? Answer::Switch : Answer::Stand;
        const int code = lastCode(input.keyboard.readKey());
        if (code == kKeyEnter) return Answer::Stand;
        if (code == kKeyBackspace) return Answer::Switch;
        input.idle();
    }
}

/// The offer's window; the ship is not named.
void showOffer(Game& game, const FreightOffer::Offer& offer) {
    Screen& screen = game.screen();
    const Player& player = game.current();
    screen.drawFramedWindow(0, 10, 311, 150);
    screen.writeLineAt(3, 1, "Reeder " + player.ownerName);
    screen.writeLineAt(20, 1, "   Frachtgesch\204ft");
    screen.writeLineAt(3, 5, "Ihnen liegt ein gro\xe1z\x81giges Angebot");
    screen.writeLineAt(5, 7, "f\x81r ein Frachtgesch\204ft vor.");
    screen.writeLineAt(5, 9, "Es wird ein Zeitraum von ");
    screen.writeLineAt(5, 11,
                numberText(static_cast<float>(offer.months)) +
                    (offer.months == 1 ? " Monat ben\x94tigt." : " Monaten ben\x94tigt."));
    screen.writeLineAt(5, 14,
                "Die Pr\x84mie:" + numberText(static_cast<float>(player.freightPremium.value())) + " Millionen.");
    screen.writeLineAt(5, 16, "Ihre Entscheidung: ");
}

}  // namespace

FreightOffer::Offer FreightOffer::draw(const GameState& state, int p, RandomSource& random) {
    const Player& player = state.players[p];
    // The draw is made on every opening, also when the flag or the cash rule the offer out.
    const long long chance = floorBelow(100 * random.next(), 100, 1);
    if (chance > kOfferChance || state.routesVisitedThisTurn || player.cash < 0) return {};

    const int count = std::clamp(player.shipCount, 0, kShipSlots);
    const double rs = random.next();
    const int slot = count > 0 ? static_cast<int>(floorBelow(count * rs, count, 1)) + 1 : 1;
    const int months = static_cast<int>(floorBelow(3 * random.next(), 3, 1)) + 1;
    const int premium = static_cast<int>(floorBelow((3 * random.next() + 1) * months * 100, 400LL * months, 1));

    // Only a cargo ship in service takes a contract; a fleet without ships has none to offer.
    const Ship& ship = player.ships[slot];
    if (slot > count || Ship::parseDescriptor(ship.descriptor).type > kLastCargoType || ship.ageMonths < 0) return {};
    return {true, slot, months, premium};
}

Transfer FreightOffer::run(Game& game) {
    GameState& state = game.state;
    Player& player = game.current();
    const Offer offer = draw(state, state.currentPlayer, game.random);
    if (!offer.made) return {ScreenId::RouteScreen};

    // Kept also when the offer is declined; it is paid only for a leg holding the contract.
    player.freightPremium = Mio::fromHundredths(offer.premiumHundredths);
    showOffer(game, offer);

    Screen& screen = game.screen();
    Pointer& pointer = game.pointer();
    int choice = kYes;
    bool switchedByButton = false;
    for (;;) {
        if (choice == kYes) {
            // " ja " stands one column right of "nein", whose "n" it must not leave behind.
            screen.placeText(24, 16);
            screen.writeText("  ja ");
        } else {
            screen.placeText(24, 16);
            screen.writeText("nein");
        }
        // A held right button switches again at this pace, not at the loop's.
        if (switchedByButton) pointer.repeatWait(kHeldButtonRepeatMs);
        const Answer answer = waitForAnswer(game);
        if (answer == Answer::Stand) break;
        game.sound().lowTone();
        choice = choice == kYes ? kNo : kYes;
        switchedByButton = pointer.mousePresent() && game.input().state.mouseButtons == kRightButton;
    }
    game.sound().click();
    // The confirming click must be let go of before the route screen reads the buttons.
    pointer.waitForRelease();

    if (choice == kYes) {
        for (int k = kLegs; k >= kLegs + 1 - offer.months; --k) player.ships[offer.slot].route[k] = kFreightPort;
    }
    return {ScreenId::RouteScreen};
}

}  // namespace sevantik
