// SPDX-License-Identifier: GPL-3.0-or-later
// The reference players the computer's strength is measured against: they
// keep to the rules and each plays its own strategy, and the leg estimate
// they plan by is what the quarter's settlement pays on average. A reference
// that silently did nothing, or planned by a wrong estimate, would pass its
// fault on to every figure of the measurement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/strength/reference_players.h"
#include "computer/match.h"
#include "rules/quarter.h"
#include "rules/routes.h"
#include "rules/trades.h"

namespace sevantik::strength {
namespace {

using Kind = TurnEvent::Kind;

/// What a reference did over whole games, seen in the state around its turns.
struct Seen {
    int orders = 0;
    bool onlyKombis = true;     ///< every order a Kombi-Schiff of 200 cabins
    bool onlyFreighters = true;  ///< every order a cargo ship of types 1 to 3
    int mostCargo = 0;           ///< the largest cargo ordered
    bool routesOpened = false;
    bool sharesBought = false;
    bool othersSharesBought = false;  ///< shares of another company
    bool debtCarried = false;    ///< a turn ended in debt with shares held
    bool goodsKept = false;      ///< a turn ended with goods in stock
    std::string broken;  ///< the first rule broken, "" while all hold
};

void check(Seen& seen, bool ok, const std::string& what) {
    if (!ok && seen.broken.empty()) seen.broken = what;
}

/// The state after the turn against the state before it (ships aged and delivered).
void checkTurn(Seen& seen, const GameState& before, const GameState& after, int p) {
    const Player& b = before.players[p];
    const Player& a = after.players[p];
    const std::string where = "quarter " + GameState::formatQuarterLabel(after.quarter, after.year) + ": ";
    // Sales bring cash; an order or shares are paid only from cash in hand.
    check(seen, a.cash >= std::min(b.cash, 0.0), where + "cash overdrawn");
    check(seen, a.shipCount <= 5 && a.shipCount - b.shipCount <= 1, where + "fleet grew past the shipyard");
    if (a.shipCount > b.shipCount) {
        ++seen.orders;
        const ShipParticulars ordered = Ship::parseDescriptor(a.ships[a.shipCount].descriptor);
        seen.onlyKombis = seen.onlyKombis && ordered.type == 4 && ordered.cabins == 200;
        seen.onlyFreighters = seen.onlyFreighters && ordered.type >= 1 && ordered.type <= 3;
        seen.mostCargo = std::max(seen.mostCargo, ordered.cargo);
    }
    seen.routesOpened = seen.routesOpened || after.routesVisitedThisTurn;
    seen.sharesBought = seen.sharesBought || a.sharesHeld[p] > b.sharesHeld[p];
    double sharesHeld = 0;
    for (int c = 1; c <= kCompanySlots; ++c) {
        sharesHeld += a.sharesHeld[c];
        seen.othersSharesBought = seen.othersSharesBought || (c != p && a.sharesHeld[c] > b.sharesHeld[c]);
    }
    seen.debtCarried = seen.debtCarried || (a.cash < 0 && sharesHeld > 0);
    double held = 0;
    for (int h = 1; h <= kLastShippingCompany; ++h) held += after.players[h].sharesHeld[p];
    check(seen, held <= kSharesPerCompany, where + "more shares held than there are");
    for (int g = 1; g <= kGoodCount; ++g) {
        check(seen, a.goodsStock[g] >= 0, where + "stock below zero");
        seen.goodsKept = seen.goodsKept || a.goodsStock[g] > 0;
    }
    for (int s = 1; s <= a.shipCount; ++s) {
        const Ship& ship = a.ships[s];
        const int type = Ship::parseDescriptor(ship.descriptor).type;
        for (int leg = 1; leg <= kLegs; ++leg) {
            const int port = ship.route[leg];
            const bool ok = ship.ageMonths < 0 ? port == kHomePort
                                                : portAllowed(after, port, type) || (port == kFreightPort && type <= 4);
            check(seen, ok, where + "ship " + std::to_string(s) + " leg " + std::to_string(leg) + " at port " +
                                std::to_string(port));
        }
    }
}

Seen playGames(Reference reference) {
    Seen seen;
    for (int level = 1; level <= 3; ++level) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const auto player = makeReference(reference);
            Match match(seed, level, {player.get()});
            match.aroundTurn = [&](int slot, const std::function<void()>& turn) {
                const GameState before = match.state();
                turn();
                checkTurn(seen, before, match.state(), slot);
            };
            const MatchResult result = match.play();
            check(seen, result.quarters > 0 && result.quarters < 400, "a game did not end");
        }
    }
    return seen;
}

