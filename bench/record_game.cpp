// SPDX-License-Identifier: GPL-3.0-or-later
// Records the game an input script plays headless into a new recording, as
// the window would record it: the long kept games the start-up benchmark
// goes on with are made this way.
//
//   record_game SCRIPT SEED RECORDING   prints "quarters Q turns T bytes B"
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/screens.h"
#include "platform/headless_machine.h"
#include "platform/recording_file.h"

using namespace sevantik;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: record_game SCRIPT SEED RECORDING\n");
        return 2;
    }
    try {
        const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
        RecordingFile file(argv[3], RecordingFile::Mode::New);
        file.begin(ScriptSettings{seed, false}, 0, 43200000);
        HeadlessMachine machine(ScriptReader(readScriptText(argv[1])), true);
        machine.record(&file);
        Console console(machine);
        UniformRandom random(0);
        Game game(console, random, seed);
        int turns = 0;
        try {
            play(game, [&](ScreenId to) { turns += to == ScreenId::QuarterNotice || to == ScreenId::ComputerTurn; });
        } catch (const ScriptFinished&) {
        }
        std::printf("quarters %d turns %d\n", (game.state.year - 1988) * 4 + game.state.quarter, turns);
    } catch (const FatalError& e) {
        std::fprintf(stderr, "record_game: %s\n", e.what());
        return 1;
    }
    return 0;
}
