// Sevantik in a web page. The page passes its address's parameters as the
// command line (?seed=7&mute becomes --seed 7 --mute); the pictures are in
// the program's file system before it starts.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/screens.h"
#include "platform/browser_machine.h"
#include "screen/screen_text.h"

namespace {

using namespace sevantik;

int playInPage(const Options& options) {
    BrowserOptions browser;
    browser.mute = options.mute;
    browser.noMouse = options.noMouse;
    BrowserMachine machine(browser);
    Console console(machine);
    UniformRandom random(0);  // the start-up seeds it, from the clock unless a seed is given
    Game game(console, random, options.seed);
    try {
        play(game);
    } catch (const QuitRequested&) {
    }
    return 0;
}

std::string refusal(const Options& options) {
    if (options.headless) return "--headless runs on the command line, not in the browser";
    if (options.help || options.version) return "--help and --version belong to the command line";
    // The page decides the size and full screen; the square pixels are the page's too.
    return {};
}

}  // namespace

/// The screen as the headless run prints it: 25 lines of 40 characters.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sevantik_screen_text() {
    static std::string text;
    BrowserMachine* machine = BrowserMachine::current();
    text = machine != nullptr ? screenTextUtf8(machine->pixels()) : std::string{};
    return text.c_str();
}

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (options) error = refusal(*options);
    if (!error.empty()) {
        std::cerr << "sevantik: " << error << "\n";
        tellPageGameEnded(error);
        return 2;
    }
    try {
        playInPage(*options);
    } catch (const FatalError& fatal) {
        std::cerr << "sevantik: " << fatal.what() << "\n";
        tellPageGameEnded(fatal.what());
        return 1;
    }
    tellPageGameEnded("");
    return 0;
}
