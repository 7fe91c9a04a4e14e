// SPDX-License-Identifier: GPL-3.0-or-later
// The route screen: the ports a ship may call at, the fleet table, the
// marker, clicks on legs and fleets too large for five rows.
#include "fleet/route_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.h"
#include "language_scope.h"

namespace sevantik {
namespace {

using testing::GameFixture;

const char* const kGF = "080003";       // Großes Frachtschiff, 8000 t
const char* const kTanker = "09000 5";  // 9000 t
const char* const kPassenger = "00800 6";
const char* const kKombi = "06200 4";  // 6000 t, 200 cabins

/// The route screen on a fresh game, driven by the mouse or by the keys.
struct RouteRun : GameFixture {
    explicit RouteRun(bool withMouse = true, DisplayMode mode = DisplayMode::Ega)
        : GameFixture(1, mode, withMouse), mouse(withMouse) {}

    Player& player() { return game.state.players[1]; }
    Ship& ship(int n) { return player().ships[static_cast<std::size_t>(n)]; }
    void fleet(std::initializer_list<const char*> descriptors) {
        int n = 0;
        for (const char* d : descriptors) {
            Ship& s = ship(++n);
            s.descriptor = d;
            s.ageMonths = 0;
            s.route = {0, kHomePort, kHomePort, kHomePort};
        }
        player().shipCount = n;
    }

    // One pass of the screen's loop each: with the keys a pass reads two,
    // the first for up and down, the second for left, right and Enter.
    void down(int times = 1) {
        for (int i = 0; i < times; ++i) mouse ? t.machine.addMove(x, y += 2) : keys({"Down", "x"});
    }
    void up(int times = 1) {
        for (int i = 0; i < times; ++i) mouse ? t.machine.addMove(x, y -= 2) : keys({"Up", "x"});
    }
    void right(int times = 1) {
        for (int i = 0; i < times; ++i) mouse ? t.machine.addMove(x += 31, y) : keys({"x", "Right"});
    }
    void left(int times = 1) {
        for (int i = 0; i < times; ++i) mouse ? t.machine.addMove(x -= 31, y) : keys({"x", "Left"});
    }
    void click(int times = 1) {
        for (int i = 0; i < times; ++i) mouse ? t.machine.addClick(x, y) : keys({"x", "Enter"});
    }
    /// Up to the heading row and a click there.
    void leave() {
        up(10);
        click();
    }
    /// Runs the screen until the script is used up, the screen still open.
    void runOpen() { EXPECT_THROW(RouteScreen::show(game), ScriptFinished); }

    /// Where the marker stands: {screen row, leg column}, {0, 0} unless it stands exactly once.
    std::pair<int, int> marker() const {
        std::pair<int, int> at{0, 0};
        int seen = 0;
        for (int row : {19, 21, 22, 23, 24, 25}) {
            for (int k = 1; k <= 3; ++k) {
                if (t.text(9 * k - 6, row, 1) == "\xaf") {
                    at = {row, k};
                    ++seen;
                }
            }
        }
        return seen == 1 ? at : std::pair<int, int>{0, 0};
    }

