// SPDX-License-Identifier: GPL-3.0-or-later
// The freight offer: its draws, its window, the answer by mouse or keys and
// the legs an accepted contract takes.
#include "fleet/freight_offer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/screens.h"
#include "game_fixture.h"
#include "language_scope.h"

namespace sevantik {
namespace {

using testing::GameFixture;

// In the cases below a fleet with this descriptor can get an offer, while a fleet of only the next
// two gets none.
const char* const kGF = "080003";
const char* const kTanker = "09000 5";
const char* const kPassenger = "00800 6";
// The largest double below 1. It is the worst case for turning a draw into a number: with two
// ships and three month counts it must still give ship 2 and 3 months, not 3 and 4.
constexpr double kJustBelowOne = 0.9999999999999999;  // 1 - 2^-53

// Ships are numbered from 1, so the counter is raised before it is used and slot 0 stays
// untouched. Only the descriptor, age and route of the named slots are written. Route element 0 is
// a filler too; the three legs are elements 1 to 3 and start at the home port.
void setFleet(Player& player, std::initializer_list<const char*> descriptors) {
    int n = 0;
    for (const char* d : descriptors) {
        Ship& s = player.ships[static_cast<std::size_t>(++n)];
        s.descriptor = d;
        s.ageMonths = 0;
        s.route = {0, kHomePort, kHomePort, kHomePort};
    }
    player.shipCount = n;
}

/// An offer screen with the draws a test needs: the offer, the ship, the months, the premium.
struct OfferRun {
    // The fixture supplies the console, state and pictures, but the game under test is a second
    // one that draws from the scripted numbers. The fleet is set after the state is copied, or the
    // copy would overwrite it. The snapshot keeps the window as it stands at the first wait,
    // before an answer changes it.
    explicit OfferRun(std::vector<double> draws, bool mouse = true, DisplayMode mode = DisplayMode::Ega)
        : f(1, mode, mouse), random(std::move(draws)), game(f.t.console, random) {
        game.state = f.game.state;
        game.pictures = std::move(f.game.pictures);
        setFleet(player(), {kGF});
        f.snapshotAtFirstWait();
    }
    Player& player() { return game.state.players[1]; }
    std::array<int, 4> legs(int n = 1) { return player().ships[static_cast<std::size_t>(n)].route; }
    // Drops the times, so a test can compare the order of sounds alone: 333 for each switch of the
    // answer, 2000 for the confirmation.
    std::vector<double> toneHertz() const {
        std::vector<double> hertz;
        for (const auto& tone : f.t.machine.tones()) hertz.push_back(tone.hertz);
        return hertz;
    }

