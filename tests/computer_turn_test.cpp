// SPDX-License-Identifier: GPL-3.0-or-later
// A computer shipowner's turn on the screen: its ships delivered without a
// notice, its choices made, and one summary of them that waits for the humans.
#include <gtest/gtest.h>

#include <cctype>
#include <utility>

#include "app/screens.h"
#include "game_fixture.h"
#include "language_scope.h"
#include "rules/ship_prices.h"
#include "screen/number_text.h"

namespace sevantik {
namespace {

using testing::GameFixture;
using Kind = TurnEvent::Kind;

/// A turn that changes nothing and reports what the test tells it to.
class ToldPolicy final : public TurnPolicy {
public:
    explicit ToldPolicy(TurnLog told) : told_(std::move(told)) {}
    void playTurn(GameState&, int, RandomSource&, TurnLog& log) override {
        log.events.insert(log.events.end(), told_.events.begin(), told_.events.end());
        log.offeredSlot = told_.offeredSlot;
        log.character = told_.character;
    }
    bool raises(const GameState&, int, const Bidding&) override { return false; }

private:
    TurnLog told_;
};

Ship ship(const std::string& descriptor, int age) { return {descriptor, {0, kHomePort, kHomePort, kHomePort}, age}; }

/// Dr.Watson, the computer shipowner of slot 2 beside one human, in 2/88
/// with the start ship and a Kombi-Schiff about to be delivered.
struct Turn {
    Turn(DisplayMode mode, TurnLog told, int ships = 2) : f(1, mode) {
        GameState& s = f.game.state;
        s.computerCount = 1;
        s.computerStrength[2] = 2;
        s.currentPlayer = 2;
        s.quarter = 2;
        s.quarterLabels[4] = "2/88";
        Player& watson = s.players[2];
        watson.shipCount = ships;
        for (int n = 2; n <= ships; ++n) watson.ships[static_cast<std::size_t>(n)] = ship(" 7300 4", 12);
        watson.ships[2].ageMonths = -3;
        f.game.computers[2] = std::make_unique<ToldPolicy>(std::move(told));
    }
    /// The summary as it waits; its confirmation is the script's last event.
    std::vector<std::string> summary(bool click) {
        std::vector<std::string> rows;
        f.t.machine.setIdleHook([&] {
            if (rows.empty()) rows = screenRows(f.t.machine.pixels());
        });
        if (click) {
            f.t.machine.addClick(100, 100);
        } else {
            f.keys({"Enter"});
        }
        Transfer next = runScreen(f.game, {ScreenId::ComputerTurn});
        if (next.to == ScreenId::ShipAuction) {
            // The auction screen's own tests bid; here it ends as told.
            f.game.computerTurn.buyer = 1;
            f.game.computerTurn.bidMio = 20;
            next = {ScreenId::ComputerSummary};
        }
        EXPECT_EQ(next.to, ScreenId::ComputerSummary);
        EXPECT_EQ(runScreen(f.game, next).to, ScreenId::NextPlayer);
        EXPECT_TRUE(f.t.machine.scriptDone());
        return rows;
    }
    GameFixture f;
};

TurnEvent legs(int slot, std::array<int, kLegs + 1> ports) {
    return {.kind = Kind::Legs, .slot = slot, .ports = ports};
}

std::string row(const std::vector<std::string>& rows, int r) {
    return rows.at(static_cast<std::size_t>(r - 1)).substr(2, 35);
}

/// A freight contract and trades of goods and shares, summed up per kind.
const std::vector<TurnEvent> kTrades = {
    {.kind = Kind::FreightTaken, .slot = 1, .months = 2, .dm = 1.2e6},
    {.kind = Kind::GoodsSold, .good = 4, .tonnes = 8000, .dm = 17216000},
    {.kind = Kind::GoodsSold, .good = 1, .tonnes = 500, .dm = 87000},
    {.kind = Kind::SharesBought, .company = 2, .count = 1000, .dm = 50000},
    {.kind = Kind::SharesBought, .company = 3, .count = 500, .dm = 25000},
    {.kind = Kind::SharesSold, .company = 1, .count = 2000, .dm = 2.1e6},
};

TEST(ComputerTurn, TheSummarySaysWhatTheTurnDid) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        SCOPED_TRACE(mode == DisplayMode::Ega ? "EGA" : "CGA");
        TurnLog told;
        told.events = {
            {.kind = Kind::Ordered, .type = 2, .cabins = 0, .months = 8, .tonnes = 5000, .dm = 10.5e6},
            legs(1, {0, 2, 6, 1}),
            legs(2, {0, 13, 13, 1}),
        };
        told.events.insert(told.events.end(), kTrades.begin(), kTrades.end());
        told.character = 1;
        Turn turn(mode, told);
        const double rest = deliveryCostDm(27, 300, 7000);
        const auto rows = turn.summary(mode == DisplayMode::Cga);
        const std::string restText = numberText(static_cast<float>(formatMio2(rest))).substr(1);
        const std::pair<int, std::string> lines[] = {
            {3, "Computer-Reeder Dr.Watson"},
            {4, "Worldline    Spielst\x84rke 2"},
            {5, "Art: Aktienspekulant"},
            {6, "Aktienkurs: 50 (0)"},
            // Its cash went to the delivery, at the turn's start.
            {7, "Kasse: " + numberText(static_cast<float>(formatMio2(1e6 - rest))) + " Mio (-" + restText + " Mio)"},
            {8, "Vom Stapel: Kombi-Schiff"},
            {9, "  Restkosten " + restText + " Mio"},
            {10, "Bestellt: Frachtschiff"},
            {11, "  10.5 Mio, 8 Monate Bauzeit"},
            {12, "Route  1.Monat  2.Monat  3.Monat"},
            {13, "1 GF   New York Rio      Hamburg"},
            {14, "2 Ks   Perth    Perth    Hamburg"},
            {15, "Frachtvertrag: 2 Monate, 1.2 Mio"},
            {16, "Waren verkauft: 2 Sorten"},
            {17, "  8500 t f\x81r 17.3 Mio"},
            {18, "Aktien gekauft: 2 Firmen"},
            {19,
             "  1500 St\x81"
             "ck f\x81r .07 Mio"},
            {20, "Aktien verkauft: Firma1"},
            {21,
             "  2000 St\x81"
             "ck f\x81r 2.1 Mio"},
        };
        for (const auto& [r, text] : lines) EXPECT_EQ(row(rows, r), padOrCut(text, 35)) << r;
        // The delivery was charged as a notice would have.
        EXPECT_EQ(turn.f.game.state.players[2].cash, 1e6 - rest);
        EXPECT_EQ(turn.f.game.state.players[2].ships[2].ageMonths, 0);
    }
}

