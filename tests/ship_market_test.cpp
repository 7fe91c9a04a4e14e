// SPDX-License-Identifier: GPL-3.0-or-later
// The ship market: valuations, the list, the auction and the sale.
// One screen's cases over one fixture, hence its length.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/screens.h"
#include "busy_policy.h"
#include "fleet/ship_market.h"
#include "game/main_screen.h"
#include "game_fixture.h"
#include "language_scope.h"
#include "screen/screen_text.h"

namespace sevantik {
namespace {

using testing::GameFixture;

constexpr const char* kStartShip = "080003";
constexpr const char* kKombi = " 7300 4";  // as the shipyard writes it: 7000 t, 300 cabins
constexpr double kRich = 50e6;
constexpr double kMio = 1e6;

/// A text as the screen reads it back: the font draws some characters alike (\xe0 and \xe1).
std::string asShown(const std::string& text) {
    testing::TestConsole t;
    t.screen().writeText(text);
    return t.text(1, 1, text.size());
}

Ship ship(const std::string& descriptor, int age) { return {descriptor, {0, kHomePort, kHomePort, kHomePort}, age}; }

/// A turn of `seller` with the start ship in slot 1 and a Kombi-Schiff in
/// slot 2, the draws of the passive bidders given, and the icon and ship
/// images cut as the main screen cuts them.
struct Market {
    explicit Market(int players, int seller = 1, bool mouse = true, DisplayMode mode = DisplayMode::Ega,
                    std::vector<double> passiveDraws = {})
        : f(players, mode, mouse), draws(std::move(passiveDraws)), game(f.t.console, draws) {
        game.state = f.game.state;
        game.pictures = std::move(f.game.pictures);
        Screen& screen = f.t.screen();
        screen.putBlock(0, 0, game.blocks().mainPicture, PutMode::Overwrite);
        screen.grabBlock(166, 111, 220, 173, game.blocks().iconImage[7]);
        screen.putBlock(0, 0, game.blocks().shipyardPicture, PutMode::Overwrite);
        MainScreen::cutShipImages(game);
        screen.clear();
        game.state.currentPlayer = seller;
        Player& p = player(seller);
        p.shipCount = 2;
        p.ships[2] = ship(kKombi, 0);
    }

    Player& player(int q) { return game.state.players[static_cast<std::size_t>(q)]; }
    HeadlessMachine& machine() { return f.t.machine; }
    bool mouse() { return game.pointer().mousePresent(); }

    /// The player's way from "zum Hauptmenu" up to list line `line` of `lines`, and the choice.
    void choose(int line, int lines = 2) {
        const int steps = lines + 1 - line;
        if (mouse()) {
            for (int i = 1; i <= steps; ++i) machine().addMove(160, 100 - 10 * i);
            machine().addClick(160, 100 - 10 * steps);
        } else {
            for (int i = 0; i < steps; ++i) machine().addKey("8");
            machine().addKey(keyTextOfName("Enter"));
        }
    }
    /// Lets the countdown run out, then confirms the result.
    void waitOutAndConfirm() {
        machine().addWait(20000);
        machine().addKey(keyTextOfName("Enter"));
    }

    /// Keeps every different screen the game waited on.
    void record() {
        machine().setIdleHook([this] {
            auto rows = screenRows(machine().pixels());
            if (screens.empty() || screens.back() != rows) screens.push_back(std::move(rows));
        });
    }
    bool saw(int column, int row, const std::string& text) const {
        for (const auto& rows : screens) {
            if (rows[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1), text.size()) ==
                text)
                return true;
        }
        return false;
    }
    bool lowTone() const {
        for (const auto& tone : f.t.machine.tones()) {
            if (tone.hertz == 333) return true;
        }
        return false;
    }
    std::string text(int column, int row, std::size_t length) const { return f.t.text(column, row, length); }

    GameFixture f;
    ScriptedRandom draws;
    Game game;
    std::vector<std::vector<std::string>> screens;
};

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
        EXPECT_EQ(estimatedShipValue(state, 1, 1), c.estimate);
        EXPECT_EQ(auctionValue(state, 1, 1), c.value);
        EXPECT_EQ(openingBid(c.value), c.opening);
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

