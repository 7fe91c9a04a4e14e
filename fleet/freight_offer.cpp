// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/freight_offer.h"

#include <algorithm>
#include <array>

#include "rules/companies.h"
#include "screen/number_text.h"
#include "texts/catalog.h"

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

std::string decisionLabel() {
    // TRANSLATORS: width 19; the answer follows right after it: keep its last blank
    return tr("Ihre Entscheidung: ");
}

/// The question's two answers, each as wide as the wider, so that either
/// blanks all of the other. The German " ja " stands one column right of
/// "nein", whose "n" it must not leave behind.
std::array<std::string, 3> answerTexts() {
    // TRANSLATORS: width 14; the offer accepted, right after "Ihre Entscheidung: ",
    // in the same field as "nein"
    std::string yes = tr("  ja ");
    // TRANSLATORS: width 14; the offer declined, right after "Ihre Entscheidung: ",
    // in the same field as "  ja "
    std::string no = tr("nein");
    const std::size_t width = std::max(yes.size(), no.size());
    yes.resize(width, ' ');
    no.resize(width, ' ');
    return {"", yes, no};
}

/// The offer's window; the ship is not named.
void showOffer(Game& game, const FreightOffer::Offer& offer) {
    Screen& screen = game.screen();
    const Player& player = game.current();
    screen.drawFramedWindow(0, 10, 311, 150);
    // TRANSLATORS: width 10; the title's left part, in a field of 17: %s is the
    // shipowner's name, up to 9 characters (counted here as two)
    screen.writeLineAt(3, 1, trcf("freight offer", "Reeder %s", {ownerNameOf(game.state, game.state.currentPlayer)}));
    // TRANSLATORS: width 19; the title's right part
    screen.writeLineAt(20, 1, tr("   Frachtgeschäft"));
    // TRANSLATORS: width 35; two lines, the second two rows lower and two columns
    // further right, where it may be 33 characters
    const std::string offered = tr("Ihnen liegt ein großzügiges Angebot\nfür ein Frachtgeschäft vor.");
    const std::size_t lineEnd = std::min(offered.find('\n'), offered.size());
    screen.writeLineAt(3, 5, offered.substr(0, lineEnd));
    if (lineEnd < offered.size()) screen.writeLineAt(5, 7, offered.substr(lineEnd + 1));
    const std::string months = numberText(static_cast<float>(offer.months));
    const std::string period =
        // TRANSLATORS: width 33; two lines, the second two rows lower; %s is the
        // number of months with its leading blank: " 1" to " 3"
        trn("Es wird ein Zeitraum von \n%s Monat benötigt.", "Es wird ein Zeitraum von \n%s Monaten benötigt.",
            static_cast<unsigned long>(std::max(offer.months, 0)), {months});
    screen.writeLinesAt(5, 9, 2, period);
    const std::string premium = shownNumber(numberText(static_cast<float>(player.freightPremium.value())));
    // TRANSLATORS: width 29; %s is the premium in millions with its leading blank,
    // up to 6 characters (counted here as two)
    screen.writeLineAt(5, 14, trf("Die Prämie:%s Millionen.", {premium}));
    screen.writeLineAt(5, 16, decisionLabel());
}

}  // namespace

Transfer FreightOffer::run(Game& game) {
    GameState& state = game.state;
    const Offer offer = offerFreight(state, state.currentPlayer, game.random);
    if (!offer.made) return {ScreenId::RouteScreen};
    showOffer(game, offer);

    Screen& screen = game.screen();
    Pointer& pointer = game.pointer();
    const std::array<std::string, 3> answers = answerTexts();
    const int answerColumn = 5 + static_cast<int>(decisionLabel().size());
    int choice = kYes;
    bool switchedByButton = false;
    for (;;) {
        screen.placeText(answerColumn, 16);
        screen.writeText(answers[static_cast<std::size_t>(choice)]);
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