TEST(ComputerTurn, ACrowdedTurnStaysInsideTheFrame) {
    TurnLog told;
    told.events = {
        {.kind = Kind::Ordered, .type = 6, .cabins = 800, .months = 24, .dm = 98.7e6},
        {.kind = Kind::FreightDeclined},
        {.kind = Kind::GoodsSold, .good = 2, .tonnes = 123456, .dm = 123.45e6},
        {.kind = Kind::SharesBought, .company = 1, .count = 1000000, .dm = 999e6},
        {.kind = Kind::SharesSold, .company = 5, .count = 999999, .dm = 1e6},
    };
    for (int n = 1; n <= kShipSlots; ++n) told.events.push_back(legs(n, {0, 2, 2, 2}));
    told.offeredSlot = 3;
    Turn turn(DisplayMode::Ega, told, kShipSlots);
    const auto rows = turn.summary(false);
    // The share price and the cash come first; the routes give way to the trades.
    EXPECT_EQ(row(rows, 6), padOrCut("Aktienkurs: 50 (0)", 35));
    EXPECT_EQ(row(rows, 12), padOrCut("Frachtangebot abgelehnt", 35));
    EXPECT_EQ(row(rows, 13), padOrCut("Waren verkauft: Kaffee", 35));
    EXPECT_EQ(row(rows, 19), padOrCut("Angeboten: Kombi-Schiff", 35));
    EXPECT_EQ(row(rows, 20), padOrCut("  verkauft an Reeder1: 20 Mio", 35));
    // The last row says how to go on, whatever the turn did.
    EXPECT_EQ(row(rows, 22), " Weiter mit einem Klick oder Enter ");
    // Nothing is written on the frame or beside it.
    for (int r = 1; r <= 25; ++r) {
        const std::string& line = rows[static_cast<std::size_t>(r - 1)];
        for (int c : {1, 2, 38, 39, 40})
            EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(line[c - 1]))) << r << "," << c;
        if (r < 3 || r == 5 || r > 22) {
            EXPECT_EQ(line.find_first_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << r;
        }
    }
}

TEST(ComputerTurn, AQuietTurnSaysSo) {
    Turn turn(DisplayMode::Cga, {}, 1);
    const auto rows = turn.summary(true);
    EXPECT_EQ(row(rows, 6), padOrCut("Aktienkurs: 50 (0)", 35));
    EXPECT_EQ(row(rows, 7), padOrCut("Kasse: 1 Mio (0 Mio)", 35));
    EXPECT_EQ(row(rows, 8), padOrCut("Keine Gesch\x84"
                                     "fte in diesem Zug.",
                                     35));
    EXPECT_EQ(row(rows, 9), std::string(35, ' '));
    EXPECT_EQ(row(rows, 22), " Weiter mit einem Klick oder Enter ");
}

TEST(ComputerTurn, OneMonthAndOneShipMoreInTheSingular) {
    TurnLog told;
    for (int n = 1; n <= 6; ++n) told.events.push_back(legs(n, {0, 13, 13, 1}));
    told.events.push_back({.kind = Kind::FreightTaken, .slot = 1, .months = 1, .dm = 0.4e6});
    Turn turn(DisplayMode::Ega, told, 6);
    const auto rows = turn.summary(false);
    EXPECT_EQ(row(rows, 16), padOrCut("  und 1 weiteres Schiff", 35));
    EXPECT_EQ(row(rows, 17), padOrCut("Frachtvertrag: 1 Monat, .4 Mio", 35));
}