    ASSERT_TRUE(sellShip(state, 1, 2, 3, 25));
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
    EXPECT_FALSE(sellShip(state, 1, 1, 3, 25));
    EXPECT_EQ(state.players[1].shipCount, before.players[1].shipCount);
    EXPECT_EQ(state.players[1].cash, before.players[1].cash);
    EXPECT_EQ(state.players[3].cash, before.players[3].cash);
}

// --- the list ----------------------------------------------------------------

TEST(ShipMarketList, RefusedEntryLastsTheTurn) {
    for (int secondAge : {kSoldShipAge, -3}) {  // one ship; two with the second under construction
        SCOPED_TRACE(secondAge);
        Market m(1);
        Player& p = m.player(1);
        p.ships[2].ageMonths = secondAge;
        if (secondAge == kSoldShipAge) p.shipCount = 1;
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_TRUE(m.game.state.shipMarketClosedThisTurn);
        // The fleet changes; the market stays closed for this turn, silently.
        p.shipCount = 2;
        p.ships[2].ageMonths = 0;
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_EQ(m.machine().idleWaits(), 0u);
        EXPECT_NE(m.text(3, 3, 10), "Schiffstyp");
        // The next turn opens it; leaving by "zum Hauptmenu" does not close it.
        m.game.state.shipMarketClosedThisTurn = false;
        m.machine().addClick(160, 100);
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_EQ(m.text(3, 3, 10), "Schiffstyp");
        EXPECT_FALSE(m.game.state.shipMarketClosedThisTurn);
    }
}

TEST(ShipMarketList, ShipsInServiceWithTheirEstimates) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        SCOPED_TRACE(mode == DisplayMode::Ega ? "EGA" : "CGA");
        Market m(1, 1, false, mode);
        Player& p = m.player(1);
        p.shipCount = 3;
        p.ships[3] = ship("090003", -6);  // under construction: not offered
        m.f.snapshotAtFirstWait();
        m.game.input().state.mouseButtons = 1;  // left by the main screen's Enter: not a choice
        m.f.keys({"Enter"});
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_EQ(m.f.snapshotText(3, 3, 38), "Schiffstyp       Kab Tonnen Sch\x84tzwert");
        EXPECT_EQ(m.f.snapshotText(2, 5, 39), asShown(" Gro\xe1"
                                                      "es Frachtsch   0   8000     23 Mio"));
        EXPECT_EQ(m.f.snapshotText(2, 6, 39), " Kombi-Schiff     300   7000     40 Mio");
        EXPECT_EQ(m.f.snapshotText(2, 7, 14), "\xafzum Hauptmenu");
        EXPECT_EQ(m.f.snapshotText(2, 8, 14), std::string(14, ' '));
    }
}

TEST(ShipMarketList, MarkerFollowsTheMouseAndTheKeys) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "keys");
        Market m(4, 1, mouse);
        m.choose(2);  // the Kombi-Schiff
        m.waitOutAndConfirm();
        m.record();
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_TRUE(m.saw(2, 6,
                          "\xaf"
                          "Kombi"));
        EXPECT_TRUE(m.saw(20, 18, "Kombi-Schiff"));
        EXPECT_TRUE(m.saw(11, 10, " 25 Millionen DM"));
        EXPECT_TRUE(m.game.state.shipMarketClosedThisTurn);
    }
}

// --- the auction -------------------------------------------------------------

