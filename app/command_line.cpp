#include "app/command_line.h"

#include <charconv>

namespace sevantik {

#ifndef SEVANTIK_VERSION
#define SEVANTIK_VERSION "unknown"
#endif

const char* usageText() {
    return "usage: sevantik [--fullscreen] [--scale N] [--square-pixels] [--scaling whole|sharp] [--mute] [--no-mouse] [--seed N] [--new | --record FILE | --resume FILE]\n"
           "       sevantik --headless --input FILE [--seed N] [--no-mouse] [--screenshot OUT.png] [--state]\n"
           "       sevantik --help | --version\n"
           "\n"
           "  --fullscreen     start in full screen (Alt+Enter or F11 switch)\n"
           "  --scale N        a window N pixels a picture pixel across, 1 to 10 (default 3)\n"
           "  --square-pixels  square pixels instead of the old screens' shape\n"
           "  --scaling sharp  fill the space in that shape, smoothed (whole: every pixel the same block)\n"
           "  --mute           no tones\n"
           "  --no-mouse       play with the keyboard pointer, as without a mouse\n"
           "  --new            a new game; the unfinished one is kept as the previous game\n"
           "  --record FILE    record the game into FILE, a new file (--headless --input plays it again)\n"
           "  --resume FILE    replay the recording FILE at full speed, then go on and append to it\n"
           "  --headless       play an input script without a window, on a virtual clock\n";
}

std::string versionText() { return std::string("sevantik ") + SEVANTIK_VERSION + "\n"; }

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--input") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            options.input = *v;
        } else if (arg == "--seed") {
            auto v = value("a number");
            if (!v) return std::nullopt;
            std::uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc{} || end != v->data() + v->size()) {
                error = "--seed needs a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--no-mouse") {
            options.noMouse = true;
        } else if (arg == "--screenshot") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            options.screenshot = *v;
        } else if (arg == "--state") {
            options.state = true;
        } else if (arg == "--square-pixels") {
            options.squarePixels = true;
        } else if (arg == "--scaling") {
            auto v = value("whole or sharp");
            if (!v) return std::nullopt;
            if (*v != "whole" && *v != "sharp") {
                error = "--scaling is whole or sharp, not \"" + *v + "\"";
                return std::nullopt;
            }
            options.sharpScaling = *v == "sharp";
        } else if (arg == "--fullscreen") {
            options.fullScreen = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--scale") {
            auto v = value("a number from 1 to 10");
            if (!v) return std::nullopt;
            int scale = 0;
            const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), scale);
            if (ec != std::errc{} || end != v->data() + v->size() || scale < 1 || scale > 10) {
                error = "--scale needs a number from 1 to 10, not \"" + *v + "\"";
                return std::nullopt;
            }
            options.scale = scale;
        } else if (arg == "--record") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            options.record = *v;
        } else if (arg == "--resume") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            options.resume = *v;
        } else if (arg == "--new") {
            options.newGame = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (options.headless && options.input.empty()) {
        error = "--headless needs --input FILE";
        return std::nullopt;
    }
    if (options.headless && (!options.record.empty() || !options.resume.empty() || options.newGame)) {
        error = "--new, --record and --resume belong to the window";
        return std::nullopt;
    }
    if (options.newGame && (!options.record.empty() || !options.resume.empty())) {
        error = "--new plays a game kept in the state folder; --record and --resume name their own file";
        return std::nullopt;
    }
    if (!options.resume.empty() && (!options.record.empty() || options.seed || options.noMouse)) {
        error = "--resume goes on with its recording's seed and mouse, and appends to it";
        return std::nullopt;
    }
    if (!options.headless && (!options.input.empty() || !options.screenshot.empty() || options.state)) {
        error = "--input, --screenshot and --state belong to --headless";
        return std::nullopt;
    }
    return options;
}

}  // namespace sevantik
