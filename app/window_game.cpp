// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_game.h"

#include <memory>
#include <optional>

#include "app/continue_question.h"
#include "app/kept_game.h"
#include "app/notice_painter.h"
#include "app/room_window.h"
#include "app/saved_games.h"
#include "app/screens.h"
#include "platform/recording_file.h"
#include "platform/sdl_machine.h"
#include "texts/catalog.h"

namespace sevantik {

SdlOptions windowOptions(const Options& options) {
    SdlOptions window;
    window.squarePixels = options.squarePixels;
    window.fullScreen = options.fullScreen;
    window.mute = options.mute;
    window.noMouse = options.noMouse;
    window.windowWidth = kScreenWidth * options.scale;
    window.sharpScaling = options.sharpScaling;
    window.windowHeight = windowHeightFor(options.scale, options.squarePixels);
    window.paintNotice = paintNotice;
    return window;
}

int runWindow(const Options& options) {
#ifdef SEVANTIK_HAVE_ROOMS
    if (options.host || !options.join.empty()) return runRoomWindow(options);
#else
    if (options.host || !options.join.empty())
        throw FatalError(trTerminal("ohne Server gebaut; --host und --join gibt es hier nicht"));
#endif
    Keeping keeping;
    // Every file is opened and checked before the window opens.
    if (!options.record.empty()) {
        keeping.file = std::make_unique<RecordingFile>(options.record, RecordingFile::Mode::New);
    } else if (!options.resume.empty()) {
        continueFrom(keeping, options.resume);
    } else {
        findSavedGame(keeping, options.newGame);
    }

    SdlOptions window = windowOptions(options);
    if (keeping.resumed && !keeping.ask) window.noMouse = keeping.resumed->settings().noMouse;
    SdlMachine machine(window);
    const auto tell = [&] {
        for (const std::string& text : keeping.notices) machine.notice(text);
        keeping.notices.clear();
    };
    tell();

    // The question and its answer belong to neither game.
    if (keeping.ask) {
        if (askToContinue(machine)) {
            machine.setMouse(!keeping.resumed->settings().noMouse);
        } else {
            keeping.file.reset();
            keeping.resumed.reset();
            if (!keeping.saved->keepAsPrevious()) {
                keeping.notices.push_back(unrecorded(
                    // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34
                    tr("das letzte Spiel lässt sich nicht zum vorigen machen.")));
                keeping.saved.reset();
            }
        }
    }
    recordNewGame(keeping);
    tell();

    // The question was asked in the player's language; the game speaks its own.
    ScriptSettings settings{options.seed, options.noMouse, language()};
    if (keeping.resumed) {
        settings = keeping.resumed->settings();
        setLanguage(settings.language.empty() ? kGerman : settings.language);
    } else if (keeping.file) {
        // A recording must name its seed, so the clock's is taken here.
        if (!settings.seed) settings.seed = UniformRandom::clockSeed();
    }
    if (keeping.file && keeping.file->readOnly().empty()) {
        // Told before the header is written, which a full disk can refuse as well as any later line.
        keeping.file->onStop([&machine](const std::string& text) { machine.notice(text); });
        if (keeping.resumed) {
            keeping.file->goesOnFrom(settings.lastVersion);
        } else {
            keeping.file->begin(settings, machine.milliseconds(), machine.dayMs());
        }
        machine.record(keeping.file.get());
    }

    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, settings.seed);
    std::optional<Transfer> from;
    if (keeping.resumed) from = goOnWith(game, std::move(*keeping.resumed));
    try {
        playOn(game, from, [&](ScreenId to) {
            // Every turn's start is forced to the disk with its snapshot; the round's last turn before the quarter runs.
            if (to == ScreenId::QuarterProcessing) machine.checkpoint();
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
