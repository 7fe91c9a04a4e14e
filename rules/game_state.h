// SPDX-License-Identifier: GPL-3.0-or-later
// The one game object: calendar, company slots, ships, rule tables and the
// per-turn flags. The screens read it; a shipowner's action changes it only
// through the rules (rules/orders.h, routes.h, freight.h, auction.h,
// rules/trades.h, rules/turns.h, companies.h), so that a shipowner the
// computer plays changes it the same way. Nothing is saved.
//
// Arrays use the game's own indices: where the game counts from 1, element 0
// is present but unused, so `route[3]` is the third leg and `players[5]` the
// shipyard company.
//
// Representation. Values that index tables, are compared or stay small are
// int: the calendar, counts, port numbers, flags, ages in months, world
// prices per tonne and price levels (world prices are kept at 1 or more and
// never come near the int range). Quantities that are multiplied into DM
// amounts are doubles: tonnes in stock, shares held and share prices (DM per
// share), whole numbers except where a market entry took a fraction such as
// 1.5 tonnes, which the markets keep. Their products and sums of whole numbers
// stay exact below 2^53, and the company valuation can add the unrounded down
// payment of a ship under construction before its floor. The markets refuse
// negative quantities, so no stock, holding or cash goes below zero through a
// trade. Cash and statement lines are described in money.h.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "rules/money.h"
#include "rules/random.h"
#include "rules/rule_tables.h"

namespace sevantik {

inline constexpr int kCompanySlots = 5;  ///< 1..4 shipping companies, 5 the shipyard company
inline constexpr int kShipyardSlot = 5;
inline constexpr int kLastShippingCompany = kShipyardSlot - 1;  ///< slots 1..4 can be played
inline constexpr int kShipSlots = 8;
/// The computer shipowners play at strength 1 (a beginner) to 4 (a master).
inline constexpr int kComputerStrengths = 4;
inline constexpr int kLegs = 3;  ///< one leg per month of a quarter
/// The age that marks the freed slot of a sold ship: neither in service nor an order.
inline constexpr int kSoldShipAge = -500;

/// What a ship descriptor says: cargo in tonnes, passenger cabins and ship type.
struct ShipParticulars {
    int cargo = 0;
    int cabins = 0;
    int type = 0;

    friend bool operator==(const ShipParticulars&, const ShipParticulars&) = default;
};

struct GameState;

struct Ship {
    /// Cargo in thousands of tonnes (characters 1-2), cabins in tens (3-4),
    /// ship type in the last two characters; empty for an unused slot.
    std::string descriptor;
    /// The port of each monthly leg, [1..3]; 1 Hamburg, 16 freight contract, 0 none.
    std::array<int, kLegs + 1> route{};
    /// Negative while under construction (minus the months until delivery).
    int ageMonths = 0;

    /// Reads a descriptor in the start ship's form "080003" or the
    /// shipyard's seven-character form " 7350 4". A field of blanks or
    /// other text reads as 0.
    static ShipParticulars parseDescriptor(std::string_view descriptor);
    /// The port of leg k of ship n of company p: route[k] while the ship is
    /// in service, 0 while it is under construction.
    static int legPort(const GameState& state, int p, int n, int k);
};

struct Player {
    std::string ownerName;
    std::string companyName;  ///< at most 12 characters
    double cash = 0;          ///< DM
    int shipCount = 0;        ///< ship slots 1..shipCount are in use
    /// DM per share, equal to the company's value in Mio: [3] current,
    /// [2] one quarter earlier, [1] two quarters earlier.
    std::array<double, 4> sharePrice{};
    /// Share price at the end of each of the last five quarters, [5] newest.
    std::array<double, 6> shareHistory{};
    /// Shares this slot holds of each company 1..5.
    std::array<double, kCompanySlots + 1> sharesHeld{};
    /// Tonnes of each good 1..6 taken on board and not yet sold.
    std::array<double, kGoodCount + 1> goodsStock{};
    /// The quarter's statement: expenses 0 transport and port fees, 1 goods,
    /// 2 storage, 3 wages, 4 maintenance, 5 total; income 0 freight,
    /// 1 passengers, 2 total.
    std::array<Mio, 6> expenses{};
    std::array<Mio, 3> income{};
    /// Premium of the freight contract last offered, accepted or not.
    Mio freightPremium{};
    std::array<Ship, kShipSlots + 1> ships{};

    /// Cash plus the shares held at their current prices plus the goods in
    /// stock at the world prices, in DM.
    static double assetValue(const GameState& state, int p);
    /// Ships under construction behind the ships in service, each group in its order.
    static void sortFleet(GameState& state, int owner);
    /// Takes slot s out of the fleet: the slots behind move up, the freed
    /// last slot is marked as a sold ship's.
    static void removeShip(GameState& state, int owner, int s);
};

struct GameState {
    int playerCount = 0;  ///< human shipowners, in slots 1..playerCount
    /// Shipowners the program plays, in the slots behind the human ones.
    int computerCount = 0;
    /// The strength 1..kComputerStrengths of the computer shipowner in each slot, 0 for a slot
    /// a human plays or nobody does.
    std::array<int, kCompanySlots + 1> computerStrength{};
    int currentPlayer = 0;
    int quarter = 0;  ///< 1..4
    int year = 0;
    int level = 0;     ///< level of play 1..3
    int gameOver = 0;  ///< 100 once a share price has passed the top
    int winner = 0;
    /// Labels of the last four quarters, [4] the current one.
    std::array<std::string, 5> quarterLabels;
    /// Headings of the five-quarter share history, [5] newest; set by the start-up.
    std::array<std::string, 6> historyLabels;
    bool shipOrderedThisTurn = false;
    std::array<Player, kCompanySlots + 1> players;
    std::array<ShipType, kShipTypeCount + 1> shipTypes;
    std::array<Good, kGoodCount + 1> goods;
    std::array<Port, kFreightPort + 1> ports;
    int forecastPending = 0;  ///< -1 none pending, 0 announced
    int forecastGood = 0;
    int forecastDirection = 0;  ///< while pending 1 rise, 2 fall; then 0 came true, 1 the other way
    bool routesVisitedThisTurn = false;
    bool shipMarketClosedThisTurn = false;
    /// Names for the slots 2..5 no human takes.
    std::array<std::string, kCompanySlots + 1> defaultOwnerNames;
    std::array<std::string, kCompanySlots + 1> defaultCompanyNames;
    std::string goodsMarketEmptyRow;

    /// Fills a freshly constructed state for a new game. Draws six start
    /// prices (goods 1..6) and then fourteen price levels (ports 2..15), in
    /// that order. Leaves the fields it does not name alone, so the history
    /// labels the start-up has set survive.
    void initialise(RandomSource& random);

    /// Everyone who takes turns, humans first: slots 1..shipownerCount().
    /// The shipping companies behind them are passive.
    int shipownerCount() const { return playerCount + computerCount; }
    bool isComputer(int slot) const { return slot > playerCount && slot <= shipownerCount(); }

    /// The first quarter of the game, 1/88: no statements, no ageing, the founding notice.
    bool firstQuarterOfGame() const { return year == 1988 && quarter == 1; }

    /// "q/yy": the quarter digit, a slash and the last two digits of the year.
    static std::string formatQuarterLabel(int quarter, int year);
};

}  // namespace sevantik