TEST(ShipMarketAuction, NobodyBidsAndTheOfferIsWithdrawn) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        SCOPED_TRACE(mode == DisplayMode::Ega ? "EGA" : "CGA");
        Market m(4, 1, true, mode);  // four shipowners: no passive bidders, no draws
        m.choose(1);
        m.waitOutAndConfirm();
        m.record();
        const std::uint64_t start = m.machine().milliseconds();
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_TRUE(m.saw(2, 2, "Spieler"));
        EXPECT_TRUE(m.saw(2, 3, "Reeder2"));
        EXPECT_TRUE(m.saw(22, 3, "Reeder4"));
        EXPECT_TRUE(m.saw(32, 3, "Der Boss"));
        EXPECT_TRUE(m.saw(3, 5, "Gebot"));
        EXPECT_TRUE(m.saw(11, 9, "Spieler Reeder1"));
        EXPECT_TRUE(m.saw(28, 9, " bietet"));
        EXPECT_TRUE(m.saw(11, 10, " 17 Millionen DM"));
        EXPECT_TRUE(m.saw(11, 11, "zum ersten ....."));
        EXPECT_TRUE(m.saw(11, 11, "zum zweiten ...."));
        EXPECT_TRUE(m.saw(3, 20, "Laderaum :  8000"));
        EXPECT_TRUE(m.saw(3, 21, "Kabinen  :  0"));
        EXPECT_EQ(m.text(11, 9, 15), "    Das Angebot");
        EXPECT_EQ(m.text(11, 10, 19),
                  "wird zur\x81"
                  "ckgezogen.");
        EXPECT_EQ(m.text(11, 14, 24), "Anbieter: Reeder Reeder1");
        EXPECT_EQ(m.player(1).shipCount, 2);
        EXPECT_EQ(m.player(1).ships[1].descriptor, kStartShip);
        EXPECT_EQ(m.player(1).cash, 1e6);
        EXPECT_TRUE(m.game.state.shipMarketClosedThisTurn);
        // Two stages of 49 polls, each of which idles.
        EXPECT_GE(m.machine().milliseconds() - start, 2u * 49 * 40);
        EXPECT_GE(m.machine().idleWaits(), 2u * 49);
        EXPECT_TRUE(m.machine().scriptDone());
    }
}

TEST(ShipMarketAuction, PassiveBiddersStopAtTheirLimit) {
    // One shipowner, so Dr.Watson, Dr.Jekyll and Mr.Hyde bid, each with a
    // chance in every poll. Every draw bids, but not beyond 1.2 x 23 = 27.6:
    // from 17 up to 28.
    const struct {
        bool watsonFull;
        int buyer;
        int box;
        std::size_t draws;  // per raise, then 98 polls of three draws
    } cases[] = {{false, 2, 1, 11 * 1 + 98 * 3}, {true, 3, 2, 11 * 2 + 98 * 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buyer);
        Market m(1, 1, true, DisplayMode::Ega, std::vector<double>(c.draws, 0.995));
        if (c.watsonFull) m.player(2).shipCount = kShipSlots;
        m.choose(1);
        m.waitOutAndConfirm();
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_EQ(m.draws.remaining(), 0u);
        EXPECT_EQ(m.text(11, 9, 19), "Den Zuschlag erh\x84lt");
        EXPECT_EQ(m.text(11, 10, 9), m.player(c.buyer).ownerName);
        EXPECT_EQ(m.text(10 * c.box - 8, 6, 6), "28 Mio");
        EXPECT_EQ(m.player(1).cash, 1e6 + 28 * kMio);
        EXPECT_EQ(m.player(c.buyer).cash, 1e6 - 28 * kMio);
        const Player& buyer = m.player(c.buyer);
        EXPECT_EQ(buyer.shipCount, 2);
        EXPECT_EQ(buyer.ships[2].descriptor, kStartShip);
        EXPECT_EQ(buyer.ships[2].route, (std::array<int, 4>{0, 1, 1, 1}));
        EXPECT_EQ(m.player(1).shipCount, 1);
        EXPECT_EQ(m.player(1).ships[1].descriptor, kKombi);
        EXPECT_EQ(m.player(1).ships[2].ageMonths, kSoldShipAge);
        EXPECT_EQ(m.player(2).shipCount, c.watsonFull ? kShipSlots : 2);
    }
}

