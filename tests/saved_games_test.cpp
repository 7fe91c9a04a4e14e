// SPDX-License-Identifier: GPL-3.0-or-later
// The state folder never loses a kept game: a current game that cannot be
// read is set aside and named, one whose tail was cut goes on from its last
// whole wait, and nothing is opened through a link or in a folder that is
// not the player's own.
#include "app/saved_games.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "language_scope.h"

namespace sevantik {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

/// A state folder of its own under the temporary folder, named by XDG_STATE_HOME while it lives.
class StateFolder {
public:
    StateFolder() : base_(fs::temp_directory_path() / ("sevantik-state-" + std::to_string(::getpid()))) {
        fs::remove_all(base_);
        fs::create_directories(base_);
        ::setenv("XDG_STATE_HOME", base_.c_str(), 1);
    }
    ~StateFolder() {
        ::unsetenv("XDG_STATE_HOME");
        std::error_code ignored;
        fs::permissions(folder(), fs::perms::owner_all, ignored);
        fs::remove_all(base_, ignored);
    }
    fs::path base() const { return base_; }
    fs::path folder() const { return base_ / "sevantik"; }
    fs::path current() const { return folder() / "current-game.txt"; }
    fs::path previous() const { return folder() / "previous-game.txt"; }
    fs::path aside(int n = 1) const { return folder() / ("unreadable-game-" + std::to_string(n) + ".txt"); }
    void make() const { fs::create_directories(folder()); }

private:
    fs::path base_;
};

const std::string kHeader = recordingHeader(ScriptSettings{7, false}, 0, 43200000);
/// A game with three whole waits, the first two with input.
const std::string kGame = kHeader + "key Enter\nstep 20\nmouse 10 20\npress left\nrelease left\nstep 35\nstep 4\n";

bool mentions(const std::vector<std::string>& notices, const std::string& piece) {
    for (const std::string& notice : notices) {
        if (notice.find(piece) != std::string::npos) return true;
    }
    return false;
}

// Whatever current game is found, the previous game stays as it was and the
// found file is either continued or kept under a name of its own, byte for
// byte, with a word to the player.
TEST(SavedGames, AnUnreadableCurrentGameIsSetAsideAndThePreviousOneStays) {
    testing::LanguageScope german("de");
    const StateFolder state;
    const fs::path outside = state.base() / "players-own-file";
    struct Case {
        const char* kind;
        std::string text;  // the current game's bytes; empty with a link
        bool link = false;
        bool continues = false;  // a damaged tail goes, the game goes on
        const char* says = "beiseite";
    };
    const Case cases[] = {
        {"a bad line in the middle", kHeader + "key Enter\nstep 20\nkey Entr\nstep 30\nkey a\nstep 5\n"},
        {"a cut last word", kGame + "key Ent", false, true, "Zeile 12"},
        {"a tail of NUL bytes", kGame + std::string(300, '\0'), false, true, "Zeile 12"},
        {"a later version", "recording " + std::to_string(kRecordingVersion + 1) + "\nseed 7\nstart 0 0\nkey a\nstep 5\n"},
        {"a line of 5,000 bytes in the middle", kHeader + "key a\nstep 5\ntype " + std::string(5000, 'x') +
                                                    "\nstep 7\nkey b\nstep 9\n"},
        {"a line of 5,000 bytes at the end", kGame + "type " + std::string(5000, 'x'), false, true, "Zeile 12"},
        {"a file larger than a recording may be", std::string((std::size_t{68} << 20), 'a')},
        {"an empty file", ""},
        {"a link to a file of the player's", "", true},
        {"a link to the system's accounts", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(state.folder());
        state.make();
        put(state.previous(), kGame);
        put(outside, "the player's own\n");
        if (c.link) {
            const fs::path target = std::string(c.kind).find("system") != std::string::npos ? "/etc/passwd" : outside;
            fs::create_symlink(target, state.current());
        } else {
            put(state.current(), c.text);
        }
        const std::string before = c.link ? std::string() : contents(state.current());
        Keeping keeping;
        findSavedGame(keeping, false);
        EXPECT_EQ(contents(state.previous()), kGame);
        EXPECT_EQ(contents(outside), "the player's own\n");
        EXPECT_TRUE(mentions(keeping.notices, c.says)) << (keeping.notices.empty() ? "" : keeping.notices[0]);
        if (c.continues) {
            EXPECT_TRUE(keeping.ask);
            EXPECT_EQ(contents(state.current()), kGame);
        } else {
            EXPECT_FALSE(keeping.ask);
            EXPECT_FALSE(fs::exists(fs::symlink_status(state.current())));
            if (c.link) {
                EXPECT_TRUE(fs::is_symlink(state.aside()));
            } else {
                EXPECT_EQ(contents(state.aside()), before);
            }
            // The new game is recorded beside it.
            recordNewGame(keeping);
            EXPECT_TRUE(keeping.file);
        }
        keeping = Keeping{};
    }
    // A second unreadable game does not take the first one's name.
    fs::remove_all(state.folder());
    state.make();
    put(state.aside(), "first\n");
    put(state.current(), "second\n");
    Keeping keeping;
    findSavedGame(keeping, false);
    EXPECT_EQ(contents(state.aside()), "first\n");
    EXPECT_EQ(contents(state.aside(2)), "second\n");
    EXPECT_TRUE(mentions(keeping.notices, "unreadable-game-2.txt"));
}

// Every wait's lines go out in one write, so a cut can only fall in the
// last one: cut anywhere in the last two waits, the game goes on from its
// last whole wait, and only what follows that goes.
TEST(SavedGames, ARecordingCutAnywhereInItsLastWaitsGoesOnFromTheLastWholeWait) {
    const std::size_t lastTwo = kGame.find("mouse 10 20");
    for (std::size_t size = lastTwo; size < kGame.size(); ++size) {
        const std::string cutText = kGame.substr(0, size);
        std::size_t whole = 0;
        for (std::size_t end = kGame.find("step "); end != std::string::npos; end = kGame.find("step ", end + 1)) {
            if (kGame.find('\n', end) < size) whole = kGame.find('\n', end) + 1;
        }
        const std::string expected = kGame.substr(0, whole);
        std::optional<DamagedTail> cut;
        ScriptReader reader = recordingOf(cutText, "game", &cut);
        SCOPED_TRACE(size);
        EXPECT_EQ(cut.has_value(), expected.size() != size);
        if (cut) {
            EXPECT_EQ(cut->wholeBytes, expected.size());
        }
        // The reader plays exactly the whole waits.
        ScriptReader wanted(expected);
        while (const auto event = wanted.next()) {
            const auto got = reader.next();
            ASSERT_TRUE(got);
            EXPECT_EQ(scriptLine(*got), scriptLine(*event));
        }
        EXPECT_TRUE(reader.atEnd());
    }
    // Damage before the last whole wait is no cut tail: nothing of it is dropped.
    EXPECT_FALSE(damagedTail(kHeader + "key a\nstep 5\nkey Entr\nstep 6\n"));
    EXPECT_THROW(recordingOf(kHeader + "key a\nstep 5\nkey Entr\nstep 6\n", "game", nullptr), FatalError);
    // Without `cut` (a headless run of a script) a damaged tail is refused.
    EXPECT_THROW(recordingOf(kGame + "key Ent", "game"), FatalError);
}

TEST(SavedGames, GoingOnWithACutRecordingCutsOnlyItsTailAndEndsItsLastLine) {
    testing::LanguageScope german("de");
    const StateFolder state;
    state.make();
    const fs::path path = state.folder() / "game.txt";
    const std::string beforeLast = kGame.substr(0, kGame.rfind("step 4\n"));
    const std::pair<std::string, std::string> cuts[] = {
        {kGame + "key Ent", kGame},
        {kGame.substr(0, kGame.size() - 1), beforeLast},
        {kGame + "key a\n", kGame},
    };
    for (const auto& [text, kept] : cuts) {
        put(path, text);
        Keeping keeping;
        continueFrom(keeping, path.string());
        EXPECT_TRUE(mentions(keeping.notices, "Zeile"));
        keeping.file->step({}, 9);
        keeping.file.reset();
        EXPECT_EQ(contents(path), kept + "step 9\n");
    }
    // A first wait cut short is no whole wait to go back to; its line is ended before the next goes on.
    put(path, kHeader + "key a\nstep 27");
    {
        Keeping keeping;
        continueFrom(keeping, path.string());
        keeping.file->step({}, 2271);
    }
    EXPECT_EQ(contents(path), kHeader + "key a\nstep 27\nstep 2271\n");
}

// Nothing is written to a file before it is known to be a recording.
TEST(SavedGames, AFileThatIsNoRecordingIsLeftAsItWas) {
    const StateFolder state;
    state.make();
    const fs::path path = state.folder() / "hostile";
    const std::string hostile[] = {
        "hello",
        std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10),
        "recording 1\rseed 7\rstart 0 0\rkey a\rstep 5\r",
        std::string("\xff\xfer\0e\0c\0o\0r\0d\0i\0n\0g\0 \0001\0", 24),
    };
    for (const std::string& text : hostile) {
        put(path, text);
        Keeping keeping;
        EXPECT_THROW(continueFrom(keeping, path.string()), FatalError);
        EXPECT_EQ(contents(path), text);
    }
}

// The folder is the player's own, or the game is not kept in it; the
// folder found is never changed.
TEST(SavedGames, TheStateFolderMustBeThePlayersOwn) {
    testing::LanguageScope german("de");
    const StateFolder state;
    const fs::path elsewhere = state.base() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::permissions(elsewhere, fs::perms::all);
    fs::create_directory_symlink(elsewhere, state.folder());
    std::string problem;
    EXPECT_FALSE(stateFolder(problem));
    EXPECT_NE(problem.find("symbolischer Verweis"), std::string::npos) << problem;
    EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms::all);

