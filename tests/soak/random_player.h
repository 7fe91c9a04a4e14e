// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random player: whenever the game waits and the script is empty it
// adds a few events, some blind (any key, a click anywhere, a held button, a
// pause) and most aimed at what the screen offers, so that a long run gets
// everywhere: every icon, every market, auctions, orders, the final certificate.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless_machine.h"

namespace sevantik::soak {

/// A seed spread over all 64 bits: generators seeded with neighbouring
/// numbers would otherwise start with too much alike.
constexpr std::uint64_t mixedSeed(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

/// What a run asks for at the start-up's questions.
struct RunConfig {
    bool ega = false;
    bool mouse = true;
    int players = 1;
    int level = 1;
    /// Shipowners the computer plays beside them, and their strength.
    int computers = 0;
    int strength = 1;
    /// Keeps to a shipowner's round most turns: routes, sales, orders, auctions.
    bool diligent = false;
};

class RandomPlayer {
public:
    RandomPlayer(HeadlessMachine& machine, Game& game, const RunConfig& config, std::uint64_t seed);

    /// Adds events for the screen `rows` shows while `screen` runs (none yet
    /// while the start-up asks its questions); returns how many.
    int act(const std::vector<std::string>& rows, const ScreenId* screen);

private:
    // Draws.
    int below(int n);
    int between(int low, int high);
    bool chance(double p);

    // Single events; each counts.
    void key(const std::string& name);
    void keyText(const std::string& text);
    void click(int x, int y, int button = 1);
    void move(int x, int y);
    void wait(int ms);
    void hold(int button, int ms);

    // Blind input.
    void blindEvent();
    void blind(int count);
    std::string randomText(int length);

    // Aimed input.
    void confirm();
    void pointAt(int x, int y);
    void keyPointerTo(int x, int y);
    void menuSteps(int steps, bool choose);
    void number();
    void chooseOption(const std::string& description, int option);

    void startUp(const std::vector<std::string>& rows);
    void enterPlayers();
    void field(int width, bool filled);
    void mainScreen();
    int diligentIcon();
    void freightOffer();
    void routeScreen();
    void shipyard(const std::vector<std::string>& rows);
    void shipMarket(const std::vector<std::string>& rows);
    void shareMarket(const std::vector<std::string>& rows);
    void goodsMarket(const std::vector<std::string>& rows);
    void award(const std::vector<std::string>& rows);

    HeadlessMachine& machine_;
    Game& game_;
    RunConfig config_;
    std::mt19937_64 draws_;
    int added_ = 0;
    bool leftRoutes_ = false;  ///< the last input on the route screen was to leave it
};

}  // namespace sevantik::soak