TEST(ShipMarketAuction, ShipownersBidByMouseOrByKeys) {
    // Seller 2: box 1 is Reeder1, box 2 Reeder3, box 3 Reeder4, box 4 Der Boss.
    const struct {
        bool mouse;
        const char* key;  // without a mouse
        int x, y, button;
        int buyer;  // 0: nobody bids
    } cases[] = {
        {true, "", 40, 30, 1, 1}, {true, "", 120, 30, 1, 3}, {true, "", 200, 30, 1, 4}, {true, "", 280, 30, 1, 0},
        {true, "", 40, 30, 2, 0}, {true, "", 40, 60, 1, 0},  {false, "1", 0, 0, 0, 1},  {false, "2", 0, 0, 0, 3},
        {false, "3", 0, 0, 0, 4}, {false, "4", 0, 0, 0, 0},  {false, "x", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mouse ? "click " : "key ") + c.key + " " + std::to_string(c.x) + "," +
                     std::to_string(c.y) + " button " + std::to_string(c.button));
        Market m(4, 2, c.mouse);
        for (int q = 1; q <= 4; ++q) m.player(q).cash = kRich;
        m.choose(1);
        if (c.mouse) {
            m.machine().addClick(c.x, c.y, c.button);
        } else {
            m.machine().addKey(c.key);
        }
        m.waitOutAndConfirm();
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        if (c.buyer == 0) {
            EXPECT_EQ(m.text(11, 9, 15), "    Das Angebot");
            EXPECT_EQ(m.player(2).shipCount, 2);
            EXPECT_EQ(m.player(2).cash, kRich);
            continue;
        }
        EXPECT_EQ(m.text(11, 10, 7), m.player(c.buyer).ownerName);
        EXPECT_EQ(m.player(2).cash, kRich + 18 * kMio);
        EXPECT_EQ(m.player(c.buyer).cash, kRich - 18 * kMio);
        EXPECT_EQ(m.player(c.buyer).shipCount, 2);
        EXPECT_EQ(m.player(2).shipCount, 1);
    }
}

TEST(ShipMarketAuction, WithoutAMouseTheLeftPointerIsNoBid) {
    // The keyboard pointer rests inside box 1 and the Enter that chose left
    // the buttons at 1: the auction reads neither.
    for (bool fromList : {true, false}) {
        SCOPED_TRACE(fromList ? "chosen in the list" : "auction entered as the Enter left it");
        Market m(4, 1, false);
        for (int q = 1; q <= 4; ++q) m.player(q).cash = kRich;
        Pointer& pointer = m.game.pointer();
        pointer.keyPointerX = 40;
        if (fromList) {
            for (int i = 0; i < 10; ++i) m.machine().addKey("2");  // y 14, the marker stays at the bottom
            m.choose(1);                                           // y 12
        } else {
            pointer.keyPointerY = 12;
            m.game.input().state.mouseButtons = 1;
        }
        m.waitOutAndConfirm();
        const Transfer next = fromList ? ShipMarket::showList(m.game) : ShipMarket::auction(m.game, 1);
        EXPECT_EQ(next.to, ScreenId::MainScreen);
        EXPECT_EQ(pointer.keyPointerY, 12);
        EXPECT_EQ(m.text(11, 9, 15), "    Das Angebot");
        EXPECT_EQ(m.player(1).shipCount, 2);
    }
}

TEST(ShipMarketAuction, APressHeldInABox) {
    // The press that chose the ship, held over box 1, is no bid.
    {
        Market m(4);
        for (int q = 1; q <= 4; ++q) m.player(q).cash = kRich;
        m.machine().addMove(40, 90);
        m.machine().addMove(40, 30);
        m.machine().addPress();
        m.machine().addWait(500);
        m.machine().addRelease();
        m.waitOutAndConfirm();
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_EQ(m.text(11, 9, 15), "    Das Angebot");
        EXPECT_EQ(m.player(1).shipCount, 2);
    }
    // A press held in the auction raises the bid again and again.
    {
        Market m(4);
        for (int q = 1; q <= 4; ++q) m.player(q).cash = kRich;
        m.choose(1);
        m.machine().addMove(40, 30);
        m.machine().addPress();
        m.machine().addWait(1000);
        m.machine().addRelease();
        m.waitOutAndConfirm();
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_EQ(m.player(2).shipCount, 2);
        EXPECT_LE(m.player(2).cash, kRich - 19 * kMio);
    }
}

