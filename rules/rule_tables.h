// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed rule tables: ship types, goods and ports. Row 0 of each is a
// placeholder whose text fills empty table cells. Texts are code page 437
// byte strings and keep their trailing blanks, which pad screen columns.
#pragma once

#include <array>
#include <string>

namespace sevantik {

inline constexpr int kShipTypeCount = 6;
inline constexpr int kGoodCount = 6;
inline constexpr int kHomePort = 1;      ///< Hamburg, where every route starts
inline constexpr int kFreightPort = 16;  ///< not a real port: a leg serving the freight contract

struct ShipType {
    std::string name;
    std::string abbreviation;
    int minCargo = 0;  ///< tonnes
    int maxCargo = 0;
    int minCabins = 0;
    int maxCabins = 0;
    int basePrice = 0;  ///< whole Mio
};

struct Good {
    std::string name;
    /// World price in DM per tonne over the last four quarters, [1] oldest; [0] unused.
    std::array<int, 5> priceHistory{};

    /// The current world price, used for buying, selling and valuing stock.
    int& worldPrice() { return priceHistory[4]; }
    int worldPrice() const { return priceHistory[4]; }
};

struct Port {
    std::string name;      ///< exactly eight characters
    int producedGood = 0;  ///< 0 for Hamburg and the freight port
    int rateCode = 0;      ///< distance figure and port class in one number
    /// Per cent of the world price at which the port sells its good:
    /// [2] this quarter's level, [1] the quarter before; [0] unused.
    std::array<int, 3> priceLevel{};
};

/// The sea distance figure of a rate code: the code rounded down to a multiple of ten.
constexpr int routeDistance(int rateCode) { return rateCode / 10 * 10; }
/// The port class 1..6 of a rate code (its last digit), which scales fees and fares.
constexpr int portClass(int rateCode) { return rateCode - routeDistance(rateCode); }

/// Ship types rows 0..6, all columns.
const std::array<ShipType, kShipTypeCount + 1>& shipTypeTable();
/// Goods rows 0..6 with their names; the prices are set at the start of a game.
const std::array<Good, kGoodCount + 1>& goodsTable();
/// The base of each good's start price, rows 1..6 (row 0 is 0).
const std::array<int, kGoodCount + 1>& goodStartBases();
/// Ports rows 0..16 with name, produced good and rate code; price levels 0.
const std::array<Port, kFreightPort + 1>& portTable();

/// The price level a port sets for a quarter: base (100 at the start of a
/// game, 96 afterwards) less floor(r T / 3) less floor(2 T / 3), where
/// T = floor(18000 / worldPrice) capped at 70.
int portPriceLevel(int base, int worldPrice, double r);

}  // namespace sevantik
