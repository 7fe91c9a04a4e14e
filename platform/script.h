// The input script of a headless run: one event a line.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace sevantik {

struct ScriptEvent {
    enum class Kind { Key, Move, Press, Release, Click, Wait, Close };
    Kind kind = Kind::Key;
    std::string key;  ///< key text in code page 437 (Key)
    int x = 0;        ///< logical pixel (Move, Click)
    int y = 0;
    int button = 1;  ///< 1 left, 2 right (Press, Release, Click)
    int ms = 0;      ///< Wait
    int line = 0;    ///< where it stands in the script
};

/// The key text of a key name of the script (Enter, Up, F1, a single character, ...);
/// "" when the name is none.
std::string keyTextOfName(const std::string& name);

/// Reads a whole script; a bad line throws FatalError with its line number,
/// and so does a read error, rather than playing what came before it.
std::vector<ScriptEvent> parseScript(std::istream& in);
/// The script in a file; one that cannot be read (a folder, say) throws
/// FatalError saying why.
std::vector<ScriptEvent> readScript(const std::string& path);

}  // namespace sevantik