    bool mouse;
    int x = 160, y = 100;  // where the mouse driver's reset put the pointer
};

TEST(RouteScreen, PortsEachTypeCallsAt) {
    GameState s;
    s.ports = portTable();
    const struct {
        int type;
        int from;
        std::vector<int> next;
    } cases[] = {
        {1, 1, {2, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 1, 2}},
        {2, 15, {1}},
        {3, 2, {4}},
        {4, 9, {11}},
        {5, 1, {3, 5, 10, 3, 5}},
        {6, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 2}},
    };
    for (const auto& c : cases) {
        int v = c.from;
        for (int expected : c.next) {
            const int before = v;
            v = nextPort(s, v, c.type);
            EXPECT_EQ(v, expected) << "type " << c.type << " after " << before;
        }
    }
    for (int type = 1; type <= 6; ++type) {
        EXPECT_FALSE(RouteScreen::portAllowed(s, 0, type));
        EXPECT_FALSE(RouteScreen::portAllowed(s, kFreightPort, type));
    }
}

TEST(RouteScreen, TableAtTheStart) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        RouteRun r(true, mode);
        r.fleet({kGF, kPassenger, kKombi, kTanker});
        r.ship(3).ageMonths = -6;  // under construction
        r.player().cash = 1234567;
        r.runOpen();
        EXPECT_TRUE(r.game.state.routesVisitedThisTurn);
        EXPECT_EQ(r.t.text(1, 1, 40), "Kontostand   1.23 Mio   Schiffsrouten   ");
        EXPECT_EQ(r.t.text(1, 19, 40), "Sc\xafRoute 1  Route 2  Route 3  Kab Ldrm  ");
        EXPECT_EQ(r.t.row(20), std::string(40, ' '));
        EXPECT_EQ(r.t.text(1, 21, 38), "GF Hamburg  Hamburg  Hamburg  --- 8000");
        EXPECT_EQ(r.t.text(1, 22, 38), "Pa Hamburg  Hamburg  Hamburg  800     ");
        EXPECT_EQ(r.t.text(1, 23, 38), "-- ----     ----     ----     --- ----");
        EXPECT_EQ(r.t.text(1, 24, 38), "Ta Hamburg  Hamburg  Hamburg  --- 9000");
        EXPECT_EQ(r.t.text(1, 25, 38), "-- ----     ----     ----     --- ----");
        // Five ships or fewer need no arrows.
        EXPECT_NE(r.t.text(40, 25, 1), "\x19");
        EXPECT_TRUE(r.t.machine.tones().empty());
    }
}

TEST(RouteScreen, MarkerMovesAndStopsAtItsLimits) {
    const struct {
        const char* what;
        std::function<void(RouteRun&)> moves;
        std::pair<int, int> at;
    } cases[] = {
        {"nothing", [](RouteRun&) {}, {19, 1}},
        {"up from the heading", [](RouteRun& r) { r.up(); }, {19, 1}},
        {"down to slot 1", [](RouteRun& r) { r.down(); }, {21, 1}},
        {"down and up again", [](RouteRun& r) { r.down(), r.up(); }, {19, 1}},
        {"slot 5 is the lowest", [](RouteRun& r) { r.down(8); }, {25, 1}},
        {"up from slot 5", [](RouteRun& r) { r.down(8), r.up(); }, {24, 1}},
        {"right", [](RouteRun& r) { r.right(); }, {19, 2}},
        {"leg 3 is the last", [](RouteRun& r) { r.right(4); }, {19, 3}},
        {"left from leg 1", [](RouteRun& r) { r.left(); }, {19, 1}},
        {"right and left", [](RouteRun& r) { r.down(2), r.right(2), r.left(); }, {22, 2}},
        {"both in one pass", [](RouteRun& r) { r.down(3), r.right(); }, {23, 2}},
    };
    for (bool mouse : {true, false}) {
        for (const auto& c : cases) {
            RouteRun r(mouse);
            c.moves(r);
            r.runOpen();
            EXPECT_EQ(r.marker(), c.at) << c.what << (mouse ? " by mouse" : " by keys");
        }
    }
}

TEST(RouteScreen, MouseMovesOneRowPerPassAndAColumnPerMoreThan30Pixels) {
    const struct {
        std::vector<std::pair<int, int>> moves;
        std::pair<int, int> at;
    } cases[] = {
        {{{160, 199}}, {21, 1}},              // far down in one pass: one row
        {{{190, 100}}, {19, 1}},              // 30 pixels: no step
        {{{191, 100}}, {19, 2}},              // 31 pixels
        {{{191, 100}, {221, 100}}, {19, 2}},  // 30 more since the last step
        {{{191, 100}, {222, 100}}, {19, 3}},  // 31 more
        {{{191, 100}, {161, 100}}, {19, 2}},  // back 30
        {{{100, 100}, {130, 100}}, {19, 1}},  // a move left at leg 1 still resets the count
        {{{100, 100}, {131, 100}}, {19, 2}},
    };
    for (const auto& c : cases) {
        RouteRun r;
        for (const auto& [mx, my] : c.moves) r.t.machine.addMove(mx, my);
        r.runOpen();
        EXPECT_EQ(r.marker(), c.at) << c.moves.back().first << "," << c.moves.back().second;
    }
}

