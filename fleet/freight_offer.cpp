#include "fleet/freight_offer.h"

#include "screen/number_text.h"

namespace sevantik {

namespace {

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

Transfer FreightOffer::run(Game& game) {
    GameState& state = game.state;
    const Offer offer = offerFreight(state, state.currentPlayer, game.random);
    if (!offer.made) return {ScreenId::RouteScreen};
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

    if (choice == kYes) acceptFreight(state, state.currentPlayer, offer);
    return {ScreenId::RouteScreen};
}

}  // namespace sevantik
