// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: no arguments plays in a window; --headless
// plays from an input script without one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sevantik {

struct Options {
    bool headless = false;
    std::string input;                  ///< the input script (headless)
    std::optional<std::uint64_t> seed;  ///< else the clock seeds the draws
    bool noMouse = false;
    std::string language;       ///< "de" or a catalog's code; empty: the window follows the user's settings, headless plays German
    std::string screenshot;     ///< PNG written at the end of a headless run
    bool state = false;         ///< print the game state as JSON at the end
    bool squarePixels = false;  ///< window: square pixels instead of the old 4:3 shape
    bool sharpScaling = false;  ///< window: fill the space in the old shape, sharply smoothed
    bool fullScreen = false;    ///< window: start in full screen
    int scale = 3;              ///< window: logical pixels are this many window pixels wide
    bool mute = false;          ///< window: no tones
    std::string record;         ///< window: write every input to this file, as a headless script
    std::string resume;         ///< window: play this recording first, then go on live and append to it
    bool newGame = false;       ///< window: a new game without asking to continue the last one
    bool host = false;          ///< window: open a room, on the server at hostUrl or on one of its own
    std::string hostUrl;        ///< the server's page address; empty: a server of its own on the LAN
    std::string join;           ///< window: take a seat in the room at this page address
    bool help = false;          ///< print the usage and end
    bool version = false;       ///< print the version and end
};

/// The options, or none with the reason in `error` (UTF-8).
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The language the user's settings ask for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
std::string environmentLanguage();
/// Sets the language the program speaks in on the terminal: the one the
/// arguments name with --language, else the user's settings'.
void chooseTerminalLanguage(const std::vector<std::string>& args);

/// The usage, UTF-8, in the current language.
std::string usageText();
/// The program's name and version, one line.
std::string versionText();

}  // namespace sevantik
