// SPDX-License-Identifier: GPL-3.0-or-later
// Sevantik in a web page. The page passes its address's parameters as the
// command line (?seed=7&mute becomes --seed 7 --mute, ?room=ROOM --join with
// the page's address) and the language it chose; the pictures, and the game
// the page keeps, are in the program's file system before it starts.
#include <emscripten.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/browser_room.h"
#include "app/command_line.h"
#include "app/continue_question.h"
#include "app/kept_game.h"
#include "app/notice_painter.h"
#include "app/saved_games.h"
#include "app/screens.h"
#include "platform/browser_machine.h"
#include "platform/recording_file.h"
#include "screen/screen_text.h"
#include "texts/catalog.h"
#include "texts/cp437.h"

// The page's store of the game being played and the one before it, in web/game_store.js.
extern "C" {
/// 1 when the page was asked to go on with its game without asking (a game file was loaded).
int sevantik_store_open();
void sevantik_store_begin(const char* header);
void sevantik_store_append(const char* text);
void sevantik_store_flush();
void sevantik_store_keep_as_previous();
/// The current game cannot be read: it is kept aside, never offered, and never dropped.
void sevantik_store_set_aside();
void sevantik_store_forget();
}

namespace {

using namespace sevantik;

// Where the page puts its kept game, and a loaded file to be looked at.
constexpr const char* kKeptGame = "current-game.txt";
constexpr const char* kLoadedGame = "loaded-game.txt";

/// The recording goes to the page, which keeps it and offers it for download.
class PageRecording : public RecordingSink {
public:
    void step(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) override {
        sevantik_store_append((std::exchange(before, {}) + recordingStep(events, advanceMs)).c_str());
    }
    void snapshot(const std::string& text) override {
        sevantik_store_append((std::exchange(before, {}) + recordingSnapshot(text)).c_str());
    }
    std::string before;  // written before the next lines: a kept game of an older version says it goes on under this one
    void checkpoint() override { sevantik_store_flush(); }
};

/// The page's game: one with anything played in it is offered, or played on
/// at once when the player loaded it; anything else is put aside.
std::optional<ScriptReader> keptGame(const Options& options, bool& ask, std::vector<std::string>& notices) {
    const bool atOnce = sevantik_store_open() != 0;
    std::error_code error;
    if (!std::filesystem::exists(kKeptGame, error)) return std::nullopt;
    std::optional<ScriptReader> kept;
    std::optional<DamagedTail> cut;
    try {
        kept = recordingOf(readScriptText(kKeptGame), kKeptGame, &cut);
        checkKeptGame(*kept);
    } catch (const FatalError& refused) {
        // Nothing kept is dropped because it cannot be read: the previous game stays too.
        sevantik_store_set_aside();
        notices.push_back(
            // TRANSLATORS: any width; a notice in a framed window, wrapped at blanks into lines of 34; %s says why
            trf("Das letzte Spiel lässt sich nicht lesen und ist beiseitegelegt: %s", {cp437::fromUtf8(refused.what())}));
        return std::nullopt;
    }
    if (cut) notices.push_back(damagedTailNotice(*cut));
    std::filesystem::remove(kKeptGame, error);
    if (!hasInput(*kept)) {
        sevantik_store_forget();
        return std::nullopt;
    }
    if (options.newGame && !atOnce) {
        sevantik_store_keep_as_previous();
        return std::nullopt;
    }
    ask = !atOnce;
    return kept;
}

int playInPage(const Options& options) {
    bool ask = false;
    std::vector<std::string> notices;
    std::optional<ScriptReader> resumed = keptGame(options, ask, notices);
    BrowserOptions browser;
    browser.mute = options.mute;
    browser.noMouse = resumed && !ask ? resumed->settings().noMouse : options.noMouse;
    BrowserMachine machine(browser);
    for (const std::string& text : notices) machine.notice(text);

    // The question and its answer belong to neither game.
    if (ask) {
        if (askToContinue(machine)) {
            machine.setMouse(!resumed->settings().noMouse);
        } else {
            resumed.reset();
            sevantik_store_keep_as_previous();
        }
    }
    // The question was asked in the page's language; a kept game speaks its own.
    ScriptSettings settings{options.seed, options.noMouse, language()};
    if (resumed) {
        settings = resumed->settings();
        setLanguage(settings.language.empty() ? kGerman : settings.language);
    } else {
        // A recording must name its seed, so the clock's is taken here.
        if (!settings.seed) settings.seed = UniformRandom::clockSeed();
        sevantik_store_begin(recordingHeader(settings, machine.milliseconds(), machine.dayMs()).c_str());
    }
    PageRecording recording;
    if (resumed) recording.before = recordingGoesOn(settings.lastVersion);
    machine.record(&recording);

    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, settings.seed);
    // A kept game goes on from its last snapshot, at once however long it is.
    std::optional<Transfer> from;
    if (resumed) from = goOnWith(game, std::move(*resumed));
    bool finished = false;
    try {
        playOn(game, from, [&](ScreenId to) {
            // Every turn's start is forced to the disk with its snapshot; the round's last turn before the quarter runs.
            if (to == ScreenId::QuarterProcessing) machine.checkpoint();
            // A finished game is not offered again; it stays as the previous one.
            if (to == ScreenId::Award && !finished) {
                finished = true;
                sevantik_store_keep_as_previous();
            }
        });
    } catch (const QuitRequested&) {
    }
    machine.checkpoint();
    return 0;
}