TEST(ShipMarketAuction, RefusedBids) {
    // Reeder2 tries box 1 against the opening bid of 17; its shares are worth 5 Mio.
    const struct {
        bool mouse;
        double cash;
        int ships;
        const char* message;  // nullptr: the bid is taken
    } cases[] = {
        {true, 12e6 - 1, 1, "zu wenig Geld"},
        {false, 12e6 - 1, 1, "zu wenig Geld"},
        {true, 12e6, 1, nullptr},
        {true, kRich, kShipSlots, "zu viele Schiffe"},
        {false, kRich, kShipSlots, "zu viele Schiffe"},
    };
    // In English too, where the catalog's texts must stand where the German ones do.
    for (const char* language : {"de", "en"})
        for (const auto& c : cases) {
            testing::LanguageScope scope(language);
            SCOPED_TRACE(std::string(language) + (c.mouse ? " mouse " : " keys ") + std::to_string(c.cash) + " " +
                         std::to_string(c.ships));
            Market m(4, 1, c.mouse);
            m.player(2).cash = c.cash;
            m.player(2).shipCount = c.ships;
            m.choose(1);
            if (c.mouse) {
                m.machine().addClick(40, 30);
            } else {
                m.machine().addKey("1");
            }
            m.waitOutAndConfirm();
            m.record();
            EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
            if (c.message == nullptr) {
                EXPECT_FALSE(m.lowTone());
                EXPECT_EQ(m.player(2).shipCount, 2);
                continue;
            }
            // Two lines, the second whole in itself: the auctioneer's next call overwrites the first.
            const std::string refusal = trf("Spieler %s hat\n%s", {"Reeder2", tr(c.message)});
            EXPECT_TRUE(m.saw(11, 11, refusal.substr(0, refusal.find('\n'))));
            EXPECT_TRUE(m.saw(11, 12, refusal.substr(refusal.find('\n') + 1)));
            if (std::string(language) == "de") {
                EXPECT_TRUE(m.saw(11, 12, tr(c.message)));
            } else {
                EXPECT_TRUE(m.saw(11, 12, "Reeder2: " + tr(c.message)));
            }
            EXPECT_TRUE(m.lowTone());
            EXPECT_EQ(m.text(11, 9, 15), tr("    Das Angebot\nwird zurückgezogen.").substr(0, 15));
            EXPECT_EQ(m.player(2).shipCount, c.ships);
            EXPECT_EQ(m.player(2).cash, c.cash);
            EXPECT_EQ(m.player(1).shipCount, 2);
        }
}

