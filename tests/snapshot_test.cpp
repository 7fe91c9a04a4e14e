// SPDX-License-Identifier: GPL-3.0-or-later
// A kept game goes on from the snapshot at a turn's start exactly as its
// whole replay goes on: the same screen at every wait after it, the same
// state and the same machine at the end. An older version's recording goes
// on from its last snapshot and says so.
#include "app/snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/kept_game.h"
#include "app/saved_games.h"
#include "platform/recording_file.h"
#include "reader_refusals.h"
#include "rules/state_json.h"
#include "texts/cp437.h"
#include "whole_game.h"

namespace sevantik {
namespace {

struct TextSink : RecordingSink {
    std::string text;
    void step(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) override {
        text += recordingStep(events, advanceMs);
    }
    void snapshot(const std::string& line) override { text += recordingSnapshot(line); }
};

/// Everything a game shows and holds at its end, and each screen it waited at.
struct Played {
    std::vector<std::string> screens;  // screen text at every wait, by the machine's count of waits
    std::uint64_t firstWait = 0;        // the count of the first wait in `screens`
    std::string end;
};

std::string endOf(Game& game) {
    Machine& m = game.console.machine;
    const MachineState s = m.state();
    std::ostringstream out;
    out << stateToJson(game.state).dump() << "\n" << s.now << " " << s.dayMs << " " << s.waits << " " << s.mouseX
        << " " << s.mouseY << " " << s.buttonsDown << " " << s.buttonsLatched << " " << s.span << " "
        << s.cursorVisible << " " << s.keys.size() << " " << (s.mode == DisplayMode::Ega) << "\n";
    for (int n = 0; n < 16; ++n) out << int(m.shownColour(n)[0]) << int(m.shownColour(n)[1]) << int(m.shownColour(n)[2]);
    const InputState& in = game.console.input.state;
    out << "\n" << in.mouseX << " " << in.mouseY << " " << in.pointerX << " " << in.pointerY << " " << in.keyCode;
    out << "\n" << std::string(m.pixels().begin(), m.pixels().end());
    return out.str();
}

/// Plays the machine's game on (from the start-up, or from `from`) and notes what it shows.
Played playOn(HeadlessMachine& machine, Game& game, std::optional<Transfer> from) {
    Played played;
    played.firstWait = machine.waits() + 1;
    machine.onEveryWait([&] { played.screens.push_back(screenTextUtf8(machine.pixels())); });
    try {
        playOn(game, from);
    } catch (const ScriptFinished&) {
    } catch (const QuitRequested&) {
    }
    played.end = endOf(game);
    return played;
}

/// The recording played whole, its snapshots aside, or from its last snapshot.
Played replay(const std::string& text, bool whole, int ownVersion = kRecordingVersion) {
    ScriptReader reader(text);
    HeadlessMachine machine({}, !reader.settings().noMouse);
    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, reader.settings().seed);
    std::optional<Transfer> from;
    if (whole) {
        machine.replayFirst(std::move(reader));
    } else {
        from = goOnWith(game, std::move(reader), ownVersion);
    }
    return playOn(machine, game, from);
}

struct Recorded {
    std::string text;
    Played live;
};

Recorded record(bool ega, bool mouse, int computers, std::uint64_t seed) {
    TextSink sink;
    sink.text = recordingHeader(ScriptSettings{seed, !mouse}, 0, 43200000);
    testing::WholeGame whole(mouse, seed);
    whole.bot.ega = ega;
    whole.bot.computers = computers;
    whole.bot.strength = 3;
    whole.bot.players = {{"J\x94rg", "Linie"}, {"Bert", "Reederei"}};
    whole.machine.record(&sink);
    Recorded out;
    out.live = playOn(whole.machine, whole.game, std::nullopt);
    out.text = std::move(sink.text);
    return out;
}

/// Where each snapshot line begins.
std::vector<std::size_t> snapshotsOf(const std::string& text) {
    std::vector<std::size_t> at;
    for (std::size_t pos = text.find("\nsnapshot "); pos != std::string::npos; pos = text.find("\nsnapshot ", pos + 1))
        at.push_back(pos + 1);
    return at;
}

/// The recording with only the snapshot at `keep` left, so that it is the last.
std::string onlySnapshot(const std::string& text, const std::vector<std::size_t>& at, std::size_t keep) {
    std::string out;
    std::size_t from = 0;
    for (const std::size_t pos : at) {
        out.append(text, from, pos - from);
        from = text.find('\n', pos) + 1;
        if (pos == keep) out.append(text, pos, from - pos);
    }
    return out.append(text, from);
}

// Whole games of the bots in both modes, by mouse and by keys, with computer
// shipowners: each continuation from a snapshot gives what the whole replay gives.
TEST(Snapshot, GoingOnFromATurnsStartGivesWhatTheWholeReplayGives) {
    struct Case {
        bool ega;
        bool mouse;
        int computers;
        std::uint64_t seed;
    };
    const Case cases[] = {{false, true, 2, 5}, {true, true, 1, 7}, {false, false, 2, 9}, {true, false, 2, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ega " << c.ega << " mouse " << c.mouse << " seed " << c.seed);
        const Recorded recorded = record(c.ega, c.mouse, c.computers, c.seed);
        ASSERT_NE(recorded.live.end.find("\"gameOver\":100"), std::string::npos) << "the game did not end";
        const Played whole = replay(recorded.text, true);
        ASSERT_EQ(whole.screens, recorded.live.screens);
        ASSERT_EQ(whole.end, recorded.live.end);
        const std::vector<std::size_t> at = snapshotsOf(recorded.text);
        ASSERT_GT(at.size(), 20u);
        std::size_t snapshotBytes = 0;
        for (const std::size_t pos : at) snapshotBytes += recorded.text.find('\n', pos) + 1 - pos;
        std::printf("%zu turns, %zu bytes, %zu of them in snapshots\n", at.size(), recorded.text.size(), snapshotBytes);
        // Every fifth snapshot, and the last six.
        for (std::size_t i = 0; i < at.size(); ++i) {
            if (i % 5 != 0 && i + 6 < at.size()) continue;
            SCOPED_TRACE(::testing::Message() << "snapshot " << i << " of " << at.size());
            const Played on = replay(i + 1 == at.size() ? recorded.text : onlySnapshot(recorded.text, at, at[i]), false);
            ASSERT_GE(on.firstWait, whole.firstWait);
            const auto skipped = static_cast<std::ptrdiff_t>(on.firstWait - whole.firstWait);
            ASSERT_EQ(on.screens, std::vector<std::string>(whole.screens.begin() + skipped, whole.screens.end()));
            ASSERT_EQ(on.end, whole.end);
        }
    }
}

// A snapshot goes out in a write of its own: a cut in it, or in the wait
// after it, goes back to the last whole write, and the game goes on from the
// snapshot or from the one before as the whole replay of what is kept would.
TEST(Snapshot, ACutNearTheLastSnapshotGoesOnFromTheLastWholeWrite) {
    const Recorded recorded = record(true, false, 1, 17);
    const std::vector<std::size_t> at = snapshotsOf(recorded.text);
    ASSERT_GT(at.size(), 2u);
    const std::size_t last = at.back();
    const std::size_t afterLast = recorded.text.find('\n', last) + 1;
    const std::pair<std::size_t, std::size_t> cuts[] = {
        {last + 12, last},                      // in the snapshot's length or text
        {afterLast - 2, last},                  // its closing brace gone
        {afterLast, afterLast},                 // just after it: nothing is damaged
        {afterLast + 3, afterLast},             // in the first line of the wait after it
    };
    for (const auto& [size, kept] : cuts) {
        SCOPED_TRACE(size - last);
        std::optional<DamagedTail> cut;
        ScriptReader reader = recordingOf(recorded.text.substr(0, size), "game", &cut);
        EXPECT_EQ(cut ? cut->wholeBytes : size, kept);
        EXPECT_NO_THROW(checkKeptGame(reader));
        const Played on = replay(recorded.text.substr(0, kept), false);
        const Played whole = replay(recorded.text.substr(0, kept), true);
        ASSERT_GE(on.firstWait, whole.firstWait);
        const auto skipped = static_cast<std::ptrdiff_t>(on.firstWait - whole.firstWait);
        EXPECT_EQ(on.screens, std::vector<std::string>(whole.screens.begin() + skipped, whole.screens.end()));
        EXPECT_EQ(on.end, whole.end);
    }
}

// A recording of an older version goes on from its last snapshot, the waits
// after it left aside, and says so; one without snapshots is replayed whole.
TEST(Snapshot, AnOlderVersionsGameGoesOnFromItsLastTurnsStart) {
    const Recorded recorded = record(false, true, 1, 21);
    const std::vector<std::size_t> at = snapshotsOf(recorded.text);
    ASSERT_FALSE(at.empty());
    const Played whole = replay(recorded.text, true);
    // What a later program does with this one: the game stands at the last turn's start.
    ::testing::internal::CaptureStderr();
    const Played later = replay(recorded.text, false, kRecordingVersion + 1);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(cp437::toUtf8(keptGameNotice(kRecordingVersion, true, kRecordingVersion + 1))), std::string::npos)
        << told;
    ASSERT_EQ(later.screens.size(), 1u);  // live, and no input comes
    EXPECT_EQ(later.screens[0], whole.screens[later.firstWait - whole.firstWait]);

    // Version 1 wrote no snapshots; its recording is replayed whole and the player warned.
    std::string v1 = onlySnapshot(recorded.text, at, std::string::npos);
    v1.replace(v1.find("recording " + std::to_string(kRecordingVersion)), 11, "recording 1");
    ::testing::internal::CaptureStderr();
    const Played old = replay(v1, false);
    const std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find(cp437::toUtf8(keptGameNotice(1, false))), std::string::npos) << warned;
    EXPECT_EQ(old.screens, whole.screens);
    EXPECT_EQ(old.end, whole.end);
    // Went on under this version, it says so, and its snapshots count from there.
    const std::size_t begin = recorded.text.find('{', at.back()), end = recorded.text.find('\n', at.back());
    const std::string goneOn = v1 + recordingGoesOn(1) + recordingSnapshot(recorded.text.substr(begin, end - begin));
    const ScriptReader reader(goneOn);
    EXPECT_EQ(reader.settings().version, 1);
    EXPECT_EQ(reader.settings().lastVersion, kRecordingVersion);
    ASSERT_TRUE(reader.settings().lastSnapshot);
    EXPECT_EQ(reader.settings().lastSnapshot->version, kRecordingVersion);
}

