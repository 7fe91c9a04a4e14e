// The input script of a headless run: one event a line.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace sevantik {

struct ScriptEvent {
    enum class Kind { Key, Move, Press, Release, Click, Wait, Close, Seed, NoMouse };
    Kind kind = Kind::Key;
    std::string key;  ///< key text in code page 437 (Key)
    int x = 0;        ///< logical pixel (Move, Click)
    int y = 0;
    int button = 1;  ///< 1 left, 2 right (Press, Release, Click)
    int ms = 0;      ///< Wait
    std::uint64_t seed = 0;  ///< Seed: the draws the recorded game was played with
    int line = 0;    ///< where it stands in the script
};

/// The key text of a key name of the script (Enter, Up, F1, a single character, ...);
/// "" when the name is none.
std::string keyTextOfName(const std::string& name);

/// The name a script gives a key text ("Enter", "Up", "ä"); "" for none.
std::string nameOfKeyText(const std::string& keyText);
/// The script line that reads back as this event (not for Click).
std::string scriptLine(const ScriptEvent& event);

/// What a recording says of how it was played: its seed, and whether without a mouse.
struct ScriptSettings {
    std::optional<std::uint64_t> seed;
    bool noMouse = false;
};
/// Takes the settings lines out of the events, so that only input is handed over.
ScriptSettings takeSettings(std::vector<ScriptEvent>& events);

/// Reads a whole script; a bad line throws FatalError with its line number,
/// and so does a read error, rather than playing what came before it.
std::vector<ScriptEvent> parseScript(std::istream& in);
/// The script in a file; one that cannot be read (a folder, say) throws
/// FatalError saying why.
std::vector<ScriptEvent> readScript(const std::string& path);

}  // namespace sevantik