TEST(RouteScreen, ClicksMoveALegToTheNextPort) {
    const struct {
        const char* descriptor;
        int clicks;
        const char* port;
    } cases[] = {
        {kTanker, 1, "Houston "},    {kTanker, 3, "Bahrein "},     {kTanker, 4, "Houston "},
        {"040002", 11, "Peking  "},  {"040002", 12, "Hamburg "},   {kKombi, 4, "Accra   "},
        {kPassenger, 2, "Houston "}, {kPassenger, 14, "Peking  "}, {kPassenger, 15, "Hamburg "},
    };
    for (bool mouse : {true, false}) {
        for (const auto& c : cases) {
            RouteRun r(mouse);
            r.fleet({kGF, c.descriptor});
            r.down(2);
            r.right();
            r.click(c.clicks);
            r.leave();
            EXPECT_EQ(RouteScreen::show(r.game).to, ScreenId::MainScreen);
            EXPECT_EQ(r.t.text(13, 22, 8), c.port) << c.descriptor << " x" << c.clicks;
            EXPECT_EQ(r.t.text(4, 22, 8), "Hamburg ");
            EXPECT_EQ(r.t.text(13, 21, 8), "Hamburg ");
            EXPECT_EQ(r.game.state.ports[static_cast<std::size_t>(r.ship(2).route[2])].name, c.port);
        }
    }
}

TEST(RouteScreen, FreightLegsShipsUnderConstructionAndEmptySlotsStay) {
    for (bool mouse : {true, false}) {
        RouteRun r(mouse);
        r.fleet({kGF, kGF});
        r.ship(1).route = {0, kHomePort, kFreightPort, kFreightPort};
        r.ship(2).ageMonths = -3;
        r.down();
        r.right();
        r.click(2);  // a freight leg
        r.right();
        r.click();  // the other freight leg
        r.down();
        r.click();  // under construction
        r.down();
        r.click();  // an empty slot
        r.up(2);
        r.left(2);
        r.click();  // the free leg of the contract ship
        r.leave();
        EXPECT_EQ(RouteScreen::show(r.game).to, ScreenId::MainScreen);
        EXPECT_EQ(r.t.text(1, 21, 38), "GF New York Fracht   Fracht   --- 8000");
        EXPECT_EQ(r.t.text(1, 22, 38), "-- ----     ----     ----     --- ----");
        EXPECT_EQ(r.t.text(1, 23, 38), "-- ----     ----     ----     --- ----");
        EXPECT_EQ(r.ship(1).route, (std::array<int, 4>{0, 2, kFreightPort, kFreightPort}));
        EXPECT_EQ(r.ship(2).route, (std::array<int, 4>{0, 1, 1, 1}));
        EXPECT_EQ(r.ship(3).route, (std::array<int, 4>{}));
        // Ignored clicks make no sound; the one tone is leaving.
        ASSERT_EQ(r.t.machine.tones().size(), 1u);
        EXPECT_EQ(r.t.machine.tones()[0].hertz, 2000);
    }
}

TEST(RouteScreen, EnterAsTheFirstKeyOfAPassIsNoClick) {
    RouteRun r(false);
    r.fleet({kGF});
    r.down();
    r.keys({"Enter", "x"});
    r.keys({"Enter", "Enter"});  // only the second one counts
    r.leave();
    EXPECT_EQ(RouteScreen::show(r.game).to, ScreenId::MainScreen);
    EXPECT_EQ(r.ship(1).route[1], 2);
}

TEST(RouteScreen, AHeldButtonRepeatsAboutThreeTimesASecond) {
    RouteRun r;
    r.fleet({kPassenger});  // every port in turn, so the port counts the steps
    r.down();
    r.t.machine.addPress();
    r.t.machine.addWait(1000);
    r.t.machine.addRelease();
    r.leave();
    EXPECT_EQ(RouteScreen::show(r.game).to, ScreenId::MainScreen);
    // A second and a bit of holding: at the marker's pace it would be ten steps.
    const int steps = r.ship(1).route[1] - 1;
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 6);
}

