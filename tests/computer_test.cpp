// SPDX-License-Identifier: GPL-3.0-or-later
// The computer shipowners: they decide from what a human could see, take
// no draw of the game's but the ones the rules make, and whatever they do
// leaves the state as the rules allow.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "computer/computer_shipowner.h"
#include "computer/match.h"
#include "rules/freight.h"
#include "rules/routes.h"
#include "rules/state_json.h"

namespace sevantik {
namespace {

/// Counts the draws taken from the game's generator.
class CountingRandom : public RandomSource {
public:
    explicit CountingRandom(std::uint64_t seed) : inner_(seed) {}
    double next() override {
        ++taken;
        return inner_.next();
    }
    int taken = 0;

private:
    UniformRandom inner_;
};

/// A game of four computers of strengths 1 to 4 played for some quarters,
/// stopped at the start of slot `slot`'s turn.
struct MidGame {
    explicit MidGame(std::uint64_t seed, int quarters, int slot) {
        for (int k = 1; k <= kComputerStrengths; ++k) players.push_back(std::make_unique<ComputerShipowner>(k, seed, k));
        std::vector<TurnPolicy*> policies;
        for (auto& p : players) policies.push_back(p.get());
        match = std::make_unique<Match>(seed, 2, policies);
        match->play(quarters);
        GameState& s = match->state();
        // The next round's turns up to `slot`, as the turn cycle begins them.
        s.currentPlayer = slot;
        s.shipOrderedThisTurn = s.routesVisitedThisTurn = s.shipMarketClosedThisTurn = false;
    }
    std::vector<std::unique_ptr<ComputerShipowner>> players;
    std::unique_ptr<Match> match;
};

/// A shipowner whose player only ends turns.
class IdlePlayer final : public TurnPolicy {
public:
    void playTurn(GameState&, int, RandomSource&, TurnLog&) override {}
    bool raises(const GameState&, int, const Bidding&) override { return false; }
};

nlohmann::json own(const GameState& s, int slot) { return stateToJson(s)["players"][slot]; }

TEST(ComputerShipowner, DecidesFromWhatAHumanSeesAndTakesOnlyTheRulesDraws) {
    for (std::uint64_t seed : {3u, 11u, 29u}) {
        for (int strength = 1; strength <= kComputerStrengths; ++strength) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " strength " << strength);
            const MidGame game(seed, 10, 2);
            GameState seen = game.match->state();
            GameState hidden = seen;
            // What the screens never show a shipowner: the others' cash, goods and fleets.
            for (int c : {1, 3, 4}) {
                Player& other = hidden.players[static_cast<std::size_t>(c)];
                other.cash = other.cash * 3 + 12345678;
                other.goodsStock[2] += 5000;
                other.ships[1].descriptor = " 8200 4";
                other.ships[1].ageMonths = 40;
                other.shipCount = 5;
            }
            ComputerShipowner a(strength, seed, 2), b(strength, seed, 2);
            CountingRandom drawsA(99), drawsB(99);
            TurnLog logA, logB;
            a.playTurn(seen, 2, drawsA, logA);
            b.playTurn(hidden, 2, drawsB, logB);
            EXPECT_EQ(own(seen, 2), own(hidden, 2));
            EXPECT_EQ(logA.events.size(), logB.events.size());
            EXPECT_EQ(logA.offeredSlot, logB.offeredSlot);

            // The game's generator gave exactly the draws of one freight offer.
            GameState again = game.match->state();
            CountingRandom offerDraws(99);
            drawFreightOffer(again, 2, offerDraws);
            EXPECT_EQ(drawsA.taken, offerDraws.taken);
        }
    }
}

