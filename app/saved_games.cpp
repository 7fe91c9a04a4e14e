#include "app/saved_games.h"

#include <cstdlib>
#include <system_error>

#include "platform/machine.h"
#include "texts/catalog.h"

namespace sevantik {

std::optional<std::filesystem::path> stateFolder(std::string& problem) {
    std::filesystem::path base;
    // Relative paths in the variable are to be ignored, as the base directory rules say.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "state";
    } else {
        // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34
        problem = tr("kein Ordner für Spielstände (HOME ist nicht gesetzt).");
        return std::nullopt;
    }
    const std::filesystem::path folder = base / "sevantik";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34; %s is the folder
        problem = trf("der Ordner %s lässt sich nicht anlegen.", {folder.string()});
        return std::nullopt;
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
    return folder;
}

void SavedGames::keepAsPrevious() const {
    std::error_code error;
    std::filesystem::rename(current(), previous(), error);
}

ScriptReader recordingOf(std::string text, const std::string& name) {
    ScriptReader reader(std::move(text));
    if (!reader.settings().recording)
        // TRANSLATORS: "recording 1" is the first line of a recording, as its file has it
        throw FatalError(trTerminal("%s is no recording of a game (its first line is not \"recording 1\")", {name}));
    if (!reader.settings().seed) throw FatalError(trTerminal("the recording %s names no seed", {name}));
    return reader;
}

bool hasInput(ScriptReader recording) {
    while (const auto event = recording.next()) {
        if (event->kind == ScriptEvent::Kind::Key || event->kind == ScriptEvent::Kind::Press) return true;
    }
    return false;
}

}  // namespace sevantik