TEST(RouteScreen, LeavingThroughTheHeadingRowLetsGoOfTheButton) {
    for (int column = 1; column <= 3; ++column) {
        RouteRun r;
        r.right(column - 1);
        r.t.machine.addPress();
        r.t.machine.addWait(500);
        r.t.machine.addRelease();
        EXPECT_EQ(RouteScreen::show(r.game).to, ScreenId::MainScreen);
        EXPECT_TRUE(r.t.machine.scriptDone()) << column;  // the release was waited for
        EXPECT_EQ(r.game.input().state.mouseButtons, 0);
        ASSERT_EQ(r.t.machine.tones().size(), 1u);
        EXPECT_EQ(r.t.machine.tones()[0].hertz, 2000);
    }
    RouteRun keys(false);
    keys.right(2);
    keys.click();
    EXPECT_EQ(RouteScreen::show(keys.game).to, ScreenId::MainScreen);
    EXPECT_TRUE(keys.t.machine.scriptDone());
}

TEST(RouteScreen, AFleetOfEightScrollsAndEverySlotCanBeEdited) {
    for (bool mouse : {true, false}) {
        RouteRun r(mouse);
        r.fleet({"010001", "020002", "030003", "04200 4", "05000 5", "00300 6", "070003", "080003"});
        for (int n = 1; n <= 8; ++n) {
            r.down();
            r.click();
        }
        r.down();  // past slot 8: nothing more
        r.runOpen();
        const std::string m = mouse ? " by mouse" : " by keys";
        // Slots 4..8 stand in the five rows, the marker on slot 8 at the bottom.
        EXPECT_EQ(r.marker(), (std::pair<int, int>{25, 1})) << m;
        EXPECT_EQ(r.t.text(1, 21, 38), "Ks New York Hamburg  Hamburg  200 4000") << m;
        EXPECT_EQ(r.t.text(1, 22, 38), "Ta Houston  Hamburg  Hamburg  --- 5000") << m;
        EXPECT_EQ(r.t.text(1, 23, 38), "Pa New York Hamburg  Hamburg  300     ") << m;
        EXPECT_EQ(r.t.text(1, 25, 38), "GF\xafNew York Hamburg  Hamburg  --- 8000") << m;
        EXPECT_EQ(r.t.text(40, 21, 1), "\x18") << m;
        EXPECT_EQ(r.t.text(40, 25, 1), " ") << m;
        for (int n = 1; n <= 8; ++n) {
            const int type = Ship::parseDescriptor(r.ship(n).descriptor).type;
            EXPECT_EQ(r.ship(n).route[1], nextPort(r.game.state, 1, type)) << "slot " << n << m;
        }

        // Back up: the window scrolls to slot 1, then the heading row.
        RouteRun back(mouse);
        back.fleet({"010001", "020002", "030003", "04200 4", "05000 5", "00300 6", "070003", "080003"});
        back.down(8);
        back.up(7);
        back.runOpen();
        EXPECT_EQ(back.marker(), (std::pair<int, int>{21, 1})) << m;
        EXPECT_EQ(back.t.text(1, 21, 38), "Fd\xafHamburg  Hamburg  Hamburg  --- 1000") << m;
        EXPECT_EQ(back.t.text(1, 25, 38), "Ta Hamburg  Hamburg  Hamburg  --- 5000") << m;
        EXPECT_EQ(back.t.text(40, 21, 1), " ") << m;
        EXPECT_EQ(back.t.text(40, 25, 1), "\x19") << m;
        RouteRun out(mouse);
        out.fleet({"010001", "020002", "030003", "04200 4", "05000 5", "00300 6", "070003", "080003"});
        out.down(8);
        out.up(8);
        out.click();
        EXPECT_EQ(RouteScreen::show(out.game).to, ScreenId::MainScreen) << m;
    }
}

TEST(RouteScreenInEnglish, TheHeadingsAndALegHeadDrawnAgain) {
    testing::LanguageScope english("en");
    RouteRun r;
    r.fleet({kGF});
    r.player().cash = 1234567;
    // The marker leaves the first two legs' heads, which are drawn again.
    r.right(2);
    r.runOpen();
    EXPECT_EQ(r.t.text(1, 1, 40), "Cash         1.23 Mio   Ship routes     ");
    EXPECT_EQ(r.t.text(1, 19, 40), "Sh Month 1  Month 2 \xafMonth 3  Cab Hold  ");
    EXPECT_EQ(r.t.text(1, 21, 38), "LF Hamburg  Hamburg  Hamburg  --- 8000");
}

}  // namespace
}  // namespace sevantik