/// What the rules never allow, checked after every turn of many games.
void expectLawful(const GameState& s, int slot) {
    const Player& p = s.players[static_cast<std::size_t>(slot)];
    EXPECT_GE(p.shipCount, 1) << "a seller keeps a ship in service";
    EXPECT_LE(p.shipCount, kShipSlots);
    for (int g = 1; g <= kGoodCount; ++g) EXPECT_GE(p.goodsStock[static_cast<std::size_t>(g)], 0);
    for (int c = 1; c <= kCompanySlots; ++c) {
        EXPECT_GE(p.sharesHeld[static_cast<std::size_t>(c)], 0);
        double held = 0;
        for (int h = 1; h <= kLastShippingCompany; ++h)
            held += s.players[static_cast<std::size_t>(h)].sharesHeld[static_cast<std::size_t>(c)];
        EXPECT_LE(held, 1000000) << "company " << c;
    }
    int pending = 0;
    for (int n = 1; n <= p.shipCount; ++n) {
        const Ship& ship = p.ships[static_cast<std::size_t>(n)];
        const int type = Ship::parseDescriptor(ship.descriptor).type;
        ASSERT_GE(type, 1);
        ASSERT_LE(type, kShipTypeCount);
        pending += ship.ageMonths < 0;
        for (int k = 1; k <= kLegs; ++k) {
            const int port = ship.route[static_cast<std::size_t>(k)];
            if (ship.ageMonths < 0 || port == kFreightPort) continue;
            EXPECT_TRUE(portAllowed(s, port, type)) << "ship " << n << " leg " << k << " port " << port;
        }
    }
    EXPECT_LE(pending, 1) << "one order at a time";
}

TEST(ComputerShipowner, EveryStrengthPlaysWithinTheRules) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        std::vector<std::unique_ptr<ComputerShipowner>> players;
        std::vector<TurnPolicy*> policies;
        const int count = 1 + static_cast<int>(seed % 4);
        for (int slot = 1; slot <= count; ++slot) {
            players.push_back(
                std::make_unique<ComputerShipowner>(1 + (slot + static_cast<int>(seed)) % kComputerStrengths, seed, slot));
            policies.push_back(players.back().get());
        }
        Match match(seed, 1 + static_cast<int>(seed % 3), policies);
        int turns = 0, orders = 0;
        match.afterTurn = [&](int slot, const TurnLog& log) {
            ++turns;
            for (const TurnEvent& e : log.events) orders += e.kind == TurnEvent::Kind::Ordered;
            expectLawful(match.state(), slot);
        };
        const MatchResult result = match.play();
        EXPECT_GT(turns, 0);
        EXPECT_GT(orders, 0) << "seed " << seed << ": nobody ordered a ship";
        EXPECT_NE(result.winner, 0) << "seed " << seed << ": the game did not end";
    }
}

// Players who only end their turns leave the game to the computers; with no
// company left passive, only a computer can end it. Each strength must, and
// soon: none may sink for good, whatever its character.
TEST(ComputerShipowner, EveryStrengthEndsAGameOfIdlePlayers) {
    for (int strength = 1; strength <= kComputerStrengths; ++strength) {
        for (int computers : {1, 3}) {
            for (std::uint64_t seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE(testing::Message() << "strength " << strength << ", " << computers << " computers, seed " << seed);
                std::vector<std::unique_ptr<TurnPolicy>> players;
                std::vector<TurnPolicy*> policies;
                for (int slot = 1; slot <= kLastShippingCompany; ++slot) {
                    if (slot <= kLastShippingCompany - computers)
                        players.push_back(std::make_unique<IdlePlayer>());
                    else
                        players.push_back(std::make_unique<ComputerShipowner>(strength, seed, slot));
                    policies.push_back(players.back().get());
                }
                Match match(seed, 1 + static_cast<int>(seed % 3), policies);
                const MatchResult result = match.play(120);
                EXPECT_GT(result.winner, kLastShippingCompany - computers);
                EXPECT_LE(result.quarters, 60);
            }
        }
    }
}

TEST(ComputerShipowner, TheComputersOfAGameHaveCharactersOfTheirOwn) {
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        std::set<Character> seen;
        for (int slot = 1; slot <= kLastShippingCompany; ++slot) seen.insert(ComputerShipowner(3, seed, slot).character());
        EXPECT_EQ(seen.size(), 4u) << seed;
    }
    // And the games differ in who gets which.
    EXPECT_NE(characterOf(1, 2), characterOf(2, 2));
}

TEST(ComputerShipowner, TheSameSeedPlaysTheSameGame) {
    const auto play = [](std::uint64_t seed) {
        std::vector<std::unique_ptr<ComputerShipowner>> players;
        std::vector<TurnPolicy*> policies;
        for (int slot = 1; slot <= 3; ++slot) {
            players.push_back(std::make_unique<ComputerShipowner>(slot, seed, slot));
            policies.push_back(players.back().get());
        }
        Match match(seed, 3, policies);
        match.play();
        return stateToJson(match.state());
    };
    EXPECT_EQ(play(5), play(5));
    EXPECT_NE(play(5), play(6));
}

}  // namespace
}  // namespace sevantik
