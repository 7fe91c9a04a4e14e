// SPDX-License-Identifier: GPL-3.0-or-later
// A recording gives the game at every wait the input it took in there, so it
// replays the very game; its file is never destroyed or made unreadable.
#include "platform/recording_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/screens.h"
#include "busy_policy.h"
#include "game_bot.h"
#include "language_scope.h"
#include "reader_refusals.h"
#include "rules/state_json.h"

namespace sevantik {
namespace {

using testing::GameBot;

struct TextSink : RecordingSink {
    std::string text;
    void step(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) override {
        text += recordingStep(events, advanceMs);
    }
};

/// What a game showed at each of its waits, and where it ended.
struct Played {
    std::vector<std::string> screens;
    std::string state;
};

/// Plays the game on; with `busy` the computer shipowners seated at the
/// start-up are busy test players instead.
void playOn(HeadlessMachine& machine, Game& game, Played& played, bool busy = false) {
    machine.onEveryWait([&] { played.screens.push_back(screenTextUtf8(machine.pixels())); });
    try {
        sevantik::play(game, [&](ScreenId to) {
            if (!busy || to != ScreenId::StartCycle) return;
            for (int slot = 1; slot <= kCompanySlots; ++slot) {
                if (game.state.isComputer(slot) && !dynamic_cast<testing::BusyPolicy*>(game.computer(slot)))
                    game.computers[static_cast<std::size_t>(slot)] = std::make_unique<testing::BusyPolicy>(30);
            }
        });
    } catch (const ScriptFinished&) {
    } catch (const QuitRequested&) {
    }
    played.state = stateToJson(game.state).dump();
}

Played replay(const std::string& recording, bool busy = false) {
    ScriptReader reader(recording);
    HeadlessMachine machine({}, !reader.settings().noMouse);
    const auto seed = reader.settings().seed;
    machine.replayFirst(std::move(reader));
    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, seed);
    Played played;
    playOn(machine, game, played, busy);
    return played;
}

std::string temporary(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / ("sevantik-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    return path.string();
}

TEST(Recording, ABotsGameReplaysWaitByWait) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse);
        TextSink sink;
        sink.text = recordingHeader(ScriptSettings{11, !mouse}, 0, 43200000);
        Played original;
        {
            HeadlessMachine machine({}, mouse);
            machine.record(&sink);
            Console console(machine);
            UniformRandom random(0);
            Game game(console, random, 11);
            GameBot bot(machine, game);
            bot.mouse = mouse;
            bot.players = {{"J\x94rg", "Linie"}, {"Bert", "Reederei"}};
            bot.done = [&] { return bot.shows("Reederquartal 4/88"); };
            bot.install();
            playOn(machine, game, original);
        }
        const Played again = replay(sink.text);
        // The live run's last wait ended it; the replay ends at the same one.
        ASSERT_EQ(again.screens.size(), original.screens.size());
        for (std::size_t i = 0; i < again.screens.size(); ++i) ASSERT_EQ(again.screens[i], original.screens[i]) << i;
        EXPECT_EQ(again.state, original.state);
        EXPECT_NE(original.screens.back().find("Reederquartal 4/88"), std::string::npos);
    }
}

// The computer shipowners' turns draw from the game's generator where a
// human's would (the freight offer) and wait for the humans at their
// summaries; the recording holds what is needed to play them again.
TEST(Recording, AGameWithComputerShipownersReplays) {
    TextSink sink;
    sink.text = recordingHeader(ScriptSettings{23, false}, 0, 43200000);
    Played original;
    int summaries = 0;
    {
        HeadlessMachine machine({}, true);
        machine.record(&sink);
        Console console(machine);
        UniformRandom random(0);
        Game game(console, random, 23);
        GameBot bot(machine, game);
        bot.computers = 3;
        bot.strength = 2;
        bot.done = [&] { return bot.shows("Reederquartal 2/89"); };
        bot.install();
        playOn(machine, game, original, true);
        summaries = bot.summaries;
    }
    EXPECT_EQ(summaries, 15);  // three a quarter, 1/88 to 1/89
    const Played again = replay(sink.text, true);
    ASSERT_EQ(again.screens.size(), original.screens.size());
    for (std::size_t i = 0; i < again.screens.size(); ++i) ASSERT_EQ(again.screens[i], original.screens[i]) << i;
    EXPECT_EQ(again.state, original.state);
    // The busy players took freight and traded: their premiums and holdings are in the state.
    const auto state = nlohmann::json::parse(original.state);
    int traded = 0;
    for (int slot = 2; slot <= 4; ++slot) {
        EXPECT_EQ(state["players"][slot]["kind"], "computer");
        traded += state["players"][slot]["sharesHeld"][slot] != 100000;
        traded += state["players"][slot]["freightPremium"] != 0;
    }
    EXPECT_GT(traded, 2);
}

