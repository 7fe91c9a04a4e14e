// SPDX-License-Identifier: GPL-3.0-or-later
// The input script of a headless run, one event a line, and the recording of
// a game: the same lines, headed by "recording N" (the version of the program
// that wrote it), with a "step" line at the end of every wait of the game, so
// that a replay gives the game at each of its waits exactly the input it took
// in there, and a "snapshot" line at every turn's start, from which the game
// can go on without the waits before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sevantik {

/// A script or recording larger than this is refused: a game of thousands
/// of turns writes well under it, and it is read whole.
constexpr std::size_t kScriptMostBytes = std::size_t{64} << 20;
/// A longer line is refused (a `type` line types up to this many characters).
constexpr std::size_t kScriptLineMostBytes = 4096;
/// The longest wait a step may name (over 30,000 years): the writer never
/// writes more, so a machine that slept for a week still makes a readable file.
constexpr std::uint64_t kStepMostMs = 1'000'000'000'000'000;
/// The version of the recordings this program writes. A recording replays
/// exactly only under the code that made it: every change that could make an
/// older recording play differently (a rule, the handling of input, a
/// computer's play, the order of a draw) raises this number, and nothing
/// else has to change. Recordings of every version up to it are read; one of
/// an older version goes on from its last turn's snapshot instead of its waits.
constexpr int kRecordingVersion = 3;
/// The strongest computer shipowner a stand-in line may name (the game's
/// own count of strengths, which the machine cannot see).
constexpr int kStrongestStandIn = 4;
/// The first version whose recordings hold snapshots.
constexpr int kFirstSnapshotVersion = 2;
/// The longest snapshot line: a turn's start takes a few kilobytes.
constexpr std::size_t kSnapshotLineMostBytes = std::size_t{64} << 10;

struct ScriptEvent {
    enum class Kind { Key, Move, Press, Release, Click, Wait, Close, Seed, NoMouse, Language, Step, Reset, StandIn };
    Kind kind = Kind::Key;
    std::string key;  ///< key text in code page 437 (Key)
    int x = 0;        ///< logical pixel (Move, Click)
    int y = 0;
    int button = 1;        ///< 1 left, 2 right (Press, Release, Click); StandIn: the strength, 0 for none
    int slot = 0;          ///< StandIn: the shipowner a computer plays for while its player is away
    std::uint64_t ms = 0;  ///< Wait; Step: the clock's advance since the last step
    std::uint64_t seed = 0;  ///< Seed: the draws the recorded game was played with
    std::string language{};  ///< Language: the code of the language the game is played in
    int line = 0;    ///< where it stands in the script
};

/// The key text of a key name of the script (Enter, Up, F1, a single character, ...);
/// "" when the name is none.
std::string keyTextOfName(const std::string& name);

/// The name a script gives a key text ("Enter", "Up", "ä"); "" for none.
std::string nameOfKeyText(const std::string& keyText);
/// The script line that reads back as this event.
std::string scriptLine(const ScriptEvent& event);

/// Where the last snapshot line of a recording stands: its text from..to
/// (its words after "snapshot N "), its line, the version that wrote it, and
/// where the line after it begins. (Outside ScriptSettings, so that an
/// optional of it is default-constructible where that struct is read.)
struct SnapshotMark {
    std::size_t from = 0;
    std::size_t to = 0;
    std::size_t next = 0;
    int line = 0;
    int version = 0;
};

/// What a script or recording says of how it was played.
struct ScriptSettings {
    std::optional<std::uint64_t> seed;
    bool noMouse = false;
    std::string language{};  ///< "de" or a catalog's code; empty when the script does not say (German)
    bool recording = false;  ///< headed by "recording N": replayed wait by wait
    /// Recording: the version of the program that wrote its first lines, and
    /// of the one that wrote its last (a later program that goes on with an
    /// older recording says so with a "version N" line).
    int version = 0;
    int lastVersion = 0;
    using Snapshot = SnapshotMark;
    std::optional<Snapshot> lastSnapshot{};
    std::uint64_t startMs = 0;       ///< recording: the clock's reading at its start
    std::uint32_t dayMs = 43200000;  ///< and the milliseconds since midnight then
};
/// Takes the settings lines out of the events, so that only input is handed over.
ScriptSettings takeSettings(std::vector<ScriptEvent>& events);

/// A script read event by event from its text: every line is checked when it
/// is made, so a bad line anywhere is refused before anything is played, and
/// the events are then made one at a time (a script costs its text, no more).
class ScriptReader {
public:
    /// Throws FatalError naming the line of the first bad one, or for text
    /// over the size limit.
    explicit ScriptReader(std::string text);
    const ScriptSettings& settings() const { return settings_; }
    /// The next event, settings lines aside; none at the end.
    std::optional<ScriptEvent> next();
    bool atEnd();
    /// The text of the last snapshot; "" when there is none.
    std::string_view lastSnapshotText() const;
    /// From now on the events after the last snapshot, none before it.
    void skipToLastSnapshot();

private:
    bool fill();

    std::shared_ptr<const std::string> text_;
    std::size_t pos_ = 0;
    int line_ = 0;
    int seen_ = 0;  // lines that were not blank or comments
    std::deque<ScriptEvent> pending_;
    ScriptSettings settings_;
};

/// Reads a whole script; a bad line throws FatalError with its line number,
/// and so does a read error, rather than playing what came before it.
/// Settings lines stay among the events (takeSettings takes them out).
std::vector<ScriptEvent> parseScript(std::istream& in);
/// The text of a script file, at most kScriptMostBytes; one that cannot be
/// read (a folder, say) or is larger throws FatalError saying why.
std::string readScriptText(const std::string& path);
/// The same from an open file.
std::string readScriptText(int fd, const std::string& path);
/// The events of a script file, as parseScript reads them.
std::vector<ScriptEvent> readScript(const std::string& path);

/// The tail of a recording that a crash, a power cut or a full disk left
/// damaged: every wait's lines go out in one write, so only the last wait
/// can be cut, and what came before it is whole.
struct DamagedTail {
    std::size_t wholeBytes = 0;  ///< the text up to here ends with the last whole wait
    int line = 0;                ///< the first line of the damage
    std::string reason;          ///< why that line cannot be read, for the terminal
};
/// The damaged tail of a recording's text: what follows its last whole wait
/// (a step line with its line end) when the first line that cannot be read,
/// or that has no line end, stands there and no whole wait follows it, or
/// when input stands there whose wait never ended. None
/// when the text reads whole, and none when it is damaged before its last
/// whole wait or before its first: that is no cut tail, and nothing of it
/// may be dropped.
std::optional<DamagedTail> damagedTail(const std::string& text);

}  // namespace sevantik
