#include "app/window_game.h"

#include <memory>
#include <optional>

#include "app/continue_question.h"
#include "app/help_texts.h"
#include "app/kept_game.h"
#include "app/notice_painter.h"
#include "app/saved_games.h"
#include "app/screens.h"
#include "platform/recording_file.h"
#include "platform/sdl_machine.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

/// The notice of a game that is not recorded, and why.
std::string unrecorded(const std::string& why) {
    // TRANSLATORS: any width; a notice in a framed window, wrapped at blanks into lines of 34; %s says why
    return trf("Das Spiel wird nicht aufgezeichnet:\n%s", {why});
}

/// Where this run's game is recorded, and the recording it continues.
struct Keeping {
    std::unique_ptr<RecordingFile> file;
    std::optional<ScriptReader> resumed;
    std::optional<SavedGames> saved;  // games kept without being asked
    bool ask = false;                 // whether to go on with the saved one
    std::vector<std::string> notices;
};

void continueFrom(Keeping& keeping, const std::string& path) {
    keeping.file = std::make_unique<RecordingFile>(path, RecordingFile::Mode::Continue);
    keeping.resumed = recordingOf(keeping.file->takeText(), path);
    checkKeptGame(*keeping.resumed);
}

/// The state folder's game: offered when there is an unfinished one with
/// anything played in it, kept as the previous game when it cannot be.
void findSavedGame(Keeping& keeping, const Options& options) {
    std::string problem;
    const auto folder = stateFolder(problem);
    if (!folder) {
        keeping.notices.push_back(unrecorded(problem));
        return;
    }
    keeping.saved = SavedGames{*folder};
    const SavedGames& saved = *keeping.saved;
    std::error_code error;
    if (!std::filesystem::exists(saved.current(), error)) return;
    try {
        continueFrom(keeping, saved.current().string());
    } catch (const RecordingInUse&) {
        // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34
        keeping.notices.push_back(unrecorded(tr("das letzte Spiel ist in einem anderen Fenster offen.")));
        keeping.saved.reset();
        return;
    } catch (const FatalError&) {
        // Unreadable as a game: it is kept aside, and a new one begins.
        keeping.file.reset();
        saved.keepAsPrevious();
        return;
    }
    if (!hasInput(*keeping.resumed)) {
        keeping.file.reset();
        keeping.resumed.reset();
        std::filesystem::remove(saved.current(), error);
    } else if (options.newGame) {
        keeping.file.reset();
        keeping.resumed.reset();
        saved.keepAsPrevious();
    } else {
        keeping.ask = true;
    }
}

}  // namespace

int runWindow(const Options& options) {
    Keeping keeping;
    // Every file is opened and checked before the window opens.
    if (!options.record.empty()) {
        keeping.file = std::make_unique<RecordingFile>(options.record, RecordingFile::Mode::New);
    } else if (!options.resume.empty()) {
        continueFrom(keeping, options.resume);
    } else {
        findSavedGame(keeping, options);
    }

    SdlOptions window;
    window.squarePixels = options.squarePixels;
    window.fullScreen = options.fullScreen;
    window.mute = options.mute;
    window.noMouse = options.noMouse;
    window.windowWidth = kScreenWidth * options.scale;
    window.sharpScaling = options.sharpScaling;
    window.windowHeight = windowHeightFor(options.scale, options.squarePixels);
    window.paintNotice = paintNotice;
    if (keeping.resumed && !keeping.ask) window.noMouse = keeping.resumed->settings().noMouse;
    SdlMachine machine(window);
    for (const std::string& text : keeping.notices) machine.notice(text);
    machine.setHelp(startUpHelp());

    // The question and its answer belong to neither game.
    if (keeping.ask) {
        if (askToContinue(machine)) {
            machine.setMouse(!keeping.resumed->settings().noMouse);
        } else {
            keeping.file.reset();
            keeping.resumed.reset();
            keeping.saved->keepAsPrevious();
        }
    }
    if (keeping.saved && !keeping.file) {
        try {
            keeping.file = std::make_unique<RecordingFile>(keeping.saved->current().string(), RecordingFile::Mode::New);
        } catch (const FatalError&) {
            // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34
            machine.notice(unrecorded(tr("der Spielstand lässt sich nicht anlegen.")));
            keeping.saved.reset();
        }
    }

    // The question was asked in the player's language; the game speaks its own.
    ScriptSettings settings{options.seed, options.noMouse, language()};
    if (keeping.resumed) {
        settings = keeping.resumed->settings();
        setLanguage(settings.language.empty() ? kGerman : settings.language);
    } else if (keeping.file) {
        // A recording must name its seed, so the clock's is taken here.
        if (!settings.seed) settings.seed = UniformRandom::clockSeed();
        keeping.file->begin(settings, machine.milliseconds(), machine.dayMs());
    }
    if (keeping.file) {
        keeping.file->onStop([&machine](const std::string& text) { machine.notice(text); });
        if (keeping.resumed) keeping.file->goesOnFrom(settings.lastVersion);
        machine.record(keeping.file.get());
    }

    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, settings.seed);
    std::optional<Transfer> from;
    if (keeping.resumed) from = goOnWith(game, std::move(*keeping.resumed));
    try {
        playOn(game, from, [&](ScreenId to) {
            machine.setHelp(helpText(to));
            if (to == ScreenId::NextPlayer) machine.checkpoint();
            // A finished game is not offered again; it stays as the previous one.
            if (to == ScreenId::Award && keeping.saved) {
                machine.checkpoint();
                keeping.saved->keepAsPrevious();
                keeping.saved.reset();
            }
        });
    } catch (const QuitRequested&) {
        // A recording ends with the last wait; played again, it stops where the window was closed.
    }
    return 0;
}

}  // namespace sevantik
