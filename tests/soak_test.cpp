// SPDX-License-Identifier: GPL-3.0-or-later
// The soak in brief: whole random games with the state checked at every
// screen change, the seeds that once broke it, and the checks themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/soak/invariants.h"
#include "tests/soak/soak.h"

namespace sevantik {
namespace {

// Plays short seeded series of random games through soak::run, then feeds the soak's own checks
// states with known faults, because a soak proves little if its checks overlook a breach. Those
// later tests start from newGame, two humans with company 1 to move and fixed draws of 0.5, and
// let a lambda change that state. checkState judges one state, while checkOwnTurn and checkTrade
// compare a copy taken before the change with the state after it. An empty string from a check
// means that nothing is broken; otherwise the tests look for an expected part of the message.
GameState newGame(int players = 2) {
    GameState state;
    ScriptedRandom draws(std::vector<double>(20, 0.5));
    state.initialise(draws);
    state.playerCount = players;
    state.level = 1;
    state.currentPlayer = 1;
    return state;
}

// The seed and the event count go into the soak's options and decide what is played; the reason is
// only printed with a failed expectation.
struct Series {
    std::uint64_t seed;
    std::uint64_t events;
    const char* why;
};

// A few seconds in all even under the sanitizers; tools/soak.sh plays millions.
// A seed on which the long soak breaks an invariant joins the table with the
// event count of its failure, and stays once the fault is fixed.
const Series kSeries[] = {
    {1, 6000, "a short series of runs in every configuration"},
    {8, 6000, "three humans against a computer shipowner of strength 3 and 1"},
    {42, 6000, "computer shipowners of strength 4, 3 and 2"},
};

TEST(Soak, RandomGamesKeepTheInvariants) {
    soak::Figures all;
    for (const Series& series : kSeries) {
        soak::Options options;
        options.seed = series.seed;
        options.events = series.events;
        options.eventsPerRun = 2000;
        // A broken invariant arrives as an exception. Catching it inside the loop lets the
        // remaining seeds still run, but the broken series adds nothing to the totals, so the
        // expectations after the loop may fail along with it.
        try {
            const soak::Figures figures = soak::run(options);
            all.add(figures);
            // The lower bounds keep a series from passing merely because it got stuck early and
            // had hardly any state to check.
            EXPECT_GT(figures.quarters, 10u) << series.why;
            EXPECT_GT(figures.visits[static_cast<std::size_t>(ScreenId::MainScreen)], 100u) << series.why;
            EXPECT_LT(figures.stackSpread, soak::kMaxStackSpread) << series.why;
        } catch (const soak::Failure& failure) {
            ADD_FAILURE() << series.why << ": " << failure.what();
        }
    }
    // Strengths are counted over all series together, since a single seed need not meet each of
    // them. Index 0 is left out, as strengths start at 1.
    for (int strength = 1; strength <= kComputerStrengths; ++strength)
        EXPECT_GT(all.computerRuns[static_cast<std::size_t>(strength)], 0u) << "strength " << strength;
    EXPECT_GT(all.computerTurns, 10u);
}

// The untouched game has to pass first; otherwise a message in the cases below could come from
// newGame and not from the breach.
TEST(SoakChecks, ANewGameHoldsAndEachBreachIsNamed) {
    EXPECT_EQ(soak::checkState(newGame()), "");
    struct Case {
        const char* expected;
        std::function<void(GameState&)> breach;
    };
    // With two humans, company 3 is the first slot a computer can take. So computerCount 1 calls
    // for a strength there, a strength at company 4 has no computer to belong to, and
    // computerCount 3 would need five seats where slots 1 to 4 offer two more. The 900001 shares
    // give a total of 1000001 together with the 100000 held elsewhere.
    const Case cases[] = {
        {"shipCount 9", [](GameState& s) { s.players[1].shipCount = 9; }},
        {"ship 2 past shipCount", [](GameState& s) { s.players[1].ships[2].descriptor = "080003"; }},
        {"ship 2 past shipCount", [](GameState& s) { s.players[1].ships[2].ageMonths = kSoldShipAge + 1; }},
        {"ship 2 past shipCount", [](GameState& s) { s.players[3].ships[2].route[1] = kHomePort; }},
        {"leg 2 port 3", [](GameState& s) { s.players[1].ships[1].route[2] = 3; }},  // oil port, cargo ship
        {"leg 1 port 16", [](GameState& s) { s.players[3].ships[1].route[1] = kFreightPort; }},  // passive
        {"behind a ship under construction", [](GameState& s) {
             Player& p = s.players[2];
             p.shipCount = 2;
             p.ships[2] = p.ships[1];
             p.ships[1].ageMonths = -6;
         }},
        {"stock of good 2", [](GameState& s) { s.players[1].goodsStock[2] = -1; }},
        {"shares of company 5", [](GameState& s) { s.players[2].sharesHeld[5] = NAN; }},
        {"1000001 shares", [](GameState& s) { s.players[2].sharesHeld[1] = 900001; }},
        {"cash", [](GameState& s) { s.players[1].cash = INFINITY; }},
        {"expenses[3]", [](GameState& s) { s.players[1].expenses[3] = Mio::fromHundredths(-1); }},
        {"share price 0", [](GameState& s) { s.players[1].sharePrice[3] = 0; }},
        {"share price 19", [](GameState& s) { s.players[3].sharePrice[3] = 19; }},  // passive
        {"share price 250", [](GameState& s) { s.players[4].sharePrice[3] = 250; }},  // no winner
        {"world price 0", [](GameState& s) { s.goods[4].worldPrice() = 0; }},
        {"price levels", [](GameState& s) { s.ports[7].priceLevel[2] = 26; }},
        {"winner 0", [](GameState& s) { s.gameOver = 100; }},
        {"company 3: computer strength 0", [](GameState& s) { s.computerCount = 1; }},
        {"company 4: computer strength 2", [](GameState& s) { s.computerStrength[4] = 2; }},
        {"computerCount 3", [](GameState& s) { s.computerCount = 3; }},
    };
    // Each breach gets a fresh game, so that no earlier fault can supply the expected message.
    for (const Case& c : cases) {
        GameState s = newGame();
        c.breach(s);
        EXPECT_NE(soak::checkState(s).find(c.expected), std::string::npos)
            << c.expected << " in \"" << soak::checkState(s) << "\"";
    }
    // What the game itself leaves: a sold ship's slot, aged since; a winner at 250; a shipyard company high above it.
    GameState s = newGame();
    // An age of kSoldShipAge + 9 passes in a slot past shipCount, as does 12 in the next one,
    // although kSoldShipAge + 1 is a breach in the table above.
    s.players[1].ships[2].ageMonths = kSoldShipAge + 9;
    s.players[1].ships[3].ageMonths = 12;
    s.gameOver = 100;
    s.winner = 4;
    s.players[4].sharePrice[3] = 250;
    s.players[5].sharePrice[3] = 400;
    // A computer shipowner's ship sails and its company's price may fall as low as a human's.
    s.computerCount = 1;
    // Company 3 is now a computer's, so a port on its route and a share price of 1 are in order;
    // the table above refuses a route and a price of 19 for the same company while it is passive.
    s.computerStrength[3] = 2;
    s.players[3].ships[1].route[1] = 2;
    s.players[3].sharePrice[3] = 1;
    EXPECT_EQ(soak::checkState(s), "");
}

// The turn belongs to company 3. It may alter its own cash, its holdings in another company and
// its ships' routes, but neither another company's record nor a world price.
TEST(SoakChecks, AComputersTurnChangesItsOwnCompanyAlone) {
    const std::pair<const char*, std::function<void(GameState&)>> cases[] = {
        {"", [](GameState& s) {
             s.players[3].cash -= 1000;
             s.players[3].sharesHeld[1] += 10;
             s.players[3].ships[1].route = {0, 2, 2, 2};
         }},
        {"company 1: changed by the turn of company 3", [](GameState& s) { s.players[1].cash += 1; }},
        {"company 2: changed by the turn of company 3", [](GameState& s) { s.players[2].ships[1].route[2] = 2; }},
        {"world price of good 5", [](GameState& s) { s.goods[5].worldPrice() += 1; }},
    };
    for (const auto& [expected, turn] : cases) {
        GameState before = newGame();
        before.computerCount = 1;
        before.computerStrength[3] = 1;
        before.currentPlayer = 3;
        // The copy is taken once the computer is seated and to move, so the turn is the only
        // difference between the two states.
        GameState after = before;
        turn(after);
        const std::string broke = soak::checkOwnTurn(before, after);
        if (*expected == '\0') {
            // An empty expectation needs a comparison of its own: find("") succeeds at position 0
            // of any string, so a search would pass whatever the check reported.
            EXPECT_EQ(broke, "");
        } else {
            EXPECT_NE(broke.find(expected), std::string::npos) << expected << " in \"" << broke << "\"";
        }
    }
}

// The visitor is company 1, the current player of newGame. Stock or shares and cash have to change
// together, by the quantity times the price.
TEST(SoakChecks, TradesMoveCashByTheirWorthAndNothingElse) {
    struct Case {
        ScreenId market;
        const char* expected;  ///< "" for a visit that is in order
        std::function<void(GameState&)> visit;
    };
    const Case cases[] = {
        {ScreenId::GoodsMarket, "", [](GameState& s) {
             // Selling 100 of the 500 in stock leaves 400 and brings in 100 times the world price.
             // The two cases after this one raise the stock, or sell without being paid.
             s.players[1].goodsStock[1] -= 100;
             s.players[1].cash += 100.0 * s.goods[1].worldPrice();
         }},
        {ScreenId::GoodsMarket, "stock of good 1", [](GameState& s) { s.players[1].goodsStock[1] += 100; }},
        {ScreenId::GoodsMarket, "for a trade worth", [](GameState& s) { s.players[1].goodsStock[1] -= 100; }},
        {ScreenId::ShareMarket, "", [](GameState& s) {
             s.players[1].sharesHeld[3] += 20000;
             s.players[1].cash -= 20000 * s.players[3].sharePrice[3];
         }},
        {ScreenId::ShareMarket, "in the share market", [](GameState& s) {
             // The cash matches the 20001 shares exactly, so it is the quantity alone that is
             // refused, where 20000 passed above.
             s.players[1].sharesHeld[3] += 20001;
             s.players[1].cash -= 20001 * s.players[3].sharePrice[3];
         }},
        {ScreenId::ShareMarket, "changed by the visit", [](GameState& s) { s.players[2].sharesHeld[2] -= 1; }},
    };
    for (const Case& c : cases) {
        GameState before = newGame();
        // The stock is set before the copy is made, so it does not count as part of the visit, and
        // a sale of 100 cannot push it below zero.
        before.players[1].goodsStock[1] = 500;
        GameState after = before;
        c.visit(after);
        const std::string broke = soak::checkTrade(before, after, c.market);
        if (*c.expected == '\0') {
            EXPECT_EQ(broke, "");
        } else {
            EXPECT_NE(broke.find(c.expected), std::string::npos) << c.expected << " in \"" << broke << "\"";
        }
    }
}

}  // namespace
}  // namespace sevantik