TEST(ComputerTurn, TheSummaryInEnglish) {
    testing::LanguageScope english("en");
    // The names from the tables as the catalog has them, whatever it says.
    const auto type = [](int t) { return translate(shipTypeTable()[static_cast<std::size_t>(t)].name); };
    const auto leg = [](int slot, const char* abbreviation, std::initializer_list<int> ports) {
        std::string row = padOrCut(std::to_string(slot) + " " + translate(abbreviation), 7);
        for (const int p : ports) row += padOrCut(translate(portTable()[static_cast<std::size_t>(p)].name), 9);
        return row;
    };
    {
        TurnLog told;
        told.events = {
            {.kind = Kind::Ordered, .type = 2, .cabins = 0, .months = 8, .tonnes = 5000, .dm = 10.5e6},
            legs(1, {0, 2, 6, 1}),
        };
        told.events.insert(told.events.end(), kTrades.begin(), kTrades.end());
        Turn turn(DisplayMode::Ega, told);
        const double rest = deliveryCostDm(27, 300, 7000);
        const auto rows = turn.summary(false);
        const std::pair<int, std::string> lines[] = {
            {3, "Computer shipowner " + translate("Dr.Watson")},
            {4, padOrCut(translate("Worldline   "), 13) + "Playing strength 2"},
            {6, "Share price: 50 (0)"},
            {7, "Cash: -35 Mio (-36 Mio)"},
            {8, "Launched: " + type(4)},
            {9, "  Remaining cost " + numberText(static_cast<float>(formatMio2(rest))).substr(1) + " Mio"},
            {10, "Ordered: " + type(2)},
            {11, "  10.5 Mio, ready in 8 months"},
            {12, "Ship   Month 1  Month 2  Month 3"},
            {13, leg(1, "GF", {2, 6, 1})},
            {14, "Contract: 2 months, 1.2 Mio"},
            {15, "Goods sold: 2 kinds"},
            {16, "  8500 t for 17.3 Mio"},
            {17, "Shares bought: 2 companies"},
            {18, "  1500 shares for 0.07 Mio"},  // English writes the zero before the point
            {19, "Shares sold: Firma1"},
            {20, "  2000 shares for 2.1 Mio"},
        };
        for (const auto& [r, text] : lines) EXPECT_EQ(row(rows, r), padOrCut(text, 35)) << r;
    }
    {
        // One of each where English counts one otherwise; a company's name
        // stays as the game has it even where it reads as a text of the catalog.
        TurnLog told;
        for (int n = 1; n <= 6; ++n) told.events.push_back(legs(n, {0, 13, 13, 1}));
        told.events.push_back({.kind = Kind::FreightTaken, .slot = 1, .months = 1, .dm = 0.4e6});
        told.events.push_back({.kind = Kind::SharesBought, .company = 3, .count = 1, .dm = 60000});
        told.events.push_back({.kind = Kind::SharesSold, .company = 1, .count = 3, .dm = 150000});
        told.offeredSlot = 3;
        Turn turn(DisplayMode::Cga, told, 6);
        turn.f.game.state.players[1].companyName = "Spieler";
        turn.f.game.state.players[3].companyName = "Spieler";
        const auto rows = turn.summary(true);
        const std::pair<int, std::string> lines[] = {
            {10, "Ship   Month 1  Month 2  Month 3"}, {11, leg(1, "GF", {13, 13, 1})},
            {13, leg(3, "Ks", {13, 13, 1})},         {14, "  and 3 more ships"},
            {15, "Contract: 1 month, 0.4 Mio"},       {16, "Shares bought: Spieler"},
            {17, "  1 share for 0.06 Mio"},           {18, "Shares sold: Spieler"},
            {19, "  3 shares for 0.15 Mio"},          {20, "For auction: " + type(4)},
            {21, "  sold to Reeder1: 20 Mio"},       {22, "   Press Enter or click to go on"},
        };
        for (const auto& [r, text] : lines) EXPECT_EQ(row(rows, r), padOrCut(text, 35)) << r;
    }
}

// The hourglass ends the human's turn with one quick click, its press and
// release taken in by one wait: the computer's summary after it waits for a
// click of its own and is not passed over.
TEST(ComputerTurn, TheSummaryWaitsAfterAQuickClickOnTheHourglass) {
    GameFixture f(1);
    f.game.seatComputers(1, 1);
    f.t.machine.addClick(260, 140);
    std::vector<std::string> shown;  // at the first wait after the click
    f.t.machine.setIdleHook([&] {
        if (f.t.machine.scriptDone() && shown.empty()) shown = screenRows(f.t.machine.pixels());
    });
    Transfer next{ScreenId::MainScreen};
    EXPECT_THROW(
        for (;;) next = runScreen(f.game, next), ScriptFinished);
    EXPECT_EQ(next.to, ScreenId::ComputerSummary);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(row(shown, 3), padOrCut("Computer-Reeder Dr.Watson", 35));
}

}  // namespace
}  // namespace sevantik