TEST(ShipMarketAuction, ComputerShipownersBidByTheirOwnAnswers) {
    // Reeder1 sells the start ship, opening at 17. The computer shipowners
    // in the slots behind the humans raise any other's bid below their
    // limits, the first in slot order that wants to in each poll; their
    // boxes take no clicks.
    const struct {
        const char* what;
        int humans;
        bool mouse;
        const char* input;          // a click in box 1 or 2, or a key; "" for none
        std::array<int, 5> limits;  // of the slots 2..4 the computer plays
        bool poor;                  // the first computer's money does not reach
        int buyer;                  // 0: withdrawn
        int bid;
    } cases[] = {
        {"a click in a computer's box", 1, true, "box 2", {0, 0, 0, 0, 0}, false, 0, 17},
        {"its number typed", 1, false, "2", {0, 0, 0, 0, 0}, false, 0, 17},
        {"a computer raises the opening bid", 1, true, "", {0, 0, 20, 0, 0}, false, 2, 18},
        {"in slot order, each in turn", 1, false, "", {0, 0, 21, 21, 0}, false, 3, 21},
        {"the money check", 1, true, "", {0, 0, 20, 0, 0}, true, 0, 17},
        {"over a human's bid", 2, true, "box 1", {0, 0, 0, 20, 0}, false, 3, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Market m(c.humans, 1, c.mouse);
        GameState& s = m.game.state;
        s.computerCount = 4 - c.humans;
        for (int q = 2; q <= 4; ++q) {
            m.player(q).cash = kRich;
            if (!s.isComputer(q)) continue;
            s.computerStrength[static_cast<std::size_t>(q)] = 1;
            m.game.computers[static_cast<std::size_t>(q)] =
                std::make_unique<testing::BusyPolicy>(c.limits[static_cast<std::size_t>(q)]);
        }
        if (c.poor) {
            m.player(2).cash = 0;
            m.player(2).sharesHeld = {};
        }
        m.choose(1);
        const std::string input = c.input;
        if (input.rfind("box ", 0) == 0) {
            m.machine().addClick(80 * (input[4] - '0') - 40, 30);
        } else if (!input.empty()) {
            m.machine().addKey(input);
        }
        m.waitOutAndConfirm();
        std::uint64_t start = 0, end = 0;
        m.machine().setIdleHook([&] {
            if (start == 0 && m.text(11, 11, 10) == "zum ersten") start = m.machine().milliseconds();
            if (end == 0 && m.text(11, 14, 9) == "Anbieter:" && m.text(11, 9, 7) != "Spieler")
                end = m.machine().milliseconds();
        });
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        const int raises = c.bid - 17;
        if (c.buyer == 0) {
            EXPECT_EQ(m.text(11, 9, 15), "    Das Angebot");
            EXPECT_EQ(m.player(1).shipCount, 2);
            for (int q = 2; q <= 4; ++q) EXPECT_EQ(m.player(q).shipCount, 1) << q;
        } else {
            EXPECT_EQ(m.text(11, 10, m.player(c.buyer).ownerName.size()), m.player(c.buyer).ownerName);
            EXPECT_EQ(m.player(c.buyer).shipCount, 2);
            EXPECT_EQ(m.player(1).cash, 1e6 + c.bid * kMio);
        }
        // A computer that wants to raise does so in the first poll it is
        // asked: the countdown does not sleep through it.
        ASSERT_NE(start, 0u);
        EXPECT_LT(end - start, 2u * 2100 + 400u * static_cast<unsigned>(raises));
    }
}

TEST(ShipMarketAuction, AComputersShipGoesUpAsAHumansDoes) {
    // Dr.Watson, a computer shipowner, offers its Kombi-Schiff (24 to open)
    // at the end of its turn; Reeder1 bids in box 1 or not at all.
    for (const bool mouse : {true, false}) {
        for (const bool bids : {true, false}) {
            SCOPED_TRACE(std::string(mouse ? "mouse" : "keys") + (bids ? ", a bid" : ", no bid"));
            Market m(1, 2, mouse, mouse ? DisplayMode::Ega : DisplayMode::Cga, {0.9});  // no freight offer
            GameState& s = m.game.state;
            s.computerCount = 3;
            s.quarter = 2;
            for (int q = 2; q <= 4; ++q) {
                s.computerStrength[static_cast<std::size_t>(q)] = 2;
                m.game.computers[static_cast<std::size_t>(q)] = std::make_unique<testing::BusyPolicy>();
            }
            m.player(1).cash = kRich;
            if (bids) {
                if (mouse) {
                    m.machine().addClick(40, 30);
                } else {
                    m.machine().addKey("1");
                }
            }
            m.waitOutAndConfirm();
            m.machine().addKey(keyTextOfName("Enter"));  // the summary
            m.record();
            Transfer next = runScreen(m.game, {ScreenId::ComputerTurn});
            ASSERT_EQ(next.to, ScreenId::ShipAuction);
            EXPECT_EQ(next.argument, 2);
            next = runScreen(m.game, next);
            ASSERT_EQ(next.to, ScreenId::ComputerSummary);
            EXPECT_TRUE(m.saw(11, 14, "Anbieter: Reeder Dr.Watson"));
            EXPECT_EQ(runScreen(m.game, next).to, ScreenId::NextPlayer);
            EXPECT_TRUE(m.machine().scriptDone());
            // The summary tells the outcome under the ship.
            int row = 6;
            while (row < 22 && m.text(3, row, 23) != "Angeboten: Kombi-Schiff") ++row;
            EXPECT_EQ(m.text(3, row + 1, 30), bids ? "  verkauft an Reeder1: 25 Mio "
                                                   : "  Angebot zur\x81"
                                                     "ckgezogen       ");
            EXPECT_EQ(m.player(1).shipCount, bids ? 2 : 1);
            EXPECT_EQ(m.player(2).shipCount, bids ? 1 : 2);
        }
    }
}

TEST(ShipMarketAuction, AThreeDigitBid) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        SCOPED_TRACE(mode == DisplayMode::Ega ? "EGA" : "CGA");
        Market m(4, 1, true, mode);
        m.game.state.shipTypes[6].basePrice = 182;  // E = 163, the opening bid 122
        m.player(1).ships[1] = ship("000006", 0);
        m.player(2).cash = 200e6;
        m.choose(1);
        m.machine().addClick(40, 30);
        m.waitOutAndConfirm();
        m.record();
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_TRUE(m.saw(11, 10, " 122 Millionen DM"));
        EXPECT_TRUE(m.saw(11, 10, " 123 Millionen DM"));
        EXPECT_EQ(m.text(2, 6, 6), "23 Mio");
        EXPECT_EQ(m.player(2).cash, 77e6);
    }
}