    // The order of these three members matters: members are built in the order they are declared,
    // and the game is given the fixture's console and the random source.
    GameFixture f;
    ScriptedRandom random;
    Game game;
};

// Calls the draw directly, without a window. The expected premiums fit months times (1 + 3 × draw)
// million, cut to hundredths: 0.2634 gives 1.7902, so 3 months make 537 and 2 months 358.
TEST(FreightOffer, DrawsAndTheTestsThatRuleAnOfferOut) {
    const struct {
        const char* what;
        std::vector<const char*> fleet;
        std::vector<double> draws;
        FreightOffer::Offer offer;
        // How many numbers were used up. A refusal by chance, by debt or by an earlier visit to
        // the route screen takes one; an unsuitable ship is only found after all four. A change
        // here would shift every later draw of a game.
        std::size_t drawn;
        bool visited = false;
        double cash = 1000000;
        int underConstruction = 0;
    } cases[] = {
        {"40 of 100", {kGF}, {0.4099, 0, 0, 0}, {true, 1, 1, 100}, 4},
        {"41 of 100", {kGF}, {0.41, 0, 0, 0}, {}, 1},
        {"route screen seen", {kGF}, {0, 0, 0, 0}, {}, 1, true},
        {"in debt", {kGF}, {0, 0, 0, 0}, {}, 1, false, -1},
        {"no cash is no debt", {kGF}, {0, 0, 0, 0}, {true, 1, 1, 100}, 4, false, 0},
        {"ship, months, premium", {kGF, kGF, kGF}, {0, 0.99, 0.5, 0.2634}, {true, 3, 2, 358}, 4},
        {"premium 537", {kGF, kGF, kGF}, {0, 0.34, 0.9, 0.2634}, {true, 2, 3, 537}, 4},
        {"draws just below 1", {kGF, kGF}, {0, kJustBelowOne, kJustBelowOne, kJustBelowOne}, {true, 2, 3, 1199}, 4},
        {"a tanker", {kTanker}, {0, 0, 0, 0}, {}, 4},
        {"a passenger ship", {kPassenger}, {0, 0, 0, 0}, {}, 4},
        {"the cargo ship of a mixed fleet", {kTanker, kGF}, {0, 0.5, 0, 0}, {true, 2, 1, 100}, 4},
        {"under construction", {kGF}, {0, 0, 0, 0}, {}, 4, false, 1000000, 1},
        {"no ships left", {}, {0, 0, 0, 0}, {}, 4},
    };
    for (const auto& c : cases) {
        GameState s;
        Player& p = s.players[1];
        p.cash = c.cash;
        for (std::size_t i = 0; i < c.fleet.size(); ++i) {
            p.ships[i + 1].descriptor = c.fleet[i];
            p.ships[i + 1].route = {0, 1, 1, 1};
        }
        p.shipCount = static_cast<int>(c.fleet.size());
        // With a ship count of 0, slot 1 still holds a ship marked as sold, and it must not be
        // offered a contract.
        if (c.fleet.empty()) p.ships[1].ageMonths = kSoldShipAge;
        // A negative age stands for a ship still being built.
        if (c.underConstruction) p.ships[static_cast<std::size_t>(c.underConstruction)].ageMonths = -9;
        s.routesVisitedThisTurn = c.visited;
        ScriptedRandom draws(c.draws);
        const FreightOffer::Offer o = drawFreightOffer(s, 1, draws);
        EXPECT_EQ(o.made, c.offer.made) << c.what;
        EXPECT_EQ(o.slot, c.offer.slot) << c.what;
        EXPECT_EQ(o.months, c.offer.months) << c.what;
        EXPECT_EQ(o.premiumHundredths, c.offer.premiumHundredths) << c.what;
        EXPECT_EQ(draws.drawn(), c.drawn) << c.what;
    }
}

// The contract takes the last legs of the route, as many as it has months: 2 months turn {0, 1, 1,
// 1} into {0, 1, 16, 16}. With one ship, the second draw of 0.5 still picks ship 1.
TEST(FreightOffer, TheWindowAndAnAcceptedContract) {
    const struct {
        double monthsDraw;
        const char* monthsText;
        std::array<int, 4> legs;
    } cases[] = {
        {0.0, " 1 Monat ben\x94tigt.", {0, 1, 1, 16}},
        {0.5, " 2 Monaten ben\x94tigt.", {0, 1, 16, 16}},
        {0.9, " 3 Monaten ben\x94tigt.", {0, 16, 16, 16}},
    };
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        for (const auto& c : cases) {
            OfferRun o({0.1, 0.5, c.monthsDraw, 0.2634}, true, mode);
            // One left click is enough, because the window opens with "ja" already chosen.
            o.f.t.machine.addClick(160, 100);
            EXPECT_EQ(FreightOffer::run(o.game).to, ScreenId::RouteScreen);
            // The umlaut is written in octal because a hex escape would take the following "f" as
            // another digit.
            EXPECT_EQ(o.f.snapshotText(3, 1, 34), "Reeder Reeder1      Frachtgesch\204ft");
            // The font draws \xe1 like \xe0, so the read-back cannot tell that cell.
            EXPECT_EQ(o.f.snapshotText(3, 5, 19), "Ihnen liegt ein gro");
            // The first read covers columns 3 to 21 and this one starts at 23, which leaves out
            // the single cell at 22.
            EXPECT_EQ(o.f.snapshotText(23, 5, 15), "z\x81giges Angebot");
            EXPECT_EQ(o.f.snapshotText(5, 7, 27), "f\x81r ein Frachtgesch\204ft vor.");
            EXPECT_EQ(o.f.snapshotText(5, 9, 25), "Es wird ein Zeitraum von ");
            EXPECT_EQ(o.f.snapshotText(5, 11, std::strlen(c.monthsText)), c.monthsText);
            EXPECT_EQ(o.f.snapshotText(5, 16, 23), "Ihre Entscheidung:   ja");
            EXPECT_EQ(o.legs(), c.legs) << c.monthsText;
            EXPECT_EQ(o.toneHertz(), (std::vector<double>{2000}));
        }
    }
}

TEST(FreightOffer, PremiumShownWithTwoDecimals) {
    OfferRun o({0.1, 0.5, 0.9, 0.2634});
    o.f.t.machine.addClick(160, 100);
    FreightOffer::run(o.game);
    EXPECT_EQ(o.f.snapshotText(5, 14, 27), "Die Pr\x84mie: 5.37 Millionen.");
    // The text shows the amount in millions with two decimals; the player's record must hold the
    // same 537 hundredths.
    EXPECT_EQ(o.player().freightPremium, Mio::fromHundredths(537));
}

// The draws all allow an offer, so it is the kind of ship that rules it out. The planted premium
// of 12 shows that the field is not cleared, and the blank row 16, where the decision would stand,
// shows that no window was drawn.
TEST(FreightOffer, NoOfferLeavesEverythingForTheRouteScreen) {
    for (const char* ship : {kTanker, kPassenger}) {
        OfferRun o({0, 0, 0, 0});
        setFleet(o.player(), {ship});
        o.player().freightPremium = Mio::fromHundredths(12);
        EXPECT_EQ(FreightOffer::run(o.game).to, ScreenId::RouteScreen);
        EXPECT_EQ(o.random.remaining(), 0u);
        EXPECT_EQ(o.player().freightPremium, Mio::fromHundredths(12));
        EXPECT_EQ(o.f.t.machine.idleWaits(), 0u);
        EXPECT_EQ(o.f.t.row(16), std::string(40, ' '));
    }
}

// The right button or Backspace switches the answer, the left button or Enter confirms it. The
// offer's premium of 537 is in the player's record even after a refusal; only the legs tell
// whether the contract was taken.
TEST(FreightOffer, DecliningKeepsThePremiumAndTheLegs) {
    const struct {
        bool mouse;
        bool byKeys;  // the keys answer the same with a mouse
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        for (const auto& c : cases) {
            OfferRun o({0.1, 0.5, 0.9, 0.2634}, c.mouse, mode);
            if (c.byKeys) {
                o.f.keys({"Backspace", "Enter"});
            } else {
                o.f.t.machine.addClick(160, 100, 2);
                o.f.t.machine.addClick(160, 100, 1);
            }
            EXPECT_EQ(FreightOffer::run(o.game).to, ScreenId::RouteScreen);
            EXPECT_EQ(o.legs(), (std::array<int, 4>{0, 1, 1, 1})) << c.mouse;
            EXPECT_EQ(o.player().freightPremium, Mio::fromHundredths(537));
            EXPECT_EQ(o.toneHertz(), (std::vector<double>{333, 2000})) << c.mouse;
            // "nein" starts two columns before "ja", at 24 instead of 26, so both words end in
            // column 27.
            EXPECT_EQ(o.f.t.text(24, 16, 4), "nein") << c.mouse;
        }
    }
}

TEST(FreightOffer, SwitchingTwiceAcceptsAgain) {
    for (bool mouse : {true, false}) {
        OfferRun o({0.1, 0.5, 0.5, 0.2634}, mouse);
        if (mouse) {
            o.f.t.machine.addClick(160, 100, 2);
            o.f.t.machine.addClick(160, 100, 2);
            o.f.t.machine.addClick(160, 100, 1);
        } else {
            // "x" and Space must do nothing: the two Backspaces alone account for the two
            // switching tones.
            o.f.keys({"x", "Backspace", "Space", "Backspace", "Enter"});
        }
        EXPECT_EQ(FreightOffer::run(o.game).to, ScreenId::RouteScreen);
        EXPECT_EQ(o.legs(), (std::array<int, 4>{0, 1, 16, 16})) << mouse;
        EXPECT_EQ(o.toneHertz(), (std::vector<double>{333, 333, 2000})) << mouse;
        // Nothing of "nein" stays beside it.
        EXPECT_EQ(o.f.t.text(5, 16, 24), "Ihre Entscheidung:   ja ") << mouse;
    }
}

// Holding the button repeats the switch. The exact number of repeats in 1000 ms is left open
// between three and six, so the expected answer is worked out from the tones.
TEST(FreightOffer, AHeldRightButtonSwitchesAtTheRepeatPace) {
    OfferRun o({0.1, 0.5, 0.5, 0.2634});
    o.f.t.machine.addPress(2);
    o.f.t.machine.addWait(1000);
    o.f.t.machine.addRelease(2);
    o.f.t.machine.addClick(160, 100, 1);
    FreightOffer::run(o.game);
    const auto& tones = o.f.t.machine.tones();
    ASSERT_GE(tones.size(), 4u);  // at least three switches and the click
    // Starts at the second tone, since each is compared with the one before it, and stops short of
    // the last, which belongs to the confirming click.
    for (std::size_t i = 1; i + 1 < tones.size(); ++i) {
        EXPECT_EQ(tones[i].hertz, 333);
        EXPECT_GE(tones[i].at - tones[i - 1].at, static_cast<std::uint64_t>(kHeldButtonRepeatMs));
    }
    EXPECT_LE(tones.size(), 7u);
    // An even number of switches leaves the offer accepted.
    const bool accepted = (tones.size() - 1) % 2 == 0;
    // A two-month contract takes legs 2 and 3, so leg 2 shows the answer: four switches end on yes
    // and the freight port, three on no and the home port.
    EXPECT_EQ(o.legs()[2], accepted ? kFreightPort : kHomePort);
}

// The inner call runs the offer and returns the route screen, which the outer call runs until the
// script has no more input. The press is held for 500 ms so that it could still be down when the
// route screen opens.
TEST(FreightOffer, TheRouteScreenFollowsWithoutTheConfirmingClick) {
    OfferRun o({0.1, 0.5, 0.5, 0.2634});
    o.f.t.machine.addPress();
    o.f.t.machine.addWait(500);
    o.f.t.machine.addRelease();
    // Had the route screen seen the press, the marker in its heading row would have left at once.
    EXPECT_THROW(runScreen(o.game, runScreen(o.game, {ScreenId::FreightOffer})), ScriptFinished);
    // The row shows the accepted two months as legs 2 and 3, which also proves that the route
    // screen was reached before the script ended.
    EXPECT_EQ(o.f.t.text(1, 21, 38), "GF Hamburg  Fracht   Fracht   --- 8000");
    EXPECT_EQ(o.toneHertz(), (std::vector<double>{2000}));

    // A second opening in the same turn offers nothing, whatever the draw.
    OfferRun again({0.0});
    // The mark left by the route screen is carried over. A draw of 0.0 would otherwise pass the
    // chance test, so the mark is what prevents the offer.
    again.game.state.routesVisitedThisTurn = o.game.state.routesVisitedThisTurn;
    EXPECT_EQ(FreightOffer::run(again.game).to, ScreenId::RouteScreen);
    EXPECT_EQ(again.f.t.machine.idleWaits(), 0u);
}

TEST(FreightOfferInEnglish, TheWindowAndTheAnswerSwitchedByItsKeys) {
    // Set before any game is built and kept for the whole test, so every window below is drawn in
    // English.
    testing::LanguageScope english("en");
    const struct {
        std::vector<const char*> keys;
        const char* answer;  // with the cell after it, which "yes" would leave standing
        std::array<int, 4> legs;
    } cases[] = {
        {{"Backspace", "Enter"}, "no  ", {0, 1, 1, 1}},
        {{"Backspace", "Backspace", "Enter"}, "yes ", {0, 1, 16, 16}},
    };
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        for (const auto& c : cases) {
            OfferRun o({0.1, 0.5, 0.5, 0.2634}, false, mode);
            for (const char* key : c.keys) o.f.keys({key});
            EXPECT_EQ(FreightOffer::run(o.game).to, ScreenId::RouteScreen);
            EXPECT_EQ(o.f.snapshotText(3, 1, 35), "Reeder1            Freight contract");
            EXPECT_EQ(o.f.snapshotText(3, 5, 19), "You have received a");
            EXPECT_EQ(o.f.snapshotText(5, 7, 23), "for a freight contract.");
            EXPECT_EQ(o.f.snapshotText(5, 9, 25), "The contract will run for");
            EXPECT_EQ(o.f.snapshotText(5, 11, 10), " 2 months.");
            EXPECT_EQ(o.f.snapshotText(5, 14, 29), "The premium: DM 3.58 million.");
            // The snapshot was taken before the first key, so it shows "yes" in both cases; the
            // next check reads the final screen, where the answer may have become "no".
            EXPECT_EQ(o.f.snapshotText(5, 16, 19), "Your decision: yes ");
            EXPECT_EQ(o.f.t.text(5, 16, 19), std::string("Your decision: ") + c.answer) << c.answer;
            EXPECT_EQ(o.legs(), c.legs) << c.answer;
        }
    }
}

}  // namespace
}  // namespace sevantik
