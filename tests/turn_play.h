// SPDX-License-Identifier: GPL-3.0-or-later
// A turn played from the screen by a script, then played on by the bot until
// the next quarter's statements of shipowner 1, which it keeps.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app/screens.h"
#include "game_bot.h"
#include "game_fixture.h"

namespace sevantik::testing {

/// Given draws first, then always the same one: 0.5 never lets a passive company bid.
class DrawsThenHalf : public RandomSource {
public:
    explicit DrawsThenHalf(std::vector<double> first) : first_(std::move(first)) {}
    double next() override { return position_ < first_.size() ? first_[position_++] : 0.5; }

private:
    std::vector<double> first_;
    std::size_t position_ = 0;
};

struct TurnPlay {
    TurnPlay(int players, DisplayMode mode, bool withMouse, std::vector<double> firstDraws = {})
        : draws(std::move(firstDraws)), f(players, mode, withMouse, &draws), bot(f.t.machine, f.game), mouse(withMouse) {
        GameState& s = f.game.state;
        s.quarter = 2;
        s.quarterLabels[4] = "2/88";
        bot.mouse = withMouse;
        bot.install();
    }

    void key(const char* name) { f.keys({name}); }
    void keys(const char* name, int times) {
        for (int i = 0; i < times; ++i) key(name);
    }
    void type(const std::string& text) {
        for (char c : text) f.t.machine.addKey(std::string(1, c));
    }
    void click(int x, int y, int button = 1) {
        f.t.machine.addClick(x, y, button);
        f.t.machine.addWait(200);
    }
    void move(int x, int y) {
        f.t.machine.addMove(x, y);
        f.t.machine.addWait(200);
    }
    /// The keyboard pointer from where it stands to (x, y), then Enter.
    void pointTo(int x, int y) {
        const InputState& in = f.game.input().state;
        for (int px = pointerX < 0 ? in.pointerX : pointerX; px != x; px += px < x ? 10 : -10) key(px < x ? "6" : "4");
        key("x");
        for (int py = pointerY < 0 ? in.pointerY : pointerY; py != y; py += py < y ? 10 : -10) key(py < y ? "2" : "8");
        key("Enter");
        pointerX = x;
        pointerY = y;
    }

    /// Runs from shipowner 1's main screen until the next quarter's income statement of shipowner 1.
    void run() {
        bot.done = [this] {
            const bool owner1 = bot.lastScreen[1].rfind("Reeder1", 0) == 0;
            if (owner1 && bot.lastScreen[0].rfind("Ausgaben", 0) == 0) expenses = bot.lastScreen;
            if (owner1 && bot.lastScreen[0].rfind("Einnahmen", 0) == 0 && f.game.state.quarter == 3) {
                income = bot.lastScreen;
                return true;
            }
            return false;
        };
        try {
            for (Transfer next{ScreenId::MainScreen}; next.to != ScreenId::Stop;) next = runScreen(f.game, next);
        } catch (const ScriptFinished&) {
        }
    }

    DrawsThenHalf draws;
    GameFixture f;
    GameBot bot;
    bool mouse;
    int pointerX = -1, pointerY = -1;
    std::vector<std::string> expenses, income;
};

}  // namespace sevantik::testing
