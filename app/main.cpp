// Sevantik: the shipping business game of the eighties, for one to four shipowners.
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/screens.h"
#include "game/state_json.h"
#include "platform/headless_machine.h"
#include "platform/input_recorder.h"
#include "platform/screenshot.h"
#include "screen/screen_text.h"
#ifdef SEVANTIK_HAVE_SDL
#include "platform/sdl_machine.h"
#endif

namespace {

using namespace sevantik;

int runHeadless(const Options& options) {
    std::vector<ScriptEvent> script = readScript(options.input);
    // A recording names the seed and the mouse it was played with; the command line may overrule the seed.
    const ScriptSettings settings = takeSettings(script);
    HeadlessMachine machine(std::move(script), !(options.noMouse || settings.noMouse));
    Console console(machine);
    UniformRandom random(0);  // the start-up seeds it
    Game game(console, random, options.seed ? options.seed : settings.seed);
    try {
        play(game);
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

int runWindow(const Options& options) {
#ifdef SEVANTIK_HAVE_SDL
    SdlOptions window;
    window.squarePixels = options.squarePixels;
    window.fullScreen = options.fullScreen;
    window.mute = options.mute;
    window.noMouse = options.noMouse;
    window.windowWidth = kScreenWidth * options.scale;
    window.windowHeight = (options.squarePixels ? kScreenHeight : kScreenHeight * 6 / 5) * options.scale;
    // A resumed game is the recording played again, then more of it.
    std::vector<ScriptEvent> recorded;
    ScriptSettings settings{options.seed, options.noMouse};
    if (!options.resume.empty()) {
        recorded = readScript(options.resume);
        settings = takeSettings(recorded);
        if (!settings.seed) throw FatalError("the recording " + options.resume + " names no seed");
        window.noMouse = settings.noMouse;
    }
    SdlMachine machine(window);
    Console console(machine);
    // The start-up seeds the draws, from the clock unless a seed is given; a
    // recording must name the seed, so it is taken from the clock here.
    const std::string recording = options.resume.empty() ? options.record : options.resume;
    if (!recording.empty() && !settings.seed) settings.seed = UniformRandom::clockSeed();
    std::unique_ptr<InputRecorder> recorder;
    if (!recording.empty()) {
        const bool resumed = !options.resume.empty();
        recorder = std::make_unique<InputRecorder>(recording, resumed, settings, machine.milliseconds());
        if (resumed) machine.replayFirst(std::move(recorded));
        machine.observeInput([&, live = false](const ScriptEvent& event) mutable {
            if (machine.replaying()) return;
            if (!live && resumed) recorder->restartAt(machine.liveFrom());
            live = true;
            recorder->note(machine.milliseconds(), event);
        });
    }
    const std::optional<std::uint64_t> seed = settings.seed;
    UniformRandom random(0);
    Game game(console, random, seed);
    try {
        play(game);
    } catch (const QuitRequested&) {
        // A recording ends with the last input; played again, it stops where the window was closed.
    }
    return 0;
#else
    (void)options;
    std::cerr << "sevantik: built without a window; use --headless\n";
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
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
        return options->headless ? runHeadless(*options) : runWindow(*options);
    } catch (const FatalError& fatal) {
        std::cerr << "sevantik: " << fatal.what() << "\n";
        return 1;
    } catch (const QuitRequested&) {
        return 0;
    }
}