std::string refusal(const Options& options) {
    if (options.headless) return trTerminal("--headless spielt auf der Kommandozeile, nicht im Browser");
    if (options.help || options.version) return trTerminal("--help und --version gehören zur Kommandozeile");
    if (options.host)
        // TRANSLATORS: sevantik --host and ?room= stay as they are; RAUM stands for the room's code
        return trTerminal("einen Raum öffnet sevantik --host; die Seite nimmt mit ?room=RAUM einen Platz in einem");
    if (!options.record.empty() || !options.resume.empty())
        // TRANSLATORS: the names in brackets are the page's buttons
        return trTerminal("--record und --resume nennen Dateien; die Seite hebt ihr Spiel selbst auf (Spiel speichern, Spiel laden)");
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

/// F1's help as the window shows it, painted over an empty picture, as text:
/// what the page's help must say line by line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sevantik_window_help_page() {
    static std::string text;
    BrowserMachine* machine = BrowserMachine::current();
    if (machine == nullptr) return "";
    Machine::Pixels pixels{};
    paintNotice(pixels, machine->mode(), machine->help(), true);
    text = screenTextUtf8(pixels);
    return text.c_str();
}

namespace {
char loadedGameName[256];
std::string loadedGameReason;
int loadedWholeBytes = -1;
}  // namespace

/// Where the page writes the name the player knows the loaded file by (UTF-8, ending in 0).
extern "C" EMSCRIPTEN_KEEPALIVE char* sevantik_loaded_game_name() { return loadedGameName; }

/// Whether the file the page put at loaded-game.txt can be played on: 0
/// yes, 1 it is no recording, and sevantik_loaded_game_reason() says why as
/// the native reader does (the line and what is wrong with it), 2 nothing
/// was played in it.
extern "C" EMSCRIPTEN_KEEPALIVE int sevantik_loaded_game_problem() {
    loadedGameName[sizeof loadedGameName - 1] = '\0';
    loadedGameReason.clear();
    loadedWholeBytes = -1;
    try {
        std::optional<DamagedTail> cut;
        ScriptReader loaded = recordingOf(readScriptText(kLoadedGame), loadedGameName, &cut);
        checkKeptGame(loaded);
        if (cut) loadedWholeBytes = static_cast<int>(cut->wholeBytes);
        return hasInput(std::move(loaded)) ? 0 : 2;
    } catch (const FatalError& refused) {
        loadedGameReason = refused.what();
        return 1;
    }
}

/// How much of the last file looked at is played on: its bytes up to its
/// last whole wait when its tail was damaged, else -1 (all of it).
extern "C" EMSCRIPTEN_KEEPALIVE int sevantik_loaded_game_whole_bytes() { return loadedWholeBytes; }

/// Why the last file looked at is no recording, in UTF-8.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sevantik_loaded_game_reason() { return loadedGameReason.c_str(); }

int main(int argc, char** argv) {
    // The page names the language it chose, from its address or the browser's languages.
    const std::vector<std::string> args(argv + 1, argv + argc);
    chooseTerminalLanguage(args);
    std::string error;
    const auto options = parseCommandLine(args, error);
    if (options) error = refusal(*options);
    if (!error.empty()) {
        std::cerr << "sevantik: " << error << "\n";
        tellPageGameEnded(error);
        return 2;
    }
    try {
        if (options->join.empty()) {
            playInPage(*options);
        } else {
            playRoomInPage(*options);
        }
    } catch (const FatalError& fatal) {
        std::cerr << "sevantik: " << fatal.what() << "\n";
        tellPageGameEnded(fatal.what());
        return 1;
    }
    tellPageGameEnded("");
    return 0;
}