// Held buttons and typed keys of a game cut short do not live on: the real
// devices have them up and empty when it goes on, and the recording says so.
TEST(Recording, AReplayGoesOnWithButtonsUpAndNoKeysPending) {
    TextSink sink;
    HeadlessMachine machine({}, true);
    machine.record(&sink);
    std::ostringstream text;
    text << recordingHeader(ScriptSettings{3, false}, 500, 1000) << "press right\nkey a\nkey b\nstep 20\n";
    machine.replayFirst(ScriptReader(text.str()));
    machine.idleWait();
    EXPECT_EQ(machine.mouseRead().buttons, 2);
    EXPECT_EQ(machine.milliseconds(), 520u);
    EXPECT_EQ(machine.secondsSinceMidnight(), 1);
    machine.addWait(0);
    machine.idleWait();  // the first live wait
    EXPECT_FALSE(machine.replaying());
    EXPECT_EQ(machine.mouseRead().buttons, 0);
    EXPECT_FALSE(machine.keyWaiting());
    EXPECT_EQ(sink.text, "reset\nstep 0\n");
}

// A recording says the language its game was played in, and played again in
// it the game shows what it showed; a German game's recording says nothing.
TEST(Recording, AGameKeepsItsLanguage) {
    EXPECT_EQ(recordingHeader(ScriptSettings{5, false, "de"}, 0, 0).find("language"), std::string::npos);
    TextSink sink;
    sink.text = recordingHeader(ScriptSettings{5, true, "en"}, 0, 43200000);
    Played original;
    {
        testing::LanguageScope english("en");
        HeadlessMachine machine(ScriptReader("key Enter\nwait 10000\ntype Anna\nkey Enter\ntype Linie\nkey Enter\n"
                                             "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey 2\n"),
                                false);
        machine.record(&sink);
        Console console(machine);
        UniformRandom random(0);
        Game game(console, random, 5);
        playOn(machine, game, original);
    }
    ScriptReader reader(sink.text);
    EXPECT_EQ(reader.settings().language, "en");
    EXPECT_TRUE(reader.settings().noMouse);
    Played again;
    {
        testing::LanguageScope played(reader.settings().language);
        again = replay(sink.text);
    }
    ASSERT_EQ(again.screens, original.screens);
    EXPECT_EQ(again.state, original.state);
    EXPECT_NE(original.screens.back().find("Press any key"), std::string::npos) << original.screens.back();
}

TEST(Recording, TheReaderTakesWhatTheWriterWritesAndRefusesTheRest) {
    const std::string header = recordingHeader(ScriptSettings{1, false}, 0, 0);
    // A machine asleep for longer than a step can say wakes as after the longest step.
    const std::string longest = recordingStep({}, ~std::uint64_t{0});
    ScriptReader reader(header + longest);
    EXPECT_EQ(reader.next()->ms, kStepMostMs);

    const std::pair<std::string, std::string> bad[] = {
        {"recording " + std::to_string(kRecordingVersion + 1) + "\n", "version " + std::to_string(kRecordingVersion + 1)},
        {"key a\nrecording 1\n", "first line"},
        {header + "step 5\nseed 3\n", "before the input"},
        {header + "wait 5\n", "no place in a recording"},
        {header + "step 1000000000000001\n", "bad time"},
        {"step 5\n", "belongs to a recording"},
        {"# Sevantik: the input of one game; sevantik --headless --input FILE plays it again\nkey a\n", "earlier Sevantik"},
        {"type " + std::string(kScriptLineMostBytes, 'a') + "\n", "line 1: longer than 4096 bytes"},
    };
    testing::expectReaderRefuses({std::begin(bad), std::end(bad)});
    // Endless input is refused at the size limit, without reading it all.
    try {
        readScriptText("/dev/zero");
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 64 MiB"), std::string::npos) << e.what();
    }
}

