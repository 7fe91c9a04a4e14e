// SPDX-License-Identifier: GPL-3.0-or-later
// Processor time of the game itself, without a window: QUARTERS quarters
// played by keys, by one and by four shipowners. A game that ends earlier
// (a share price above 249) is followed by another one until the quarters
// are played. The bot that reads the screen plays each game once and its
// keys are kept; then the same game is played again from those keys alone,
// and only that second game is timed, so the bot's reading of the screen is
// not counted. A turn is one shipowner's, from quarter notice to quarter notice.
//
//   headless_turns [QUARTERS]   prints one line for each number of shipowners:
//   players N games G quarters Q turns T ms_total X ms_per_quarter Y ms_per_turn Z
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/game_bot.h"
#include "app/screens.h"
#include "rules/state_json.h"

using namespace sevantik;

namespace {

constexpr std::uint64_t kSeed = 11;

double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Run {
    std::string finalState;
    int turns = 0;
};

/// Plays `turns` turns or to the game's end, by the bot when `record` is set, else from `script`.
Run play(std::uint64_t seed, int players, int turns, std::vector<ScriptEvent>* record,
         const std::vector<ScriptEvent>& script) {
    HeadlessMachine machine(script, false);
    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, seed);
    testing::GameBot bot(machine, game);
    if (record != nullptr) {
        const std::vector<testing::GameBot::Player> all{
            {"Anna", "Reederei"}, {"Bert", "Linie"}, {"Cora", "Frachtkontor"}, {"Dirk", "Seefahrt"}};
        bot.players.assign(all.begin(), all.begin() + players);
        bot.mouse = false;
        bot.record = record;
        bot.maxMilliseconds = ~0ULL;
        bot.done = [&] { return bot.mainScreens >= turns || bot.certificate; };
        bot.install();
    }
    try {
        sevantik::play(game);
    } catch (const ScriptFinished&) {
    }
    return {stateToJson(game.state).dump(), bot.mainScreens};
}

}  // namespace

int main(int argc, char** argv) {
    const int quarters = argc > 1 ? std::atoi(argv[1]) : 100;
    for (int players : {1, 4}) {
        double spent = 0;
        int turns = 0;
        int games = 0;
        for (std::uint64_t seed = kSeed; turns < quarters * players; ++seed, ++games) {
            std::vector<ScriptEvent> keys;
            const Run byBot = play(seed, players, quarters * players - turns, &keys, {});
            const double start = processorMs();
            const Run replayed = play(seed, players, 0, nullptr, keys);
            spent += processorMs() - start;
            if (replayed.finalState != byBot.finalState || byBot.turns == 0) {
                std::fprintf(stderr, "headless_turns: the replay of %d shipowners ended elsewhere than the bot's game\n",
                             players);
                return 1;
            }
            turns += byBot.turns;
        }
        std::printf("players %d games %d quarters %d turns %d ms_total %.1f ms_per_quarter %.3f ms_per_turn %.3f\n",
                    players, games, turns / players, turns, spent, spent * players / turns, spent / turns);
    }
    return 0;
}
