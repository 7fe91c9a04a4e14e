// SPDX-License-Identifier: GPL-3.0-or-later
// The window program: the game in an SDL window. `sevantik` hands a run
// over to it, so that headless runs load no display or sound library.
#include <csignal>
#include <iostream>

#include "app/command_line.h"
#include "app/window_game.h"
#include "platform/machine.h"
#include "texts/catalog.h"

int main(int argc, char** argv) {
    using namespace sevantik;
    // A file-size limit makes a write fail, which the recording reports; it must not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    chooseTerminalLanguage(args);
    std::string error;
    const auto options = parseCommandLine(args, error);
    if (!options) {
        std::cerr << "sevantik: " << error << "\n" << usageText();
        return 2;
    }
    if (options->headless || options->help || options->version) {
        std::cerr << trTerminal("sevantik-window spielt im Fenster; sevantik spielt ohne und beantwortet --help und --version")
                  << "\n";
        return 2;
    }
    try {
        return runWindow(*options);
    } catch (const FatalError& fatal) {
        std::cerr << "sevantik: " << fatal.what() << "\n";
        return 1;
    } catch (const QuitRequested&) {
        return 0;
    }
}
