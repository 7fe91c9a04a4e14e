#include "app/command_line.h"

#include <charconv>

namespace sevantik {

const char* usageText() {
    return "usage: sevantik [--square-pixels]\n"
           "       sevantik --headless --input FILE [--seed N] [--no-mouse] [--screenshot OUT.png] [--state]\n";
}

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
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (options.headless && options.input.empty()) {
        error = "--headless needs --input FILE";
        return std::nullopt;
    }
    if (!options.headless && (!options.input.empty() || !options.screenshot.empty() || options.state)) {
        error = "--input, --screenshot and --state belong to --headless";
        return std::nullopt;
    }
    return options;
}

}  // namespace sevantik