TEST(ReferencePlayers, KeepToTheRulesAndPlayTheirOwnStrategy) {
    struct Case {
        Reference reference;
        bool routes;
        bool orders;      ///< orders at least one ship; when false, none
        bool kombis;      ///< only Kombi-Schiffe of 200 cabins
        bool freighters;  ///< only cargo ships of types 1 to 3
        bool shares;      ///< buys its own shares
        bool others;      ///< buys another company's shares
        bool largest;     ///< orders the largest Kombi-Schiff at least once
        bool debt;        ///< ends a turn in debt with its shares kept (checked for those that buy them)
        bool keeps;       ///< ends a turn with goods in stock
    };
    const Case cases[] = {
        {Reference::EndsTurns, false, false, false, false, false, false, false, false, false},
        {Reference::StartShip, true, false, false, false, false, false, false, false, false},
        {Reference::Greedy, true, true, false, true, false, false, false, false, false},
        {Reference::Patient, true, true, true, false, false, false, false, false, false},
        {Reference::StartShipOwnShares, true, false, false, false, true, false, false, false, false},
        {Reference::PatientOwnShares, true, true, true, false, true, false, false, false, false},
        {Reference::Strategist, true, true, true, false, true, false, true, true, true},
        {Reference::TrendShares, true, true, true, false, true, true, true, true, true},
        {Reference::Overbidder, true, true, true, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(referenceName(c.reference)));
        const Seen seen = playGames(c.reference);
        EXPECT_EQ(seen.broken, "");
        EXPECT_EQ(seen.routesOpened, c.routes);
        EXPECT_EQ(seen.orders > 0, c.orders);
        if (c.kombis) {
            EXPECT_TRUE(seen.onlyKombis);
        }
        if (c.freighters) {
            EXPECT_TRUE(seen.onlyFreighters);
        }
        EXPECT_EQ(seen.sharesBought, c.shares);
        EXPECT_EQ(seen.othersSharesBought, c.others);
        EXPECT_EQ(seen.mostCargo == 8000, c.largest);
        if (c.shares) {
            EXPECT_EQ(seen.debtCarried, c.debt);
        }
        EXPECT_EQ(seen.goodsKept, c.keeps);
    }
}

/// Passes a reference's turns on and notes every answer it gives the auction.
class AuctionWatch final : public TurnPolicy {
public:
    explicit AuctionWatch(TurnPolicy& inner) : inner_(inner) {}
    void playTurn(GameState& state, int slot, RandomSource& draws, TurnLog& log) override {
        inner_.playTurn(state, slot, draws, log);
    }
    bool raises(const GameState& state, int bidder, const Bidding& bidding) override {
        const bool raise = inner_.raises(state, bidder, bidding);
        answers.emplace_back(bidding.bid, raise);
        return raise;
    }
    std::vector<std::pair<int, bool>> answers;  ///< the standing bid and whether it raised

private:
    TurnPolicy& inner_;
};

/// Puts its second ship up for auction in its first turn.
class Seller final : public TurnPolicy {
public:
    void playTurn(GameState&, int, RandomSource&, TurnLog& log) override { log.offeredSlot = 2; }
    bool raises(const GameState&, int, const Bidding&) override { return false; }
};