    fs::remove(state.folder());
    fs::create_directory(state.folder());
    fs::permissions(state.folder(), fs::perms::all);
    problem.clear();
    EXPECT_FALSE(stateFolder(problem));
    EXPECT_NE(problem.find("andere schreiben"), std::string::npos) << problem;
    Keeping keeping;
    findSavedGame(keeping, false);
    EXPECT_FALSE(keeping.saved);
    EXPECT_TRUE(mentions(keeping.notices, "nicht aufgezeichnet"));

    if (::geteuid() == 0) {
        fs::permissions(state.folder(), fs::perms::owner_all, fs::perm_options::replace);
        ASSERT_EQ(::chown(state.folder().c_str(), 65534, 65534), 0);
        problem.clear();
        EXPECT_FALSE(stateFolder(problem));
        EXPECT_NE(problem.find("anderen Benutzer"), std::string::npos) << problem;
        // A game planted in one's own folder under another's name is not played on.
        ASSERT_EQ(::chown(state.folder().c_str(), 0, 0), 0);
        put(state.current(), kGame);
        ASSERT_EQ(::chown(state.current().c_str(), 65534, 65534), 0);
        Keeping planted;
        findSavedGame(planted, false);
        EXPECT_FALSE(planted.ask);
        EXPECT_TRUE(mentions(planted.notices, "beiseite"));
    }
    fs::remove_all(state.folder());
    problem.clear();
    ASSERT_TRUE(stateFolder(problem)) << problem;
    EXPECT_EQ(fs::status(state.folder()).permissions() & (fs::perms::group_write | fs::perms::others_write),
              fs::perms::none);
}

