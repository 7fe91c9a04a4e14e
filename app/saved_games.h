// SPDX-License-Identifier: GPL-3.0-or-later
// The games the window keeps without being asked: the one being played,
// recorded as it goes, and the one before it. Nothing kept is ever removed
// or replaced because another file could not be read.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording_file.h"
#include "platform/script.h"

namespace sevantik {

/// The folder for them: $XDG_STATE_HOME/sevantik, by default
/// ~/.local/state/sevantik, made when it is missing. None, with the reason in
/// `problem` (code page 437), when there is none to be had or the folder is
/// not the player's own: a link, another user's, or writable by others.
std::optional<std::filesystem::path> stateFolder(std::string& problem);

struct SavedGames {
    std::filesystem::path folder;
    std::filesystem::path current() const { return folder / "current-game.txt"; }
    std::filesystem::path previous() const { return folder / "previous-game.txt"; }
    /// The current game becomes the previous one, in place of the one before.
    bool keepAsPrevious() const;
    /// The current game, which cannot be read, under a name of its own
    /// beside the others (kept, never offered); that name, or none when it
    /// could not be moved.
    std::optional<std::string> setAside() const;
};

/// A recording's text as a recording: refuses (FatalError) a script that is
/// none or names no seed. With `cut`, a recording whose tail is damaged is
/// taken up to its last whole wait, and `cut` says what was dropped.
ScriptReader recordingOf(std::string text, const std::string& name, std::optional<DamagedTail>* cut = nullptr);
/// True when a player typed or clicked anything in it.
bool hasInput(ScriptReader recording);

/// Where a window run's game is recorded and the recording it continues,
/// found before the window opens.
struct Keeping {
    std::unique_ptr<RecordingFile> file;
    std::optional<ScriptReader> resumed;
    std::optional<SavedGames> saved;  // games kept without being asked
    bool ask = false;                 // whether to go on with the saved one
    std::vector<std::string> notices;  // for the player, in code page 437
};

/// The notice of a game that is not recorded, and why.
std::string unrecorded(const std::string& why);
/// What the player is told of a recording whose damaged tail was cut off.
std::string damagedTailNotice(const DamagedTail& cut);
/// Opens the recording at `path` to go on with it: a damaged tail is cut
/// off, and a file that may not be written is played on unrecorded; the
/// player is told of both. Throws FatalError for a file that is no recording.
void continueFrom(Keeping& keeping, const std::string& path);
/// The state folder's game: offered when there is an unfinished one with
/// anything played in it (kept as the previous game instead with `newGame`),
/// set aside with a word to the player when it cannot be read.
void findSavedGame(Keeping& keeping, bool newGame);
/// The state folder's new current game, once nothing is to be continued.
void recordNewGame(Keeping& keeping);

}  // namespace sevantik
