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
    std::string screenshot;     ///< PNG written at the end of a headless run
    bool state = false;         ///< print the game state as JSON at the end
    bool squarePixels = false;  ///< window: square pixels instead of the old 4:3 shape
};

/// The options, or none with the reason in `error`.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);

const char* usageText();

}  // namespace sevantik
