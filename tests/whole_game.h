// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game on the headless machine, played by the bot that reads the screen.
#pragma once

#include <cstdint>
#include <functional>

#include "app/screens.h"
#include "game_bot.h"

namespace sevantik::testing {

struct WholeGame {
    explicit WholeGame(bool mouse, std::uint64_t seed = 11)
        : machine({}, mouse), console(machine), random(0), game(console, random, seed), bot(machine, game) {
        bot.mouse = mouse;
        bot.install();
    }
    /// Plays until the game stops or the bot ends the script.
    void play(const std::function<void(ScreenId)>& reached = {}) {
        try {
            sevantik::play(game, reached);
        } catch (const ScriptFinished&) {
        }
    }
    HeadlessMachine machine;
    Console console;
    UniformRandom random;
    Game game;
    GameBot bot;
};

}  // namespace sevantik::testing