/// Runs `check` as a user who is not root, since root may write into any
/// file; in a child process of its own when the tests run as root.
bool asPlayer(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A game that cannot be written to is still offered, and played on unrecorded.
TEST(SavedGames, AReadOnlyGameIsOfferedAndPlayedOnUnrecorded) {
    testing::LanguageScope german("de");
    const fs::path base = fs::temp_directory_path() / ("sevantik-read-only-" + std::to_string(::getpid()));
    fs::remove_all(base);
    EXPECT_TRUE(asPlayer([&] {
        ::setenv("XDG_STATE_HOME", base.c_str(), 1);
        fs::create_directories(base / "sevantik");
        const fs::path current = base / "sevantik" / "current-game.txt";
        put(current, kGame + "key Ent");
        fs::permissions(current, fs::perms::owner_read, fs::perm_options::replace);
        Keeping keeping;
        findSavedGame(keeping, false);
        const bool ok = keeping.ask && mentions(keeping.notices, "schreibgesch") && contents(current) == kGame + "key Ent";
        ::unsetenv("XDG_STATE_HOME");
        return ok;
    }));
    fs::remove_all(base);
}

// A recording that cannot be ended where it goes on is played on unrecorded,
// and the player hears of it before the window's game starts.
TEST(SavedGames, ARecordingThatCannotGoOnIsSaidSo) {
    testing::LanguageScope german("de");
    const StateFolder state;
    state.make();
    const fs::path path = state.folder() / "game.txt";
    const std::string text = kHeader + "key a\nstep 27";
    put(path, text);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = text.size();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    Keeping keeping;
    continueFrom(keeping, path.string());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(keeping.file->stopped());
    EXPECT_TRUE(mentions(keeping.notices, "nicht aufgezeichnet")) << (keeping.notices.empty() ? "" : keeping.notices[0]);
    EXPECT_EQ(contents(path), text);
}

// A disk that is full before the header goes out: the player is told, and
// the file made for it goes again, so that no empty game is left behind.
TEST(SavedGames, AHeaderThatCannotBeWrittenLeavesNoFile) {
    const StateFolder state;
    state.make();
    put(state.previous(), kGame);
    Keeping keeping;
    findSavedGame(keeping, false);
    recordNewGame(keeping);
    ASSERT_TRUE(keeping.file);
    int told = 0;
    keeping.file->onStop([&](const std::string&) { ++told; });
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    keeping.file->begin(ScriptSettings{7, false}, 0, 0);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(keeping.file->stopped());
    EXPECT_FALSE(fs::exists(state.current()));
    EXPECT_EQ(contents(state.previous()), kGame);
}

}  // namespace
}  // namespace sevantik
