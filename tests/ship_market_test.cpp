// The ship market: valuations, the list, the auction and the sale.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fleet/ship_market.h"
#include "game/game_state.h"

namespace sevantik {
namespace {

constexpr const char* kStartShip = "080003";
constexpr const char* kKombi = " 7300 4";  // as the shipyard writes it: 7000 t, 300 cabins

Ship ship(const std::string& descriptor, int age) { return {descriptor, {0, kHomePort, kHomePort, kHomePort}, age}; }

// --- rules -------------------------------------------------------------------

TEST(ShipMarketRules, Valuations) {
    const struct {
        const char* descriptor;
        int age;
        int estimate, value, opening;
    } cases[] = {
        {kStartShip, 0, 23, 23, 17},   // 0.9 x 26 = 23.4
        {kStartShip, 12, 22, 21, 15},  // 26 x 0.88 = 22.88; 26 x 0.84 = 21.84
        {kKombi, 0, 40, 34, 25},       // 0.9 x 45 = 40.5; 0.9 x 38.25 = 34.425
        {kStartShip, 600, -3, -55, -42},
    };
    GameState state;
    state.shipTypes = shipTypeTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.descriptor) + " age " + std::to_string(c.age));
        state.players[1].ships[1] = ship(c.descriptor, c.age);
        EXPECT_EQ(ShipMarket::estimatedValue(state, 1, 1), c.estimate);
        EXPECT_EQ(ShipMarket::auctionValue(state, 1, 1), c.value);
        EXPECT_EQ(ShipMarket::openingBid(c.value), c.opening);
    }
}

TEST(ShipMarketRules, BoxesStandForTheOtherCompanies) {
    const int bidders[5][5] = {{}, {0, 2, 3, 4, 5}, {0, 1, 3, 4, 5}, {0, 1, 2, 4, 5}, {0, 1, 2, 3, 5}};
    for (int seller = 1; seller <= 4; ++seller) {
        for (int box = 1; box <= 4; ++box)
            EXPECT_EQ(ShipMarket::boxBidder(seller, box), bidders[seller][box]) << seller << "/" << box;
    }
    const struct {
        double x, y;
        int box;
    } hits[] = {{40, 30, 1}, {5, 30, 0},   {5.5, 30, 1},  {74.9, 30, 1}, {75, 30, 0},
                {80, 30, 0}, {120, 30, 2}, {200, 30, 3},  {235, 30, 0},  {280, 30, 0},
                {40, 5, 0},  {40, 5.5, 1}, {40, 52.9, 1}, {40, 53, 0},   {120, 100, 0}};
    for (const auto& h : hits) EXPECT_EQ(ShipMarket::boxAt(h.x, h.y), h.box) << h.x << "," << h.y;
}

TEST(ShipMarketRules, SaleMovesTheShipAndClosesUpTheFleet) {
    GameState state;
    Player& seller = state.players[1];
    Player& buyer = state.players[3];
    seller.cash = 1e6;
    seller.shipCount = 4;
    seller.ships[1] = ship("010001", 5);
    seller.ships[2] = ship(kKombi, 12);
    seller.ships[2].route = {0, 7, 16, 16};
    seller.ships[3] = ship("050002", 30);
    seller.ships[4] = ship("080003", -6);
    buyer.cash = 10e6;
    buyer.shipCount = 2;
    buyer.ships[1] = ship(kStartShip, 40);
    buyer.ships[2] = ship("060002", -9);

    ASSERT_TRUE(ShipMarket::sell(state, 1, 2, 3, 25));
    EXPECT_EQ(seller.cash, 26e6);
    EXPECT_EQ(buyer.cash, -15e6);
    EXPECT_EQ(seller.shipCount, 3);
    EXPECT_EQ(seller.ships[2].descriptor, "050002");
    EXPECT_EQ(seller.ships[3].ageMonths, -6);
    EXPECT_EQ(seller.ships[4].descriptor, "");
    EXPECT_EQ(seller.ships[4].ageMonths, kSoldShipAge);
    EXPECT_EQ(seller.ships[4].route, (std::array<int, 4>{0, 0, 0, 0}));
    // The bought ship goes in front of the ship under construction, with its age and its legs at home.
    EXPECT_EQ(buyer.shipCount, 3);
    EXPECT_EQ(buyer.ships[2].descriptor, kKombi);
    EXPECT_EQ(buyer.ships[2].ageMonths, 12);
    EXPECT_EQ(buyer.ships[2].route, (std::array<int, 4>{0, 1, 1, 1}));
    EXPECT_EQ(buyer.ships[3].descriptor, "060002");
    EXPECT_EQ(buyer.ships[3].ageMonths, -9);

    // A full fleet takes no ship, and nothing changes.
    buyer.shipCount = kShipSlots;
    const GameState before = state;
    EXPECT_FALSE(ShipMarket::sell(state, 1, 1, 3, 25));
    EXPECT_EQ(state.players[1].shipCount, before.players[1].shipCount);
    EXPECT_EQ(state.players[1].cash, before.players[1].cash);
    EXPECT_EQ(state.players[3].cash, before.players[3].cash);
}

}  // namespace
}  // namespace sevantik