// A new Kombi-Schiff of 200 cabins and 6000 t goes up for auction: its
// valuation is 32 Mio, the opening bid 24, its price new 41, and the bidder
// has the money for more than that.
TEST(ReferencePlayers, BidInTheAuctionAsTheirStrategySays) {
    struct Case {
        Reference reference;
        int fromMio;  ///< it raises to every bid below this
        int toMio;    ///< and to none from this on
    };
    const Case cases[] = {
        {Reference::PatientOwnShares, 0, 0},
        // Its book value, 36 Mio, and three quarters of a quarter's profit,
        // which is less than 10 Mio.
        {Reference::Strategist, 36, 46},
        {Reference::Overbidder, 1000, 1000},  // whatever the money check lets through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(referenceName(c.reference)));
        const auto reference = makeReference(c.reference);
        AuctionWatch bidder(*reference);
        Seller seller;
        Match match(5, 1, {&bidder, &seller});
        match.state().players[1].cash = 60000000;
        Player& owner = match.state().players[2];
        owner.shipCount = 2;
        owner.ships[2] = {" 6200 4", {0, kHomePort, kHomePort, kHomePort}, 0};
        match.play(1);
        ASSERT_FALSE(bidder.answers.empty());
        int declined = 0;  // the lowest bid it let stand
        for (const auto& [bid, raise] : bidder.answers) {
            SCOPED_TRACE("standing bid " + std::to_string(bid));
            if (!raise && declined == 0) declined = bid;
            if (raise && declined != 0) {
                EXPECT_LT(bid, declined);
            }
            if (bid + 1 < c.fromMio) {
                EXPECT_TRUE(raise);
            }
            if (bid + 1 >= c.toMio) {
                EXPECT_FALSE(raise);
            }
        }
        // Each orders its Kombi-Schiff in its turn, before the auction.
        const bool bought = match.state().players[1].shipCount == 3;
        EXPECT_EQ(bought, c.reference != Reference::PatientOwnShares);
        if (c.reference == Reference::Overbidder) {
            // It raised until its assets no longer covered the standing bid.
            EXPECT_GT(bidder.answers.back().first, 50);
        }
    }
}

// The settlement of a quarter with every leg of one ship at one port, over
// many draws, against three times the estimate of a leg there.
TEST(ReferencePlayers, LegEstimateIsWhatTheSettlementPaysOnAverage) {
    struct Case {
        const char* descriptor;
        int port;
    };
    const Case cases[] = {
        {"080003", kHomePort},     // the start ship at home: fees and wages only
        {"080003", 4},             // Honduras, coffee at class 1
        {"080003", kFreightPort},  // a contract's legs, without the premium
        {" 6200 4", 14},           // a Kombi-Schiff in Hongkong: fares and rice
        {" 0300 6", 3},            // a Passagierschiff in Houston: fares alone
        {" 9000 5", 10},           // a Tankschiff in Bahrein
    };
    UniformRandom start(7);
    GameState base;
    base.initialise(start);
    base.computerCount = 1;
    base.year = 1989;
    // What the settlement reads as the quarter just played is what the turn showed.
    for (int i = 2; i <= 15; ++i) base.ports[i].priceLevel[1] = base.ports[i].priceLevel[2];
    for (int g = 1; g <= kGoodCount; ++g) base.goods[g].priceHistory[3] = base.goods[g].worldPrice();
    UniformRandom draws(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.descriptor) + " at port " + std::to_string(c.port));
        GameState s = base;
        Player& player = s.players[1];
        player.cash = 0;
        player.ships[1] = {c.descriptor, {0, c.port, c.port, c.port}, 0};
        const ShipParticulars ship = Ship::parseDescriptor(c.descriptor);
        constexpr int kQuarters = 4000;
        double sum = 0;
        for (int q = 0; q < kQuarters; ++q) {
            GameState after = s;
            settleVoyages(after, draws);
            const Player& a = after.players[1];
            double result = a.cash + a.sharePrice[3] * 800;  // the share price's wages are not the leg's
            for (int g = 1; g <= kGoodCount; ++g) result += a.goodsStock[g] * s.goods[g].worldPrice();
            sum += result;
        }
        const double estimate = 3 * legMargin(s, ship, c.port);
        // The statement's lines are rounded down to 10,000 DM each.
        EXPECT_NEAR(sum / kQuarters, estimate, 0.01 * std::abs(estimate) + 60000);
    }
}

}  // namespace
}  // namespace sevantik::strength
