// SPDX-License-Identifier: GPL-3.0-or-later
// Sevantik: the shipping business game of the eighties, for one to four shipowners.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/kept_game.h"
#include "app/screens.h"
#include "platform/headless_machine.h"
#include "platform/install_dirs.h"
#include "platform/screenshot.h"
#include "rules/state_json.h"
#include "screen/screen_text.h"
#include "texts/catalog.h"

namespace {

using namespace sevantik;

int runHeadless(const Options& options) {
    ScriptReader script(readScriptText(options.input));
    const ScriptSettings settings = script.settings();
    // A recording plays as it was played; a hand-written script's seed and language may be overruled.
    if (settings.recording && (options.seed || options.noMouse || !options.language.empty()))
        throw FatalError(trTerminal("eine Aufzeichnung spielt mit dem Startwert, der Maus und der Sprache, mit denen sie aufgezeichnet wurde"));
    // Without a window nobody's settings are asked: the same script plays the same game anywhere.
    setLanguage(!options.language.empty() ? options.language
                : !settings.language.empty() ? settings.language
                                             : std::string(kGerman));
    const bool mouse = !(options.noMouse || settings.noMouse);
    std::optional<HeadlessMachine> held;
    std::optional<ScriptReader> recording;
    if (settings.recording) {
        held.emplace(std::vector<ScriptEvent>{}, mouse);
        recording.emplace(std::move(script));
    } else {
        held.emplace(std::move(script), mouse);
    }
    HeadlessMachine& machine = *held;
    Console console(machine);
    UniformRandom random(0);  // the start-up seeds it
    Game game(console, random, options.seed ? options.seed : settings.seed);
    // A recording plays on from its last snapshot, as the window goes on with it.
    std::optional<Transfer> from;
    if (recording) from = goOnWith(game, std::move(*recording));
    try {
        playOn(game, from);
    } catch (const ScriptFinished&) {
    } catch (const QuitRequested&) {
        // Closed like the window: the run ends there, and says what it showed.
    }
    std::cout << screenTextUtf8(machine.pixels());
    if (options.state) std::cout << stateToJson(game.state).dump() << "\n";
    if (!options.screenshot.empty()) {
        std::string error;
        if (!writePng(options.screenshot, displayImage(machine), error)) {
            std::cerr << "sevantik: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

#ifdef SEVANTIK_HAVE_SDL
/// The window program: beside this one in the build, in the helpers' folder when installed.
std::filesystem::path windowProgram() {
    std::vector<std::filesystem::path> folders = installFolders(InstallDir::Helpers);
    if (const std::filesystem::path self = programFolder(); !self.empty()) folders.insert(folders.begin(), self);
    return firstExisting(folders, "sevantik-window");
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    chooseTerminalLanguage(args);
    std::string error;
    const auto options = parseCommandLine(args, error);
    if (!options) {
        std::cerr << "sevantik: " << error << "\n" << usageText();
        return 2;
    }
    if (options->help) {
        std::cout << usageText();
        return 0;
    }
    if (options->version) {
        std::cout << versionText();
        return 0;
    }
    try {
        if (options->headless) return runHeadless(*options);
#ifdef SEVANTIK_HAVE_SDL
        // The window is a program of its own, so that this one needs no SDL.
        const std::filesystem::path window = windowProgram();
        if (window.empty()) throw FatalError(trTerminal("das Fensterprogramm sevantik-window fehlt neben sevantik"));
        const std::string path = window.string();
        argv[0] = const_cast<char*>(path.c_str());
        ::execv(path.c_str(), argv);
        throw FatalError(trTerminal("das Fensterprogramm %s lässt sich nicht starten: %s", {path, std::strerror(errno)}));
#else
        std::cerr << "sevantik: " << trTerminal("ohne Fenster gebaut; --headless spielt ohne") << "\n";
        return 1;
#endif
    } catch (const FatalError& fatal) {
        std::cerr << "sevantik: " << fatal.what() << "\n";
        return 1;
    } catch (const QuitRequested&) {
        return 0;
    }
}
