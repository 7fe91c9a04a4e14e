// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window ends the game from every screen, also in the middle of
// an auction's countdown and of a held button's repeat; the sanitizer build
// checks that nothing leaks on the way out.
#include <gtest/gtest.h>

#include <functional>

#include "app/screens.h"
#include "turn_play.h"

namespace sevantik {
namespace {

using testing::TurnPlay;

/// A mid-game state: two shipowners, three ships in service, goods and money.
struct ClosingRun : TurnPlay {
    explicit ClosingRun(bool withMouse, std::vector<double> firstDraws = {0.9})
        : TurnPlay(2, DisplayMode::Ega, withMouse, std::move(firstDraws)) {
        Player& p = f.game.state.players[1];
        p.cash = 40e6;
        p.goodsStock[2] = 300;
        p.shipCount = 3;
        p.ships[1] = {"080003", {0, 1, 1, 1}, 12};
        p.ships[2] = {" 5 00 2", {0, 1, 1, 1}, 6};
        p.ships[3] = {" 1 00 1", {0, 1, 1, 1}, 24};
        bot.done = [] { return true; };  // the script alone plays
    }
    /// Plays the script from the main screen; true when it ended by the close, on a screen showing `shows`.
    bool closesOn(const std::string& shows) {
        f.t.machine.addClose();
        try {
            for (Transfer next{ScreenId::MainScreen}; next.to != ScreenId::Stop;) next = runScreen(f.game, next);
        } catch (const QuitRequested&) {
            for (const auto& row : screenRows(f.t.machine.pixels()))
                if (row.find(shows) != std::string::npos) return f.t.machine.scriptDone();
            ADD_FAILURE() << "closed elsewhere than on " << shows;
            return false;
        } catch (const ScriptFinished&) {
        }
        return false;
    }
};

TEST(CleanExit, ClosingTheWindowOnEveryScreenOfATurn) {
    const struct {
        const char* screen;
        std::vector<double> draws;
        std::function<void(ClosingRun&)> reach;
        const char* shows;
    } cases[] = {
        {"main screen", {0.9}, [](ClosingRun&) {}, "Verm\x94gen"},
        {"ship pictures sheet", {0.9}, [](ClosingRun& r) { r.click(190, 50); }, ""},  // the sheet is all picture,
        {"shipyard, a held button repeating", {0.9},
         [](ClosingRun& r) {
             r.click(190, 50), r.click(250, 25);
             r.move(250, 20);  // up to "mehr Kabinen" and more
             r.f.t.machine.addPress();
             r.f.t.machine.addWait(1000);
         },
         "Laderaum  :"},
        {"freight offer", {0.1, 0.3, 0.4, 0.5}, [](ClosingRun& r) { r.click(40, 50); }, "Frachtgesch\x84" "ft"},
        {"route screen", {0.9}, [](ClosingRun& r) { r.click(40, 50); }, "Schiffsrouten"},
        {"ship list", {0.9}, [](ClosingRun& r) { r.click(200, 150); }, "zum Hauptmenu"},
        {"auction countdown", {0.9},
         [](ClosingRun& r) {
             r.click(200, 150), r.move(200, 149), r.click(200, 149);
             r.f.t.machine.addWait(1500);
         },
         "zum ersten"},
        {"goods market entry", {0.9},
         [](ClosingRun& r) {
             r.click(40, 140);
             for (int i = 1; i <= 5; ++i) r.move(40, 140 - i);
             r.click(40, 135), r.type("12");
         },
         "Menge in Tonnen"},
        {"share market, buy or sell", {0.9}, [](ClosingRun& r) { r.click(110, 50), r.click(110, 50); }, "kaufen"},
        {"world market", {0.9}, [](ClosingRun& r) { r.click(250, 50); }, "Weltmarktpreise"},
        {"share price board", {0.9}, [](ClosingRun& r) { r.click(100, 150); }, "Aktienkurse"},
        {"next shipowner's quarter notice", {0.9}, [](ClosingRun& r) { r.click(260, 140); }, "Reederquartal"},
    };
    for (const auto& c : cases) {
        ClosingRun run(true, c.draws);
        c.reach(run);
        EXPECT_TRUE(run.closesOn(c.shows)) << c.screen;
    }
}

TEST(CleanExit, ClosingDuringTheStartUp) {
    const struct {
        const char* screen;
        std::function<void(HeadlessMachine&)> reach;
    } cases[] = {
        {"the display-mode question", [](HeadlessMachine&) {}},
        {"the title", [](HeadlessMachine& m) { m.addKey("\r"), m.addWait(3000); }},
        {"the entry of the shipowners", [](HeadlessMachine& m) { m.addKey("\r"), m.addWait(11000), m.addKey("A"); }},
    };
    for (const auto& c : cases) {
        HeadlessMachine machine({}, false);
        Console console(machine);
        UniformRandom random(0);
        Game game(console, random, 7);
        c.reach(machine);
        machine.addClose();
        bool closed = false;
        try {
            play(game);
        } catch (const QuitRequested&) {
            closed = machine.scriptDone();
        }
        EXPECT_TRUE(closed) << c.screen;
    }
}

}  // namespace
}  // namespace sevantik
