// The games the window keeps without being asked: the one being played,
// recorded as it goes, and the one before it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/script.h"

namespace sevantik {

/// The folder for them: $XDG_STATE_HOME/sevantik, by default
/// ~/.local/state/sevantik, made when it is missing. None, with the reason in
/// `problem`, when there is none to be had.
std::optional<std::filesystem::path> stateFolder(std::string& problem);

struct SavedGames {
    std::filesystem::path folder;
    std::filesystem::path current() const { return folder / "current-game.txt"; }
    std::filesystem::path previous() const { return folder / "previous-game.txt"; }
    /// The current game becomes the previous one, in place of the one before.
    void keepAsPrevious() const;
};

/// A recording's text as a recording: refuses (FatalError) a script that is
/// none or names no seed.
ScriptReader recordingOf(std::string text, const std::string& name);
/// True when a player typed or clicked anything in it.
bool hasInput(ScriptReader recording);

}  // namespace sevantik