TEST(Snapshot, TheReaderRefusesWhatNoGameWrites) {
    const std::string header = recordingHeader(ScriptSettings{1, false}, 0, 0);
    const std::pair<std::string, std::string> bad[] = {
        {"recording " + std::to_string(kRecordingVersion + 1) + "\n", "version " + std::to_string(kRecordingVersion + 1)},
        {header + "version " + std::to_string(kRecordingVersion) + "\n", "version " + std::to_string(kRecordingVersion) + " after version " + std::to_string(kRecordingVersion)},
        {"recording 1\nseed 1\nstart 0 0\nsnapshot 2 {}\n", "version 1 holds no snapshots"},
        {header + "snapshot 3 {}\n", "not whole"},
        {header + "snapshot 2 {}}\n", "not whole"},
        {header + "snapshot {}\n", "bad length"},
        {"seed 1\nsnapshot 2 {}\n", "belongs to a recording"},
        {header + "snapshot 9 {" + std::string(2 * kSnapshotLineMostBytes, ' ') + "}\n", "longer than"},
    };
    testing::expectReaderRefuses({std::begin(bad), std::end(bad)});
}

// The snapshot is read from a file: every field is checked, and a bad one
// is refused with the recording's line and where in the snapshot it stands.
TEST(Snapshot, ABadSnapshotIsRefusedWithItsLineAndWhy) {
    const Recorded recorded = record(false, true, 1, 3);
    const std::vector<std::size_t> at = snapshotsOf(recorded.text);
    ASSERT_FALSE(at.empty());
    const std::size_t begin = recorded.text.find('{', at.back()), end = recorded.text.find('\n', at.back());
    const nlohmann::json good = nlohmann::json::parse(recorded.text.substr(begin, end - begin));
    EXPECT_NO_THROW(readSnapshot(good.dump()));
    using Change = std::function<void(nlohmann::json&)>;
    const std::pair<Change, const char*> changes[] = {
        {[](auto& j) { j["state"]["currentPlayer"] = 9; }, "state.currentPlayer: out of range"},
        {[](auto& j) { j["state"]["players"][1]["shipCount"] = 9; }, "players[1].shipCount: out of range"},
        {[](auto& j) { j["state"]["players"][1]["ships"][1]["route"][1] = 17; }, "route[1]: out of range"},
        {[](auto& j) { j["state"]["players"][1]["ships"][1]["descriptor"] = "080009"; }, "no ship type"},
        {[](auto& j) { j["state"]["players"][1]["cash"] = "much"; }, "cash: not a number"},
        {[](auto& j) { j["state"]["players"][1]["kind"] = "computer"; }, "does not read back"},
        {[](auto& j) { j["state"]["extra"] = 1; }, "does not read back"},
        {[](auto& j) { j["state"].erase("goods"); }, "state.goods: missing"},
        {[](auto& j) { j["at"] = "Award"; }, "snapshot.at: no turn's start"},
        {[](auto& j) { j["drawn"] = 1e30; }, "snapshot.drawn: not a number"},
        {[](auto& j) { j["drawn"] = 1'000'000'000'000ULL; }, "snapshot.drawn: not a number"},
        {[](auto& j) { j["machine"]["keys"] = {"0"}; }, "keys[0]: not a key"},
        {[](auto& j) { j["machine"]["mouseX"] = 320; }, "machine.mouseX"},
        {[](auto& j) { j["screen"]["mode"] = "VGA"; }, "neither EGA nor CGA"},
        {[](auto& j) { j["pixels"] = "a63999"; }, "not a whole picture"},
        {[](auto& j) { j["pixels"] = "q64000"; }, "not a picture"},
        {[](auto& j) { j["computers"][1] = 5; }, "computers[1]: not null"},
    };
    for (const auto& [change, says] : changes) {
        nlohmann::json j = good;
        change(j);
        try {
            readSnapshot(j.dump());
            ADD_FAILURE() << says;
        } catch (const BadSnapshot& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
    // In a recording the refusal names the line.
    const std::string text = recordingHeader(ScriptSettings{3, false}, 0, 0) + recordingSnapshot("{\"at\":1}");
    try {
        checkKeptGame(ScriptReader(text));
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("line 5: snapshot.at"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace sevantik