TEST(RecordingFile, RefusesWhatItMustNotWriteInto) {
    const std::string existing = temporary("existing");
    std::ofstream(existing) << "recording 1\n";
    const std::string fifo = temporary("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string readOnly = temporary("read-only");
    std::ofstream(readOnly) << "recording 1\n";
    ::chmod(readOnly.c_str(), 0400);
    struct Case {
        std::string path;
        RecordingFile::Mode mode;
        const char* says;
    };
    const Case cases[] = {
        {existing, RecordingFile::Mode::New, "--resume"},
        {fifo, RecordingFile::Mode::New, "not a regular file"},
        {fifo, RecordingFile::Mode::Continue, "not a regular file"},  // and it does not block
        {"/dev/full", RecordingFile::Mode::Continue, "not a regular file"},
        {std::filesystem::temp_directory_path().string(), RecordingFile::Mode::Continue, "Is a directory"},
        {std::filesystem::temp_directory_path().string(), RecordingFile::Mode::New, "not a regular file"},
        {temporary("missing"), RecordingFile::Mode::Continue, "No such file"},
    };
    for (const Case& c : cases) {
        try {
            RecordingFile file(c.path, c.mode);
            ADD_FAILURE() << c.path;
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    if (::geteuid() != 0) {
        // Read, to be played on, and never written to.
        RecordingFile file(readOnly, RecordingFile::Mode::Continue);
        EXPECT_FALSE(file.readOnly().empty());
        EXPECT_TRUE(file.stopped());
    }
    {
        // One program at a time records into a file.
        RecordingFile first(existing, RecordingFile::Mode::Continue);
        EXPECT_THROW(RecordingFile(existing, RecordingFile::Mode::Continue), RecordingInUse);
    }
    RecordingFile again(existing, RecordingFile::Mode::Continue);  // free once the first has ended
    for (const auto& path : {existing, fifo, readOnly}) std::filesystem::remove(path);
}

// Opening writes nothing; once the text is known to be a recording, its last line is ended first.
TEST(RecordingFile, GoingOnEndsTheLastLineFirst) {
    const std::string path = temporary("unended");
    std::ofstream(path) << recordingHeader(ScriptSettings{1, false}, 0, 0) << "key a\nstep 27";
    {
        RecordingFile file(path, RecordingFile::Mode::Continue);
        EXPECT_EQ(file.takeText().back(), '7');
        file.keepUpTo(std::string::npos);
        file.step({}, 2271);
    }
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("step 27\nstep 2271\n"), std::string::npos) << text;
    std::filesystem::remove(path);
}

// A write that fails (here at a file-size limit) leaves the file ending at
// its last whole line, tells the player once, and the game goes on.
TEST(RecordingFile, AFailedWriteLeavesAReadableRecording) {
    const std::string path = temporary("limited");
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    int told = 0;
    {
        RecordingFile file(path, RecordingFile::Mode::New);
        file.onStop([&](const std::string& text) {
            ++told;
            EXPECT_NE(text.find("nicht gr\x94\xe1"), std::string::npos) << text;
        });
        file.begin(ScriptSettings{1, false}, 0, 0);
        rlimit limit = saved;
        limit.rlim_cur = 1000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        ScriptEvent key;
        key.key = "a";
        for (int i = 0; i < 200; ++i) file.step({key, key}, 123456);
        file.checkpoint();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_TRUE(file.stopped());
    }
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(told, 1);
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_LE(text.size(), 1000u);
    EXPECT_GT(text.size(), 900u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.substr(text.size() - 12), "step 123456\n");
    EXPECT_NO_THROW(ScriptReader{text});
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace sevantik
