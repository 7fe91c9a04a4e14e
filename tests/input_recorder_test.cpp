// A recording of a game's input plays the very game again.
#include "platform/input_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/screens.h"
#include "game/state_json.h"
#include "game_bot.h"

namespace sevantik {
namespace {

using testing::GameBot;

// What one run leaves behind: the last screen as UTF-8 text and the whole game state as JSON, both
// plain strings so that two runs compare directly.
struct Played {
    std::string screen, state;
};

// Plays the machine's script to its end. Running out of script and a request to quit both count as
// a normal end; other exceptions pass through and fail the test.
Played play(HeadlessMachine& machine, std::uint64_t seed) {
    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, seed);
    try {
        sevantik::play(game);
    } catch (const ScriptFinished&) {
    } catch (const QuitRequested&) {
    }
    return {screenTextUtf8(machine.pixels()), stateToJson(game.state).dump()};
}

TEST(InputRecorder, ARecordedGamePlaysAgainFromItsRecording) {
    for (bool mouse : {true, false}) {
        // The flag becomes 1 or 0 in the name, so the two passes write to separate files.
        const auto path = std::filesystem::temp_directory_path() / ("sevantik-recording-" + std::to_string(mouse));
        Played original;
        {
            HeadlessMachine machine({}, mouse);
            InputRecorder recorder(path.string(), false, ScriptSettings{11, !mouse}, 0);
            machine.observeInput([&](const ScriptEvent& e) { recorder.note(machine.milliseconds(), e); });
            Console console(machine);
            UniformRandom random(0);
            Game game(console, random, 11);
            GameBot bot(machine, game);
            bot.mouse = mouse;
            // Byte 0x94 is the ö of the code page: a letter outside ASCII has to survive the
            // recording too.
            bot.players = {{"J\x94rg", "Linie"}, {"Bert", "Reederei"}};
            bot.done = [&] { return bot.shows("Reederquartal 4/88"); };
            bot.install();
            try {
                sevantik::play(game);
            } catch (const ScriptFinished&) {
            }
            original = {screenTextUtf8(machine.pixels()), stateToJson(game.state).dump()};
        }
        // The recorder was destroyed with the block above, before its file is read here.
        std::ifstream in(path);
        std::vector<ScriptEvent> events = parseScript(in);
        // Has to come before the events are moved into the replay machine.
        const ScriptSettings settings = takeSettings(events);
        EXPECT_EQ(settings.seed, 11u);
        EXPECT_EQ(settings.noMouse, !mouse);
        HeadlessMachine replay(std::move(events), !settings.noMouse);
        const Played again = play(replay, *settings.seed);
        EXPECT_EQ(again.screen, original.screen);
        EXPECT_EQ(again.state, original.state);
        // Two runs that broke off early in the same way would also be equal; this shows that the
        // game got as far as intended.
        EXPECT_NE(original.screen.find("Reederquartal 4/88"), std::string::npos);
        std::filesystem::remove(path);
    }
}

TEST(InputRecorder, OnlyARegularFileTakesARecording) {
    // Both paths exist, so it is their kind that counts: a device here, a directory next.
    EXPECT_THROW(InputRecorder("/dev/null", false, {}, 0), FatalError);
    EXPECT_THROW(InputRecorder(std::filesystem::temp_directory_path().string(), false, {}, 0), FatalError);
}

}  // namespace
}  // namespace sevantik
