// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "language_scope.h"
#include "rules/game_state.h"
#include "rules/money.h"
#include "rules/random.h"
#include "rules/rule_tables.h"
#include "rules/state_json.h"
#include "texts/catalog.h"

namespace sevantik {
namespace {

// Checks the rules without a screen: the start values of a new game, the fixed tables, and the
// helpers for ships, dates, money and JSON. Chance comes from a scripted list, so the expected
// figures are exact: draws() builds the twenty numbers, and startedGame() feeds them to initialise
// and checks that they are used up. Goods, ports, players and ships are numbered from 1, with
// entry 0 as a placeholder, so many loops start at 1. One test also switches the language set
// while it runs.
constexpr int kDrawsAtStart = 6 + 14;  // goods prices, then ports 2..15
// The last double below 1, which is 1 - 2^-53. Doubles between 1 and 2 lie 2^-52 apart, so 1 +
// 0.75 r cannot hold the difference from 1.75.
const double kLargestDraw = std::nextafter(1.0, 0.0);

/// Twenty draws of `r`, with single draws (1-based) replaced.
std::vector<double> draws(double r, std::vector<std::pair<int, double>> overrides = {}) {
    // The length is fixed here; an override replaces a draw and never adds one.
    std::vector<double> out(kDrawsAtStart, r);
    for (auto [n, value] : overrides) {
        // Draw 7, the first port's, lands in out[6]. The number is not checked, so it has to lie
        // in 1..20.
        out[n - 1] = value;
    }
    return out;
}

// Takes the script by value and moves it into the generator. The check is an EXPECT because
// gtest's ASSERT macros need a function that returns void.
GameState startedGame(std::vector<double> script) {
    GameState state;
    ScriptedRandom random(std::move(script));
    state.initialise(random);
    EXPECT_EQ(random.remaining(), 0u) << "initialise must take exactly twenty draws";
    return state;
}

// --- initialise -----------------------------------------------------------

TEST(GameStateInitialise, StartPricesAndLevelsAtTheBoundsOfTheDraws) {
    struct Case {
        double r;
        std::array<int, 7> price;  // by good
        std::array<int, 7> level;  // of every port selling that good
    };
    // Prices run from the base at r = 0 to just under 1.75 times it, cut to whole numbers. Good 2
    // shows the strict bound: 620 * 1.75 is exactly 1085, yet 1084 is expected. The levels fit T =
    // 18000 / price, whole and at most 70, taken off 100 by two thirds at r = 0 and by almost all
    // of it near r = 1. For good 1 that is 100 - 46 = 54 at price 174, and T = 59 gives 100 - 58 =
    // 42 at price 304.
    const Case cases[] = {
        {0.0, {0, 174, 620, 417, 2152, 809, 278}, {0, 54, 81, 72, 95, 86, 58}},
        {0.999999, {0, 304, 1084, 729, 3765, 1415, 486}, {0, 42, 85, 77, 97, 89, 64}},
        // 1 + 0.75 r rounds to 1.75 here; the prices must still stay below 1.75 x base.
        {kLargestDraw, {0, 304, 1084, 729, 3765, 1415, 486}, {0, 42, 85, 77, 97, 89, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        const GameState state = startedGame(draws(c.r));
        for (int g = 1; g <= kGoodCount; ++g) {
            EXPECT_EQ(state.goods[g].worldPrice(), c.price[g]) << "good " << g;
            // A new game has no past prices; only the newest entry, index 4, holds the world
            // price.
            EXPECT_EQ(state.goods[g].priceHistory[1], 0);
            EXPECT_EQ(state.goods[g].priceHistory[3], 0);
        }
        // All draws are equal here, so ports that sell the same good must have the same level, and
        // the table can be indexed by good.
        for (int i = 2; i <= 15; ++i) {
            EXPECT_EQ(state.ports[i].priceLevel[2], c.level[state.ports[i].producedGood]) << "port " << i;
            EXPECT_EQ(state.ports[i].priceLevel[1], 0);
        }
        // The placeholder, Hamburg and the freight entry produce no good, so they take no draw and
        // their level stays 0.
        for (int i : {0, 1, 16}) {
            EXPECT_EQ(state.ports[i].priceLevel[2], 0) << "port " << i;
        }
    }
}

TEST(GameStateInitialise, DrawsComeGoodsFirstThenPortsInOrder) {
    // Port 2 New York sells good 1 (Weizen, draw 1) and takes draw 7;
    // port 3 Houston sells good 4 (Erdoel, draw 4) and takes draw 8;
    // port 15 Peking sells good 6 (Reis, draw 6) and takes the last draw.
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> overrides;
        int port;
        int level;
    };
    // With every other draw at 0, wheat costs 174 and T is capped at 70. Raising draw 7 alone
    // takes 69 instead of 46 off 100 and leaves 31 for New York. Raising draw 1 alone lifts wheat
    // to 304, so T = 59, and two thirds of it, 39, leave 61. A swapped order of draws would change
    // these figures.
    const Case cases[] = {
        {"New York lowest: cheapest wheat, highest draw", {{7, 0.999999}}, 2, 31},
        {"New York highest: dearest wheat, lowest draw", {{1, 0.999999}}, 2, 61},
        {"Houston lowest", {{8, 0.999999}}, 3, 93},
        {"Houston highest", {{4, 0.999999}}, 3, 98},
        {"Peking takes the twentieth draw", {{20, 0.999999}}, 15, 37},
        {"Kapstadt shares New York's wheat but not its draw", {{7, 0.999999}}, 8, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from draws of 0 keeps the effect of the one replaced draw apart from all
        // others.
        const GameState state = startedGame(draws(0.0, c.overrides));
        EXPECT_EQ(state.ports[c.port].priceLevel[2], c.level);
    }
}

TEST(GameStateInitialise, CompaniesCalendarAndNames) {
    GameState state;
    state.historyLabels = {"", "1/87", "2/87", "3/87", "4/87", "1/88"};  // set by the start-up
    ScriptedRandom random(draws(0.5));
    state.initialise(random);

    EXPECT_EQ(state.year, 1988);
    EXPECT_EQ(state.quarter, 1);
    EXPECT_EQ(state.forecastPending, -1);
    EXPECT_EQ(state.forecastGood, 0);
    EXPECT_EQ(state.quarterLabels, (std::array<std::string, 5>{"", "2/87", "3/87", "4/87", "1/88"}));
    // Filled in before the call, so this shows that initialise leaves the newest label standing.
    EXPECT_EQ(state.historyLabels[5], "1/88");

    // Slots 0 and 1 have no default name; slots 2 to 5 do. Company names are padded with blanks to
    // twelve characters.
    EXPECT_EQ(state.defaultOwnerNames,
              (std::array<std::string, 6>{"", "", "Dr.Watson", "Dr.Jekyll", "Mr.Hyde", "Der Boss"}));
    EXPECT_EQ(state.defaultCompanyNames,
              (std::array<std::string, 6>{"", "", "Worldline   ", "White Star  ", "Transocean  ", "Stahlbau AG "}));
    EXPECT_EQ(state.goodsMarketEmptyRow, " --    --    --    --      --");

    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const Player& player = state.players[p];
        EXPECT_EQ(player.cash, 1000000.0);
        EXPECT_EQ(player.shipCount, 1);
        // Index 3 is the current price, the one the whole-game test reads for the winner.
        EXPECT_EQ(player.sharePrice, (std::array<double, 4>{0, 0, 0, 50}));
        EXPECT_EQ(player.shareHistory, (std::array<double, 6>{0, 50, 50, 50, 50, 50}));
        for (int c = 1; c <= kCompanySlots; ++c) {
            // Each company starts with 100,000 of its own shares and none of another's.
            EXPECT_EQ(player.sharesHeld[c], c == p ? 100000.0 : 0.0);
        }
        EXPECT_EQ(player.ships[1].descriptor, "080003");
        // Entry 0 is unused; the three legs all name port 1, Hamburg.
        EXPECT_EQ(player.ships[1].route, (std::array<int, 4>{0, 1, 1, 1}));
        EXPECT_EQ(player.ships[1].ageMonths, 0);
        // An empty descriptor marks a free ship slot.
        EXPECT_EQ(player.ships[2].descriptor, "");
        EXPECT_EQ(player.expenses[5], Mio{});
    }
    // The shipyard has a share price like the others but starts with neither cash nor a ship, so
    // it stays out of the loop above.
    const Player& shipyard = state.players[kShipyardSlot];
    EXPECT_EQ(shipyard.sharePrice[3], 180.0);
    EXPECT_EQ(shipyard.cash, 0.0);
    EXPECT_EQ(shipyard.shipCount, 0);
}

TEST(GameStateInitialise, StartShipIsALargeFreighterWithinItsRange) {
    const GameState state = startedGame(draws(0.0));
    const ShipParticulars ship = Ship::parseDescriptor(state.players[1].ships[1].descriptor);
    EXPECT_EQ(ship, (ShipParticulars{8000, 0, 3}));
    const ShipType& type = state.shipTypes[ship.type];
    // The sharp s is a single byte in the state. It is written in octal because a hex escape would
    // go on to swallow the following e as another digit.
    EXPECT_EQ(type.name, "Gro\341es Frachtschiff");
    EXPECT_GE(ship.cargo, type.minCargo);
    EXPECT_LE(ship.cargo, type.maxCargo);
}

// --- rule tables ----------------------------------------------------------

TEST(RuleTables, ShipTypes) {
    // After name and abbreviation come the cargo range, the cabin range and the base price. A
    // range of 0 to 0 means that the type carries none of that kind.
    const ShipType expected[] = {
        {"", "--", 0, 0, 0, 0, 0},
        {"Frachtdampfer", "Fd", 1000, 3000, 0, 0, 9},
        {"Frachtschiff", "Fs", 4000, 6000, 0, 0, 10},
        {"Gro\341es Frachtschiff", "GF", 7000, 9000, 0, 0, 14},
        {"Kombi-Schiff", "Ks", 6000, 8000, 200, 400, 27},
        {"Tankschiff", "Ta", 4000, 9000, 0, 0, 32},
        {"Passagierschiff", "Pa", 0, 0, 300, 800, 51},
    };
    const GameState state = startedGame(draws(0.0));
    // Starts at 0 so that the placeholder row is checked too.
    for (int t = 0; t <= kShipTypeCount; ++t) {
        SCOPED_TRACE(t);
        const ShipType& got = state.shipTypes[t];
        EXPECT_EQ(got.name, expected[t].name);
        EXPECT_EQ(got.abbreviation, expected[t].abbreviation);
        EXPECT_EQ(got.minCargo, expected[t].minCargo);
        EXPECT_EQ(got.maxCargo, expected[t].maxCargo);
        EXPECT_EQ(got.minCabins, expected[t].minCabins);
        EXPECT_EQ(got.maxCabins, expected[t].maxCabins);
        EXPECT_EQ(got.basePrice, expected[t].basePrice);
    }
}

TEST(RuleTables, GoodsAndPorts) {
    const GameState state = startedGame(draws(0.0));
    const char* goods[] = {"------", "Weizen", "Kaffee", "Kakao", "Erd\x94l", "Tee", "Reis"};
    for (int g = 0; g <= kGoodCount; ++g) {
        EXPECT_EQ(state.goods[g].name, goods[g]);
    }

    struct Row {
        const char* name;
        int good;
        int rateCode;
    };
    const Row ports[] = {
        {"----    ", 0, 1},    {"Hamburg ", 0, 1},    {"New York", 1, 3206}, {"Houston ", 4, 4504},
        {"Honduras", 2, 5301}, {"Caracas ", 4, 4803}, {"Rio     ", 2, 5704}, {"Accra   ", 3, 5601},
        {"Kapstadt", 1, 6003}, {"Mombasa ", 5, 6202}, {"Bahrein ", 4, 6701}, {"Bombay  ", 5, 6603},
        {"Kalkutta", 5, 7103}, {"Perth   ", 1, 7803}, {"Hongkong", 6, 7604}, {"Peking  ", 6, 8203},
        {"Fracht  ", 0, 6003},
    };
    for (int i = 0; i <= kFreightPort; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(state.ports[i].name, ports[i].name);
        // Names are padded to eight characters, and the comparison above includes the blanks.
        EXPECT_EQ(state.ports[i].name.size(), 8u);
        EXPECT_EQ(state.ports[i].producedGood, ports[i].good);
        EXPECT_EQ(state.ports[i].rateCode, ports[i].rateCode);
    }
}

// The names are data in German: a game in any language keeps them so, and
// the screens show them translated, in the fields they were made for.
TEST(RuleTables, NamesStayGermanInTheStateAndKeepTheirFieldsInEveryLanguage) {
    // Made before the loop changes the language, as the reference for every pass.
    const GameState german = startedGame(draws(0.0));
    for (const std::string& code : languages()) {
        SCOPED_TRACE(code);
        // Has to come before startedGame(), because initialise sets the shipyard's default names
        // in the language of that moment.
        testing::LanguageScope scope(code);
        const GameState state = startedGame(draws(0.0));
        for (int t = 1; t <= kShipTypeCount; ++t) {
            EXPECT_EQ(state.shipTypes[t].name, german.shipTypes[t].name);
            EXPECT_EQ(state.shipTypes[t].abbreviation, german.shipTypes[t].abbreviation);
            // The ship market cuts a name at 16, even the German "Großes Frachtschiff".
            if (code != kGerman) {
                EXPECT_LE(translate(state.shipTypes[t].name).size(), 16u) << t;
            }
            // Exactly two, neither shorter nor longer, in German as well.
            EXPECT_EQ(translate(state.shipTypes[t].abbreviation).size(), 2u) << t;
        }
        for (int g = 1; g <= kGoodCount; ++g) {
            EXPECT_EQ(state.goods[g].name, german.goods[g].name);
            EXPECT_LE(translate(state.goods[g].name).size(), 6u) << g;
        }
        for (int i = 1; i <= kFreightPort; ++i) {
            EXPECT_EQ(state.ports[i].name, german.ports[i].name);
            // Exactly eight: a shorter name would leave the end of the one it replaces.
            EXPECT_EQ(translate(state.ports[i].name).size(), 8u) << i;
        }
        // The shipyard's names are the language's own, as a new game sets them.
        EXPECT_EQ(state.defaultCompanyNames[kShipyardSlot].size(), 12u);
        // Eight and twelve are also the lengths at which the game bot stops pressing Enter after
        // an owner's or a company's name.
        EXPECT_LE(state.defaultOwnerNames[kShipyardSlot].size(), 8u);
        if (code == "en") {
            EXPECT_EQ(state.defaultOwnerNames[kShipyardSlot], "The Boss");
            EXPECT_EQ(state.defaultCompanyNames[kShipyardSlot], "Steelworks  ");
            EXPECT_EQ(translate(state.ports[8].name), "Capetown");
        }
    }
}

TEST(RuleTables, RateCodeSplitsIntoDistanceAndClass) {
    struct Case {
        int code, distance, portClass;
    };
    // 3206 gives distance 3200 and class 6. Hamburg's code 1 is the lower edge: distance 0, class
    // 1.
    for (const Case& c :
         {Case{3206, 3200, 6}, Case{1, 0, 1}, Case{8203, 8200, 3}, Case{5301, 5300, 1}, Case{6003, 6000, 3}}) {
        EXPECT_EQ(routeDistance(c.code), c.distance) << c.code;
        EXPECT_EQ(portClass(c.code), c.portClass) << c.code;
    }
}

TEST(RuleTables, PortPriceLevelSurvivesPricesBelowOne) {
    struct Case {
        int base, worldPrice;
        double r;
        int level;
    };
    // T is 18000 / worldPrice cut to a whole number, so 17999 gives 1 and 18001 gives 0. A price
    // of 0 or less would divide by zero or turn T negative, so it counts as 1. The capped T = 70
    // then takes 46 off 96 at r = 0, leaving 50, and 69 near r = 1, leaving 27.
    const Case cases[] = {
        {96, 0, 0.0, 50},           // treated as 1: T capped at 70
        {96, -40, 0.999999, 27},    // the cheapest level a quarter can set
        {96, 17999, 0.0, 96},       // T = 1
        {96, 18001, 0.999999, 96},  // T = 0
        {96, 1500, 0.5, 86},        // T = 12: 96 - 2 - 8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(portPriceLevel(c.base, c.worldPrice, c.r), c.level) << c.worldPrice << " at r = " << c.r;
    }
}

// --- ships and calendar ---------------------------------------------------

TEST(Ship, ParseDescriptor) {
    struct Case {
        const char* descriptor;
        ShipParticulars expected;
    };
    // The cases fit fields by position: two characters for the cargo in thousands, two for the
    // cabins in tens, and the type read from the end. " 7350 4" gives 7 -> 7000, 35 -> 350 and 4.
    // In "4" the first and the last field meet on the same character, so it is both 4000 cargo and
    // type 4.
    const Case cases[] = {
        {"080003", {8000, 0, 3}},   // the start ship
        {" 8 00 3", {8000, 0, 3}},  // the shipyard's form of the same ship
        {" 7 00 3", {7000, 0, 3}}, {" 7350 4", {7000, 350, 4}},
        {" 0800 6", {0, 800, 6}},  {"", {0, 0, 0}},          // an empty slot
        {"       ", {0, 0, 0}},    {"ab35cd", {0, 350, 0}},  // junk reads as 0
        {" 7x0 5", {7000, 0, 5}},                            // digits up to the first other character
        {"4", {4000, 0, 4}},                                 // shorter than any field
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ship::parseDescriptor(c.descriptor), c.expected) << '"' << c.descriptor << '"';
    }
}

TEST(GameState, LegPortIsZeroWhileTheShipIsBuilt) {
    GameState state;
    Ship& ship = state.players[2].ships[3];
    // Three different ports, so that a leg read one place off would show.
    ship.route = {0, 4, 16, 1};
    // Age 0 already counts as finished; only a negative age means that the ship is still being
    // built.
    for (int age : {0, 7}) {
        ship.ageMonths = age;
        EXPECT_EQ(Ship::legPort(state, 2, 3, 1), 4);
        EXPECT_EQ(Ship::legPort(state, 2, 3, 2), 16);
    }
    for (int age : {-1, -13, -500}) {
        ship.ageMonths = age;
        EXPECT_EQ(Ship::legPort(state, 2, 3, 2), 0) << age;
    }
}

TEST(GameState, FormatQuarterLabel) {
    struct Case {
        int quarter, year;
        const char* label;
    };
    // The year keeps two digits with a leading zero, so 2003 becomes 03 and 2000 becomes 00.
    for (const Case& c : {Case{1, 1988, "1/88"}, Case{2, 2003, "2/03"}, Case{3, 1990, "3/90"}, Case{4, 2000, "4/00"},
                          Case{1, 1989, "1/89"}}) {
        EXPECT_EQ(GameState::formatQuarterLabel(c.quarter, c.year), c.label);
    }
}

// --- money ----------------------------------------------------------------

TEST(Money, FormatMio) {
    struct Case {
        double cash, mio2, mio1;
    };
    // Both figures are floored, towards minus infinity, not cut towards zero. -500001 is -50.0001
    // units of 10,000, floored to -51 and shown as -0.51; in units of 100,000 it becomes -6 and
    // shows as -0.6. Even a debt of 1 DM shows as -0.01.
    const Case cases[] = {
        {1000000, 1.00, 1.0}, {999999, 0.99, 0.9},     {0, 0.0, 0.0},
        {-1, -0.01, -0.1},    {-500001, -0.51, -0.6},  {24500000, 24.5, 24.5},
        {480000, 0.48, 0.4},  {-3030000, -3.03, -3.1}, {123456789, 123.45, 123.4},
    };
    for (const Case& c : cases) {
        // Exact: the floored figure divided by 100 is the nearest double to the literal.
        EXPECT_EQ(formatMio2(c.cash), c.mio2) << c.cash;
        EXPECT_EQ(formatMio1(c.cash), c.mio1) << c.cash;
    }
}

TEST(Money, MioIsExactInDm) {
    // The start ship idling in Hamburg for a quarter: 0.52 Mio in total.
    const Mio quarterCost = Mio::fromDm(520000);
    // The amount is held as a whole number of hundredths, so sums and the way back to DM stay
    // exact: 52 * 10,000 = 520,000.
    EXPECT_EQ(quarterCost.hundredths, 52);
    EXPECT_EQ(quarterCost.value(), 0.52);
    EXPECT_EQ(1000000 - quarterCost.dm(), 480000.0);

    // A 4.03 Mio quarter leaves -3.03 on the status line, not -3.04.
    EXPECT_EQ(formatMio2(1000000 - Mio::fromHundredths(403).dm()), -3.03);

    // Lines are rounded down to 10,000 DM: two lines of 1,009,999 show as
    // 1.00 each while their total shows as 2.01.
    EXPECT_EQ(Mio::fromDm(1009999).hundredths, 100);
    // The sum is 2,019,998 DM, which holds 201 whole units of 10,000.
    EXPECT_EQ(Mio::fromDm(2 * 1009999).hundredths, 201);
    // Floored like the formatted figures; cutting towards zero would give 0.
    EXPECT_EQ(Mio::fromDm(-1).hundredths, -1);
}

// --- JSON -----------------------------------------------------------------

TEST(StateJson, TablesKeepTheGameIndices) {
    GameState state = startedGame(draws(0.0));
    state.historyLabels = {"", "1/87", "2/87", "3/87", "4/87", "1/88"};
    state.players[1].ships[1].route = {0, 2, 5, 16};
    state.players[1].expenses[5] = Mio::fromHundredths(52);
    state.players[1].freightPremium = Mio::fromHundredths(537);
    const nlohmann::json j = stateToJson(state);

    // Entry 0 stays in the array as null, so a player, ship or leg has the same index in the JSON
    // as in the game.
    EXPECT_EQ(j["players"].size(), 6u);
    EXPECT_TRUE(j["players"][0].is_null());
    const nlohmann::json& player = j["players"][1];
    EXPECT_EQ(player["ships"].size(), 9u);
    EXPECT_TRUE(player["ships"][0].is_null());
    EXPECT_EQ(player["ships"][1]["route"], nlohmann::json::parse("[null, 2, 5, 16]"));
    // Only the first player's route was changed; the second's start ship still has port 1 on its
    // last leg.
    EXPECT_EQ(j["players"][2]["ships"][1]["route"][3], 1);
    EXPECT_EQ(player["ships"][1]["descriptor"], "080003");
    EXPECT_EQ(player["ships"][1]["ageMonths"], 0);

    for (const char* table : {"sharePrice", "shareHistory", "sharesHeld", "goodsStock"}) {
        EXPECT_TRUE(player[table][0].is_null()) << table;
    }
    EXPECT_EQ(player["sharesHeld"][1], 100000);
    // Compared as text, because a JSON number held as a double would be written with a trailing
    // .0.
    EXPECT_EQ(player["cash"].dump(), "1000000");
    EXPECT_EQ(player["expenses"].size(), 6u);
    // Unlike the tables above, entry 0 of the expenses is a real number, not null.
    EXPECT_EQ(player["expenses"][0], 0);
    EXPECT_EQ(player["expenses"][5].get<double>(), 0.52);
    EXPECT_EQ(player["freightPremium"].get<double>(), 5.37);
    EXPECT_EQ(player["income"].size(), 3u);

    EXPECT_TRUE(j["quarterLabels"][0].is_null());
    EXPECT_EQ(j["quarterLabels"][4], "1/88");
    EXPECT_TRUE(j["historyLabels"][0].is_null());
    EXPECT_EQ(j["defaultOwnerNames"],
              nlohmann::json::parse(R"([null, null, "Dr.Watson", "Dr.Jekyll", "Mr.Hyde", "Der Boss"])"));
    EXPECT_TRUE(j["defaultCompanyNames"][1].is_null());

    // The placeholder rows of ship types and goods are written out as objects, while player 0 is
    // null.
    EXPECT_EQ(j["shipTypes"][0]["abbreviation"], "--");
    EXPECT_EQ(j["shipTypes"][3]["name"], "Gro\xC3\237es Frachtschiff");
    EXPECT_EQ(j["goods"][0]["name"], "------");
    // The state's single byte for the umlaut becomes two bytes of UTF-8, as JSON text requires.
    EXPECT_EQ(j["goods"][4]["name"], "Erd\xC3\xB6l");
    EXPECT_EQ(j["goods"][4]["worldPrice"], 2152);
    // The world price is the newest entry of the history, so both must show 2152.
    EXPECT_EQ(j["goods"][4]["priceHistory"], nlohmann::json::parse("[null, 0, 0, 0, 2152]"));
    EXPECT_EQ(j["ports"].size(), 17u);
    EXPECT_EQ(j["ports"][1]["name"], "Hamburg ");
    // 54 is the wheat level for draws of 0; index 1 is still 0 in a new game.
    EXPECT_EQ(j["ports"][2]["priceLevel"], nlohmann::json::parse("[null, 0, 54]"));
    EXPECT_EQ(j["forecastPending"], -1);
    EXPECT_EQ(j["shipOrderedThisTurn"], false);
}

TEST(StateJson, NamesWhoPlaysEachSlot) {
    GameState state = startedGame(draws(0.0));
    state.playerCount = 2;
    state.computerCount = 1;
    // With two humans the first computer sits in slot 3; its strength is stored by slot, not by a
    // count of computers.
    state.computerStrength[3] = 3;
    const nlohmann::json j = stateToJson(state);
    EXPECT_EQ(j["computerCount"], 1);
    // Humans come first, then the computers, and the slots left over are passive. Only a computer
    // has a strength other than 0 here.
    const std::pair<const char*, int> slots[] = {{"human", 0}, {"human", 0}, {"computer", 3}, {"passive", 0}, {"passive", 0}};
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(j["players"][slot]["kind"], slots[slot - 1].first) << slot;
        EXPECT_EQ(j["players"][slot]["strength"], slots[slot - 1].second) << slot;
    }
}

}  // namespace
}  // namespace sevantik
