// SPDX-License-Identifier: GPL-3.0-or-later
// The rules a shipowner's actions go through, on a bare state without any
// screen: what each changes when it goes through, and that a refusal
// changes nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/auction.h"
#include "rules/freight.h"
#include "rules/orders.h"
#include "rules/routes.h"
#include "rules/state_json.h"
#include "rules/trades.h"
#include "rules/turns.h"

namespace sevantik {
namespace {

/// A new game of `players` shipowners: every company with its start ship
/// "080003" (8000 t, type 3) in service, 1 Mio cash and 100,000 of its own shares at 50.
GameState newGame(int players) {
    // Twenty draws of 0.5 stand in for chance, so whatever the start state takes from the random
    // source comes out the same in every test.
    ScriptedRandom start(std::vector<double>(20, 0.5));
    GameState state;
    state.initialise(start);
    // Set after initialise, so the companies above this count exist with money, shares and a ship
    // but have no player; the auction tests rely on that for companies 3 and 4.
    state.playerCount = players;
    state.currentPlayer = 1;
    return state;
}

/// The fields an action changed, as JSON paths ("/players/1/cash").
std::set<std::string> changed(const GameState& before, const GameState& after) {
    // A set drops the order of the differences, so a test can compare it with a plain list of
    // paths. Only what stateToJson writes is seen: a field left out of the JSON could change here
    // unnoticed.
    std::set<std::string> paths;
    for (const auto& op : nlohmann::json::diff(stateToJson(before), stateToJson(after))) paths.insert(op["path"].get<std::string>());
    return paths;
}

// Entry 0 of a route is a placeholder, since legs count from 1 to 3. The last value is the age in
// months; 0 or more is in service, a negative age is the time left under construction.
Ship inService(const char* descriptor) { return {descriptor, {0, kHomePort, kHomePort, kHomePort}, 0}; }

TEST(OrderRules, ABookedOrderTakesTheNextSlotAndAFifthOfThePrice) {
    GameState s = newGame(1);
    s.players[1].cash = 50e6;
    const GameState before = s;
    // 42.2 Mio: 8.44 Mio down, 20 months under construction.
    ASSERT_EQ(bookOrder(s, 1, 4, 250, 6000), OrderRefusal::None);
    const Ship& ship = s.players[1].ships[2];
    // The descriptor packs the order's figures: 6 for 6000 t, 250 for the cabins, and the type 4
    // at the end.
    EXPECT_EQ(ship.descriptor, " 6250 4");
    EXPECT_EQ(ship.ageMonths, -20);
    EXPECT_EQ(ship.route, (std::array<int, 4>{0, kHomePort, kHomePort, kHomePort}));
    EXPECT_EQ(s.players[1].cash, 50e6 - 8.44e6);
    EXPECT_EQ(s.players[1].shipCount, 2);
    // The full set of paths also proves what stays alone, such as the first ship. Route entry 0 is
    // missing because it is 0 before and after.
    EXPECT_EQ(changed(before, s),
              (std::set<std::string>{"/players/1/cash", "/players/1/shipCount", "/players/1/ships/2/descriptor",
                                     "/players/1/ships/2/ageMonths", "/players/1/ships/2/route/1",
                                     "/players/1/ships/2/route/2", "/players/1/ships/2/route/3",
                                     "/shipOrderedThisTurn"}));
    EXPECT_FALSE(shipyardOpen(s));
}

TEST(OrderRules, ARefusedOrderChangesNothing) {
    using R = OrderRefusal;
    // Each setup spoils one condition and leaves the others met where it can, so that the expected
    // reason is the one that answers. The 30 Mio in several cases cover the whole price of 24.5
    // Mio.
    const struct {
        const char* what;
        void (*setUp)(GameState&);
        R expected;
    } cases[] = {
        {"a second order in the turn",
         [](GameState& s) {
             s.players[1].cash = 30e6;
             s.shipOrderedThisTurn = true;
         },
         R::OrderedThisTurn},
        {"an order under construction",
         [](GameState& s) {
             s.players[1].cash = 30e6;
             s.players[1].shipCount = 2;
             s.players[1].ships[2] = {" 5 00 2", {0, 1, 1, 1}, -9};
         },
         R::PendingOrder},
        {"assets short of the price", [](GameState&) {}, R::Credit},
        {"cash short of the down payment",
         [](GameState& s) {
             // 0.1 Mio short of the 4.9 Mio down. The million shares of company 2, at 50 each, add
             // 50 Mio of assets, so the order passes the credit check and fails on cash alone.
             s.players[1].cash = 4.8e6;
             s.players[1].sharesHeld[2] = 1e6;
         },
         R::DownPayment},
        {"five ships",
         [](GameState& s) {
             s.players[1].cash = 30e6;
             s.players[1].shipCount = 5;
             // Slot 1 already holds the start ship. The added ships are in service, as one under
             // construction would bring PendingOrder into play.
             for (int n = 2; n <= 5; ++n) s.players[1].ships[n] = inService("080003");
         },
         R::Berth},
    };
    for (const auto& c : cases) {
        GameState s = newGame(1);
        c.setUp(s);
        const GameState before = s;
        // 24.5 Mio: 4.9 Mio down.
        EXPECT_EQ(bookOrder(s, 1, 3, 0, 7000), c.expected) << c.what;
        EXPECT_EQ(changed(before, s), std::set<std::string>{}) << c.what;
    }
}

TEST(OrderRules, AgeingBringsTheDeliveryOfAShipOfTheFleetOnly) {
    // Ageing adds three months, and a delivery is due when the age goes from below 0 to 0 or more:
    // -1 becomes 2 and is due, -4 becomes -1 and is not, 0 becomes 3 but was delivered before. A
    // slot behind the fleet still ages, from -3 to 0, yet reports no delivery.
    const struct {
        const char* what;
        int age;
        bool inFleet;
        bool due;
        int ageAfter;
    } cases[] = {
        {"three months before", -3, true, true, 0},
        {"two months over", -1, true, true, 2},
        {"still under construction", -4, true, false, -1},
        {"a ship in service", 0, true, false, 3},
        {"a slot behind the fleet", -3, false, false, 0},
    };
    for (const auto& c : cases) {
        GameState s = newGame(1);
        s.players[1].shipCount = c.inFleet ? 2 : 1;
        s.players[1].ships[2] = {" 7000 3", {0, 1, 1, 1}, c.age};
        EXPECT_EQ(ageShip(s, 1, 2), c.due) << c.what;
        EXPECT_EQ(s.players[1].ships[2].ageMonths, c.ageAfter) << c.what;
    }
}

TEST(OrderRules, DeliveryChargesTheRestAndPutsTheShipInService) {
    GameState s = newGame(1);
    Player& p = s.players[1];
    p.cash = 30e6;
    p.shipCount = 3;
    // This ship is still being built and stands ahead of the one to be delivered. Delivery has to
    // swap the two, so that ships in service come before those under construction.
    p.ships[2] = {" 5 00 2", {0, 1, 1, 1}, -6};
    p.ships[3] = {" 7 00 3", {0, 1, 1, 1}, 0};
    // 80 % of 24.5 Mio.
    EXPECT_EQ(deliverShip(s, 1, 3), 19.6e6);
    EXPECT_EQ(p.cash, 30e6 - 19.6e6);
    EXPECT_EQ(p.ships[2].descriptor, " 7 00 3");
    EXPECT_EQ(p.ships[3].descriptor, " 5 00 2");
}

TEST(RouteRules, ALegMovesOnUnlessTheScreenWouldRefuseIt) {
    // The port is put on ship 1 in every case; only the slot and leg passed to advanceLeg differ.
    // In the slot cases the refusal therefore comes from the slot number and not from the ship's
    // state.
    const struct {
        const char* what;
        int slot, leg, age, port;
        bool moves;
    } cases[] = {
        {"a ship in service", 1, 2, 0, kHomePort, true},
        {"under construction", 1, 2, -3, kHomePort, false},
        {"the freight contract", 1, 3, 0, kFreightPort, false},
        {"a slot outside the fleet", 2, 1, 0, kHomePort, false},
        {"no slot", 0, 1, 0, kHomePort, false},
        {"no fourth leg", 1, 4, 0, kHomePort, false},
    };
    for (const auto& c : cases) {
        GameState s = newGame(1);
        Ship& ship = s.players[1].ships[1];
        ship.ageMonths = c.age;
        // The route has four entries, 0 to 3, so writing leg 4 here would run past its end.
        if (c.leg <= kLegs) ship.route[c.leg] = c.port;
        const GameState before = s;
        EXPECT_EQ(advanceLeg(s, 1, c.slot, c.leg), c.moves) << c.what;
        if (c.moves) {
            EXPECT_EQ(ship.route[c.leg], nextPort(s, c.port, 3)) << c.what;
            // Guards the check above, which would also hold if nextPort gave back the port it was
            // asked about. From Hamburg, port 1, a type 3 ship goes to port 2.
            EXPECT_NE(ship.route[c.leg], c.port) << c.what;
            EXPECT_EQ(changed(before, s).size(), 1u) << c.what;
        } else {
            EXPECT_EQ(changed(before, s), std::set<std::string>{}) << c.what;
        }
    }
}

TEST(FreightRules, AnOfferSetsThePremiumAndAnAcceptedOneTakesTheLastLegs) {
    // The first draw decides whether there is an offer: 0 makes one, 0.9 does not and ends the
    // drawing. The third sets its length, 0 for one month and 0.9 for three, and the contract
    // fills that many legs from the last one back. With the routes already seen, one draw is still
    // used up.
    const struct {
        const char* what;
        std::vector<double> draws;
        bool visited;
        bool made;
        std::array<int, 4> routeAccepted;
    } cases[] = {
        {"one month", {0, 0, 0, 0}, false, true, {0, 1, 1, kFreightPort}},
        {"three months", {0, 0, 0.9, 0}, false, true, {0, kFreightPort, kFreightPort, kFreightPort}},
        {"no offer on the draw", {0.9}, false, false, {0, 1, 1, 1}},
        {"the routes seen this turn", {0}, true, false, {0, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        GameState s = newGame(1);
        // A marker value: it must survive when no offer is made, while an offer overwrites it at
        // once, before anyone accepts.
        s.players[1].freightPremium = Mio::fromHundredths(777);
        if (c.visited) visitRoutes(s);
        ScriptedRandom draws(c.draws);
        const ContractOffer offer = offerFreight(s, 1, draws);
        EXPECT_EQ(offer.made, c.made) << c.what;
        EXPECT_EQ(draws.remaining(), 0u) << c.what;
        EXPECT_EQ(s.players[1].freightPremium.hundredths, c.made ? offer.premiumHundredths : 777) << c.what;
        EXPECT_EQ(acceptFreight(s, 1, offer), c.made) << c.what;
        EXPECT_EQ(s.players[1].ships[1].route, c.routeAccepted) << c.what;
    }
}

/// Two shipowners; shipowner 1 sells its second ship, valued at 22 Mio, opening at 16.
GameState auctionGame() {
    GameState s = newGame(2);
    s.players[1].shipCount = 2;
    s.players[1].ships[2] = inService(" 7 00 3");
    s.players[2].cash = 30e6;
    return s;
}

TEST(AuctionRules, TheMarketOpensToASellerWhoKeepsAShipInService) {
    const struct {
        const char* what;
        int ships;
        int secondAge;
        bool open;
    } cases[] = {
        {"two ships in service", 2, 0, true},
        {"one ship", 1, 0, false},
        {"the second under construction", 2, -6, false},
    };
    for (const auto& c : cases) {
        GameState s = auctionGame();
        s.players[1].shipCount = c.ships;
        s.players[1].ships[2].ageMonths = c.secondAge;
        EXPECT_EQ(openShipMarket(s, 1), c.open) << c.what;
        // A refused opening uses up the market for the turn. A successful one leaves the flag
        // alone, and openAuction sets it later.
        EXPECT_EQ(s.shipMarketClosedThisTurn, !c.open) << c.what;
    }
}

TEST(AuctionRules, ABidRaisesByOneMillionUnlessRefused) {
    const struct {
        const char* what;
        int bidder;
        void (*setUp)(GameState&);
        BidRefusal expected;
    } cases[] = {
        {"the other shipowner", 2, [](GameState&) {}, BidRefusal::None},
        {"the seller", 1, [](GameState&) {}, BidRefusal::NotABidder},
        {"a company nobody plays", 3, [](GameState&) {}, BidRefusal::NotABidder},
        {"a full fleet", 2, [](GameState& s) { s.players[2].shipCount = kShipSlots; }, BidRefusal::FullFleet},
        {"assets below the bid", 2, [](GameState& s) { s.players[2].cash = 10e6; }, BidRefusal::Money},
    };
    for (const auto& c : cases) {
        GameState s = auctionGame();
        c.setUp(s);
        // The seller starts as the highest bidder, at 16. Value and bid count in whole millions,
        // while cash counts single units.
        Bidding bidding = openAuction(s, 1, 2);
        EXPECT_TRUE(s.shipMarketClosedThisTurn);
        EXPECT_EQ(bidding.value, 22);
        ASSERT_EQ(bidding.bid, 16);
        // Copied after openAuction, which itself changes the state by closing the market. From
        // here a bid lives in `bidding` alone, and no money moves before settleAuction.
        const GameState before = s;
        EXPECT_EQ(placeBid(s, bidding, c.bidder), c.expected) << c.what;
        const bool raised = c.expected == BidRefusal::None;
        EXPECT_EQ(bidding.bid, raised ? 17 : 16) << c.what;
        EXPECT_EQ(bidding.highBidder, raised ? c.bidder : 1) << c.what;
        EXPECT_EQ(changed(before, s), std::set<std::string>{}) << c.what;
    }
}

TEST(AuctionRules, EachCompanyNobodyPlaysDrawsUntilOneBids) {
    // Companies 3 and 4 draw in turn, and the first to bid ends the round. A draw of 0.999 bids
    // and 0.5 does not, so in the first case the second number stays unused. The result 0 means
    // that nobody raised.
    const struct {
        const char* what;
        std::vector<double> draws;
        int bidder;
        std::size_t drawn;
    } cases[] = {
        {"the first", {0.999, 0.999}, 3, 1},
        {"the second", {0.5, 0.999}, 4, 2},
        {"neither", {0.5, 0.5}, 0, 2},
    };
    for (const auto& c : cases) {
        GameState s = auctionGame();
        Bidding bidding = openAuction(s, 1, 2);
        ScriptedRandom draws(c.draws);
        EXPECT_EQ(passiveRaise(s, bidding, draws), c.bidder) << c.what;
        EXPECT_EQ(draws.drawn(), c.drawn) << c.what;
        EXPECT_EQ(bidding.highBidder, c.bidder ? c.bidder : 1) << c.what;
        EXPECT_EQ(bidding.bid, c.bidder ? 17 : 16) << c.what;
    }
}

TEST(AuctionRules, TheHighestBidderBuysAndTheSellersOwnBidWithdraws) {
    GameState s = auctionGame();
    Bidding bidding = openAuction(s, 1, 2);
    const GameState before = s;
    // With no bid placed the seller is still the highest bidder, so nothing is sold and nothing
    // paid.
    EXPECT_FALSE(settleAuction(s, bidding));
    EXPECT_EQ(changed(before, s), std::set<std::string>{});

    ASSERT_EQ(placeBid(s, bidding, 2), BidRefusal::None);
    EXPECT_TRUE(settleAuction(s, bidding));
    // The price is the raised bid of 17, not the opening 16; the seller had 1 Mio from the start.
    EXPECT_EQ(s.players[1].cash, 1e6 + 17e6);
    EXPECT_EQ(s.players[2].cash, 30e6 - 17e6);
    EXPECT_EQ(s.players[1].shipCount, 1);
    EXPECT_EQ(s.players[2].shipCount, 2);
    EXPECT_EQ(s.players[2].ships[2].descriptor, " 7 00 3");
}

TEST(TurnRules, TurnsGoRoundAndTheLastMovesTheCalendar) {
    GameState s = newGame(2);
    // Leaves the turn at 0, before the first shipowner, so that the first beginNextTurn hands it
    // to shipowner 1.
    beginRound(s);
    EXPECT_EQ(s.currentPlayer, 0);
    s.quarter = 4;
    for (int p = 1; p <= 2; ++p) {
        // All three flags are raised before each turn, since otherwise the check that
        // beginNextTurn clears them would prove nothing.
        s.shipOrderedThisTurn = s.routesVisitedThisTurn = s.shipMarketClosedThisTurn = true;
        EXPECT_TRUE(beginNextTurn(s));
        EXPECT_EQ(s.currentPlayer, p);
        EXPECT_FALSE(s.shipOrderedThisTurn || s.routesVisitedThisTurn || s.shipMarketClosedThisTurn);
    }
    // After the last shipowner no turn is left: the call returns false and moves the calendar on,
    // here from quarter 4 to quarter 1 of the next year.
    EXPECT_FALSE(beginNextTurn(s));
    EXPECT_EQ(s.quarter, 1);
    EXPECT_EQ(s.year, 1989);
}

TEST(TradeRules, NoGoodOrCompanyOutsideTheTables) {
    for (int index : {0, 7, -1}) {
        GameState s = newGame(1);
        // Plenty of cash, so that a purchase cannot fail for want of money and hide a missing
        // check of the index.
        s.players[1].cash = 1e9;
        const GameState before = s;
        EXPECT_FALSE(sellGoods(s, 1, index, 1)) << index;
        // The company table ends sooner than the goods table, so the upper index tried is 6 for
        // shares and 7 for goods.
        EXPECT_FALSE(buyShares(s, 1, index == 7 ? 6 : index, 1)) << index;
        EXPECT_FALSE(sellShares(s, 1, index == 7 ? 6 : index, 1)) << index;
        EXPECT_EQ(changed(before, s), std::set<std::string>{}) << index;
    }
}

}  // namespace
}  // namespace sevantik
