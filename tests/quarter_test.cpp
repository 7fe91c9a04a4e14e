// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/quarter_processor.h"

#include <gtest/gtest.h>

namespace sevantik {
namespace {

// The largest double below 1: floor(25 x kTop) is 24, not 25, so it gives the true upper end of a
// floored range.
constexpr double kTop = 1 - 0x1.0p-53;  // the largest draw

/// A new game of `players` shipowners at a level, as the start-up leaves it.
GameState newGame(int players = 1, int level = 1) {
    GameState state;
    ScriptedRandom draws(std::vector<double>(20, 0.5));
    state.initialise(draws);
    state.playerCount = players;
    state.level = level;
    for (int p = 1; p <= 5; ++p) {
        // Appended: "literal" + string draws a -Wrestrict false alarm from g++ 12 at -O2.
        state.players[p].ownerName = std::string(1, 'R').append(std::to_string(p));
        state.players[p].companyName = std::string(1, 'F').append(std::to_string(p));
    }
    return state;
}

/// Draws enough for a settlement of ships that make no random choices but the cost draw.
ScriptedRandom draws(int count, double r = 0) {
    return ScriptedRandom(std::vector<double>(static_cast<std::size_t>(count), r));
}

// Slots of `expenses`: 0 port fees, 1 goods, 2 storage, 3 wages, 5 the total, in hundredths of a
// million, 10,000 DM each. Fractions are cut off: 192,000 gives 19 and 328,000 gives 32, but the
// total 520,000 gives 52, not 51.
TEST(Voyages, StartShipInHamburgForTheFirstQuarter) {
    GameState state = newGame();
    shiftSharePrices(state);
    auto r = draws(3);
    settleVoyages(state, r);
    const Player& p = state.players[1];
    EXPECT_EQ(p.expenses[0].hundredths, 19);  // 3 x 64,000 port fees
    EXPECT_EQ(p.expenses[3].hundredths, 32);  // 3 x 96,000 wages and 40,000 for the share price 50
    EXPECT_EQ(p.expenses[5].hundredths, 52);
    EXPECT_EQ(p.expenses[4].hundredths, 0);
    EXPECT_EQ(p.income[2].hundredths, 0);
    EXPECT_EQ(p.cash, 480000);
    for (int leg = 1; leg <= 3; ++leg) EXPECT_EQ(p.ships[1].route[leg], 1);

    // One draw for each of the companies 2 to 4, which have no player here, and one for company 5;
    // company 1 uses none.
    auto passive = draws(4, 0.5);
    EXPECT_FALSE(revalueCompanies(state, passive));
    EXPECT_EQ(state.players[1].sharePrice[3], 49);
}

TEST(Voyages, ALegToNewYorkLoadsWheatAndPaysTheDistance) {
    for (double r : {0.0, kTop}) {
        GameState state = newGame();
        // Wheat is bought at the slots into which updateWorldMarket moves the outgoing figures,
        // priceLevel[1] and priceHistory[3]: 40 % of 200 is 80 DM, times 8,000 t is 640,000 DM.
        state.ports[2].priceLevel[1] = 40;
        state.goods[1].priceHistory[3] = 200;
        state.players[1].ships[1].route = {0, 2, 1, 1};
        auto d = draws(3, r);
        settleVoyages(state, d);
        const Player& p = state.players[1];
        EXPECT_EQ(p.goodsStock[1], 8000);
        EXPECT_EQ(p.expenses[1].hundredths, 64);  // 640,000 DM of wheat
        // Fees: 384,000 + 102,400..175,542 at New York, 64,000 for each Hamburg leg.
        const double fees = 384000 + (r == 0 ? 102400 : 175542) + 2 * 64000;
        EXPECT_EQ(p.expenses[0], Mio::fromDm(fees));
        EXPECT_EQ(p.expenses[2].hundredths, 8);  // 80,000 DM storage
        EXPECT_EQ(p.ships[1].route[1], 1);
    }
}

TEST(Voyages, TotalsAreFormedBeforeRounding) {
    Player p;
    p.cash = 1000000;
    // Each cost shows as 100, but the sum 2,019,998 shows as 201, not 200. Cash is charged with
    // the shown total, 2,010,000, so it agrees with the statement; it may go below zero.
    bookStatement(p, {1009999, 1009999, 0, 0, 0}, 0, 0);
    EXPECT_EQ(p.expenses[0].hundredths, 100);
    EXPECT_EQ(p.expenses[1].hundredths, 100);
    EXPECT_EQ(p.expenses[5].hundredths, 201);
    EXPECT_EQ(p.cash, 1000000 - 2010000);

    Player q;
    // The income of 5,379,999 DM is cut to 537, so the 9,999 never reach the cash.
    bookStatement(q, {0, 0, 0, 0, 0}, 5370000, 9999);
    EXPECT_EQ(q.income[0].hundredths, 537);
    EXPECT_EQ(q.income[1].hundredths, 0);
    EXPECT_EQ(q.income[2].hundredths, 537);
    EXPECT_EQ(q.cash, 5370000);
}

TEST(Voyages, AFreightPremiumIsPaidOnce) {
    GameState state = newGame();
    Player& p = state.players[1];
    p.freightPremium = Mio::fromHundredths(537);
    p.shipCount = 2;
    // The two ships make four legs to port 16, yet the premium is booked once, and nothing is
    // loaded there.
    p.ships[1].route = {0, 16, 16, 16};
    p.ships[2] = p.ships[1];
    p.ships[2].route = {0, 16, 1, 1};
    auto d = draws(6);
    settleVoyages(state, d);
    EXPECT_EQ(p.income[0].hundredths, 537);
    EXPECT_EQ(p.income[2].hundredths, 537);
    EXPECT_EQ(p.goodsStock[1] + p.goodsStock[2] + p.goodsStock[4], 0);
}

TEST(Voyages, PassengerAndCombinedShips) {
    GameState state = newGame();
    Player& p = state.players[1];
    p.shipCount = 2;
    // The text gives thousands of tonnes, tens of cabins and the class.
    p.ships[1] = {" 0 30 6", {0, 2, 2, 2}, 0};  // a liner: 300 cabins
    p.ships[2] = {" 6 20 4", {0, 3, 1, 1}, 0};  // combined: 6000 t, 200 cabins
    state.ports[2].priceLevel[1] = 50;
    state.ports[3].priceLevel[1] = 90;
    // Liner: fare and cost at each of three legs; combined: fare and cost at Houston, cost twice at home.
    auto d = draws(10, 0.5);
    settleVoyages(state, d);
    EXPECT_EQ(p.goodsStock[1], 0);     // the liner never loads
    EXPECT_EQ(p.goodsStock[4], 6000);  // the combined ship loads oil at Houston
    // Fares: New York (3200, class 6) three times, Houston (4500, class 4) once, at r = 0.5.
    const double ny = std::floor((3200 * 288 + 2880000) * (2 - 1.0 / 6) * (0.5 / 1.6 + 1) / 3.4);
    const double houston = std::floor((4500 * 288 + 2880000) * (2 - 1.0 / 4) * (0.5 / 1.6 + 1) / 3.4);
    EXPECT_EQ(p.income[1], Mio::fromDm(3 * ny + houston));
    EXPECT_EQ(d.remaining(), 0u);
}

TEST(Voyages, ShipsUnderConstructionNeitherSailNorCost) {
    GameState state = newGame();
    Player& p = state.players[1];
    // A negative age marks a ship still being built. Its legs take no draw, hence the empty
    // script.
    p.ships[1].ageMonths = -6;
    p.ships[1].route = {0, 2, 3, 4};
    auto d = draws(0);
    settleVoyages(state, d);
    EXPECT_EQ(p.ships[1].route, (std::array<int, 4>{0, 2, 3, 4}));
    EXPECT_EQ(p.expenses[0].hundredths, 0);
    EXPECT_EQ(p.expenses[5].hundredths, 4);  // only the wages for the share price
}

struct PassiveCase {
    int level;
    double r;
    double change;
};

TEST(Revaluation, PassiveCompaniesMoveByLevel) {
    const PassiveCase cases[] = {{1, 0, -6}, {1, kTop, 14}, {2, 0, -8}, {2, kTop, 17}, {3, 0, -10}, {3, kTop, 20}};
    for (const auto& c : cases) {
        GameState state = newGame(1, c.level);
        state.players[2].sharePrice[3] = 100;
        // Close to the lower limit of 20: at level 1, 22 - 6 = 16 is raised to 20, while 22 + 14 =
        // 36 stands.
        state.players[3].sharePrice[3] = 22;
        ScriptedRandom d{c.r, c.r, c.r, 0.5};
        revalueCompanies(state, d);
        EXPECT_EQ(state.players[2].sharePrice[3], 100 + c.change) << c.level << " " << c.r;
        EXPECT_EQ(state.players[3].sharePrice[3], std::max(20.0, 22 + c.change));
        EXPECT_EQ(state.players[5].sharePrice[3], 180);  // floor(25 x 0.5) - 12 = 0
    }
}

TEST(Revaluation, TheShipyardCompanyNeverWins) {
    // With four players only company 5 is left to draw. 260 + 24 - 12 = 272 passes the 250 at
    // which company 2 wins in the next test, yet the game goes on. Later, 25 - 12 = 13 is raised
    // to 20.
    GameState state = newGame(4);
    state.players[5].sharePrice[3] = 260;
    ScriptedRandom d{kTop};
    EXPECT_FALSE(revalueCompanies(state, d));
    EXPECT_EQ(state.players[5].sharePrice[3], 272);
    EXPECT_EQ(state.gameOver, 0);
    state.players[5].sharePrice[3] = 25;
    ScriptedRandom low{0};
    revalueCompanies(state, low);
    EXPECT_EQ(state.players[5].sharePrice[3], 20);
}

TEST(Revaluation, APassiveWinnerEndsTheGameAtOnce) {
    GameState state = newGame(1, 1);
    state.players[2].sharePrice[3] = 240;
    state.players[3].sharePrice[3] = 77;
    state.players[5].sharePrice[3] = 99;
    // 240 + 14 = 254 is held at 250 and wins. One draw is enough, since the later companies are no
    // longer revalued, as the unchanged 77 and 99 show.
    ScriptedRandom d{kTop};  // company 2: +14
    EXPECT_TRUE(revalueCompanies(state, d));
    EXPECT_EQ(state.winner, 2);
    EXPECT_EQ(state.gameOver, 100);
    EXPECT_EQ(state.players[2].sharePrice[3], 250);
    EXPECT_EQ(state.players[3].sharePrice[3], 77);
    EXPECT_EQ(state.players[5].sharePrice[3], 99);
}

TEST(Revaluation, AHumanCompanyKeepsAtLeastOne) {
    GameState state = newGame(1);
    // A debt this large would take the price below 1. The lower limit for a player's company is 1,
    // not the 20 of the others.
    state.players[1].cash = -60000000;
    ScriptedRandom d{0.5, 0.5, 0.5, 0.5};
    revalueCompanies(state, d);
    EXPECT_EQ(state.players[1].sharePrice[3], 1);
}

TEST(WorldMarket, PricesMoveWithinTheirRangeAndStayUsable) {
    EXPECT_EQ(movedWorldPrice(100, 0), 90);
    EXPECT_EQ(movedWorldPrice(100, kTop), 110);  // never the full 111 %
    // 90 % of 1 would floor to 0, and a percentage of 0 could never rise again, so 1 is the least.
    // It cannot leave 1 either, as even 1.11 is cut to 1.
    EXPECT_EQ(movedWorldPrice(1, 0), 1);
    EXPECT_EQ(movedWorldPrice(1, kTop), 1);

    GameState state = newGame();
    for (int g = 1; g <= 6; ++g) state.goods[g].worldPrice() = 1;
    auto d = draws(20, 0.3);
    updateWorldMarket(state, d);
    for (int g = 1; g <= 6; ++g) EXPECT_EQ(state.goods[g].worldPrice(), 1);
    for (int i = 2; i <= 15; ++i) {
        EXPECT_GE(state.ports[i].priceLevel[2], 27);
        EXPECT_LE(state.ports[i].priceLevel[2], 50);
    }
}

TEST(WorldMarket, HistoryAndLabelsMoveOn) {
    GameState state = newGame();
    state.quarter = 1;
    state.year = 1989;
    // Read before the update, which moves both values to older slots and puts new ones in their
    // place.
    const int wheat = state.goods[1].worldPrice();
    const int level = state.ports[2].priceLevel[2];
    auto d = draws(20, 0.5);
    updateWorldMarket(state, d);
    EXPECT_EQ(state.goods[1].priceHistory[3], wheat);
    EXPECT_EQ(state.ports[2].priceLevel[1], level);
    // The older labels move down one place and the current quarter comes last. 1/88 stands next to
    // 1/89 because the test sets the date ahead by hand; the labels are not worked out backwards
    // from it.
    EXPECT_EQ(state.quarterLabels, (std::array<std::string, 5>{"", "3/87", "4/87", "1/88", "1/89"}));
}

struct ForecastCase {
    int level;
    // In order: whether anything happens (up to 0.3), the size of the price change, and whether
    // the forecast comes true (0.5 gives 51).
    std::vector<double> draws;
    int direction;  // after the outcome
    int priceChange;
};

TEST(Forecast, AnnouncedThenResolvedByLevel) {
    // Announced: a draw of 0.3 or less, then the good (0.5: Erdoel? floor(6 x 0.5) + 1 = 4) and the direction.
    GameState state = newGame(1, 1);
    ScriptedRandom announce{0.0, 0.5, 0.9};
    EXPECT_EQ(runForecast(state, announce), ForecastEvent::Announced);
    // 0 means that a forecast stands and -1 that there is none, so a plain truth test would read
    // it the wrong way round.
    EXPECT_EQ(state.forecastPending, 0);
    EXPECT_EQ(state.forecastGood, 4);
    EXPECT_EQ(state.forecastDirection, 2);  // a fall
    // Just above the limit of 0.3, so the forecast stays open for a later call.
    ScriptedRandom quiet{0.31};
    EXPECT_EQ(runForecast(state, quiet), ForecastEvent::None);
    EXPECT_EQ(state.forecastPending, 0);

    const ForecastCase cases[] = {
        {1, {0.1, 0.0, 0.0}, 0, -1},   // level 1: always comes true
        {3, {0.1, 0.0, 0.0}, 1, +1},   // level 3, draw 1: goes the other way
        {3, {0.1, kTop, 0.5}, 0, -1},  // level 3, draw 51: comes true
    };
    for (const auto& c : cases) {
        GameState s = newGame(1, c.level);
        s.forecastPending = 0;
        s.forecastGood = 4;
        s.forecastDirection = 2;
        s.goods[4].worldPrice() = 2000;
        ScriptedRandom d(c.draws);
        EXPECT_EQ(runForecast(s, d), ForecastEvent::Resolved);
        // 5 % of 2000 is 100; the highest draw stays just under 400 and is cut to 399. The three
        // prices are thus 1900, 2100 and 1601.
        const int amount = c.draws[1] == 0 ? 100 : 399;  // 5 % .. just under 20 %
        EXPECT_EQ(s.goods[4].worldPrice(), 2000 + c.priceChange * amount) << c.level;
        EXPECT_EQ(s.forecastDirection, c.direction);
        EXPECT_EQ(s.forecastPending, -1);
        EXPECT_EQ(s.forecastGood, 0);
    }
}

}  // namespace
}  // namespace sevantik