// --- in English --------------------------------------------------------------

TEST(ShipMarketInEnglish, TheListAndAnAuctionWithdrawnAndSold) {
    testing::LanguageScope english("en");
    {
        Market m(1, 1, false);
        m.f.snapshotAtFirstWait();
        m.f.keys({"Enter"});
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_EQ(m.f.snapshotText(3, 3, 38), "Ship type        Cab Tonnes Est. value");
        EXPECT_EQ(m.f.snapshotText(2, 6, 39), " Combi ship       300   7000     40 Mio");
        EXPECT_EQ(m.f.snapshotText(2, 7, 10), "\xafMain menu");
    }
    {
        Market m(4);  // no passive bidders: the seller's own bid stands
        m.choose(1);
        m.waitOutAndConfirm();
        m.record();
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        EXPECT_TRUE(m.saw(2, 2, "Bidder  "));
        EXPECT_TRUE(m.saw(2, 5, "  Bid   "));
        EXPECT_TRUE(m.saw(11, 9, "Reeder1 bids"));
        EXPECT_TRUE(m.saw(11, 10, "DM 17 million"));
        EXPECT_TRUE(m.saw(11, 11, "going once ....."));
        EXPECT_TRUE(m.saw(11, 11, "going twice ...."));
        EXPECT_TRUE(m.saw(3, 20, "Hold     :  8000"));
        EXPECT_TRUE(m.saw(3, 21, "Cabins   :  0"));
        // The panel is filled: its empty cells read as full blocks.
        EXPECT_EQ(m.text(11, 9, 24), "The offer is withdrawn.\xdb");
        EXPECT_EQ(m.text(11, 10, 1), "\xdb");
        EXPECT_EQ(m.text(11, 14, 16), "Seller: Reeder1\xdb");
    }
    {
        Market m(4);
        m.player(2).cash = 12e6 - 1;  // with its shares short of the 17 Mio
        m.player(3).cash = kRich;
        m.choose(1);
        m.machine().addClick(40, 30);
        m.machine().addClick(120, 30);
        m.waitOutAndConfirm();
        m.record();
        EXPECT_EQ(ShipMarket::showList(m.game).to, ScreenId::MainScreen);
        // The refusal's second line reads whole when the auctioneer's next call overwrites the first.
        EXPECT_TRUE(m.saw(11, 11, "Bid refused"));
        EXPECT_TRUE(m.saw(11, 11, "going twice ...."));
        EXPECT_TRUE(m.saw(11, 12, "Reeder2: not enough money"));
        EXPECT_EQ(m.text(11, 9, 16), "Sold to Reeder3\xdb");
        EXPECT_EQ(m.text(11, 10, 1), "\xdb");
    }
}

}  // namespace
}  // namespace sevantik

namespace sevantik {
namespace {

/// A window's clock as the auction sees it when every wait sleeps to its
/// deadline: no input comes, and a wait for input alone ends the run.
class SleepingMachine : public Machine {
public:
    struct InputWait {};
    int wakes = 0;

protected:
    void playTone(double, double) override {}
    std::uint64_t clockNow() override { return now_; }
    void pauseFor(double ms) override { now_ += static_cast<std::uint64_t>(ms + 0.5); }
    void waitIdle(std::optional<std::uint64_t> untilMs) override {
        if (!untilMs) throw InputWait{};
        ++wakes;
        now_ = std::max(now_, *untilMs);
    }
    bool hasMouse() const override { return true; }

private:
    std::uint64_t now_ = 0;
};

/// The auction of one shipowner's Kombi-Schiff to the computer shipowners
/// behind it, who go up to 30 by turns, and the companies nobody plays, on
/// a machine; what it ended with, the draw that comes next and when it ended.
struct AuctionRun {
    GameState state;
    double nextDraw = 0;
    std::uint64_t endMs = 0;
};

AuctionRun runAuction(Machine& machine, std::uint64_t seed, int computers = 0) {
    Console console(machine);
    UniformRandom random(seed);
    Game game(console, random);
    ScriptedRandom start(std::vector<double>(20, 0.5));
    game.state.initialise(start);
    game.state.playerCount = 1;
    game.state.level = 1;
    game.state.currentPlayer = 1;
    game.state.players[1].ownerName = "Reeder1";
    game.state.players[1].shipCount = 2;
    game.state.players[1].ships[1] = ship(kStartShip, 12);
    game.state.players[1].ships[2] = ship(kKombi, 6);
    game.state.computerCount = computers;
    for (int q = 2; q <= 1 + computers; ++q) {
        game.state.computerStrength[static_cast<std::size_t>(q)] = 3;
        game.state.players[static_cast<std::size_t>(q)].cash = kRich;
        game.computers[static_cast<std::size_t>(q)] = std::make_unique<testing::BusyPolicy>(30);
    }
    game.pictures = std::make_unique<Pictures>(DisplayMode::Ega);
    console.input.mouse.reset();
    try {
        ShipMarket::auction(game, 2);
    } catch (const ScriptFinished&) {
    } catch (const SleepingMachine::InputWait&) {
    }
    return {game.state, random.next(), machine.milliseconds()};
}

// The countdown sleeps through the polls in which nothing can happen and
// makes their draws when it wakes; played on a clock that polls every 40 ms
// and on one that sleeps to each deadline, the same draws bring the same bids.
// A computer shipowner's answer can be known ahead as well.
TEST(ShipMarketAuction, SleepingThroughQuietPollsKeepsTheBidsAndTheDraws) {
    for (int computers : {0, 2}) {
        int sold = 0;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::to_string(computers) + " computers, seed " + std::to_string(seed));
            HeadlessMachine polling(std::vector<ScriptEvent>{}, true);
            polling.addWait(60000);
            SleepingMachine sleeping;
            const AuctionRun a = runAuction(polling, seed, computers);
            const AuctionRun b = runAuction(sleeping, seed, computers);
            EXPECT_EQ(a.nextDraw, b.nextDraw);
            for (int p = 1; p <= 4; ++p) {
                EXPECT_EQ(a.state.players[p].cash, b.state.players[p].cash) << p;
                EXPECT_EQ(a.state.players[p].shipCount, b.state.players[p].shipCount) << p;
            }
            if (a.state.players[1].shipCount == 1) ++sold;
            EXPECT_LT(sleeping.wakes, 2 * 49);
        }
        EXPECT_GT(sold, 0);  // some of the companies did bid
    }
}

// The countdown wakes for a computer shipowner's raise in the poll it comes:
// three of them, bidding by turns from 24 to 30, take a quarter of a second
// a raise, and then the two stages of two seconds pass without a bid.
TEST(ShipMarketAuction, TheCountdownWakesForAComputersRaise) {
    SleepingMachine sleeping;
    const AuctionRun run = runAuction(sleeping, 1, 3);
    EXPECT_EQ(run.state.players[1].shipCount, 1);
    EXPECT_EQ(run.state.players[1].cash, 1e6 + 30 * kMio);
    EXPECT_LT(run.endMs, 2u * 2100 + 7u * 300);
}

}  // namespace
}  // namespace sevantik
