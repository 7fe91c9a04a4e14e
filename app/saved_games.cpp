// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/saved_games.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "app/kept_game.h"
#include "platform/machine.h"
#include "texts/catalog.h"
#include "texts/cp437.h"

namespace sevantik {

namespace {

/// Why a call failed, for a notice.
std::string screenReason(int error) {
    // TRANSLATORS: any width; why a file of the kept games cannot be written, in a notice wrapped into lines of 34
    if (error == ENOSPC) return tr("die Platte ist voll.");
    // TRANSLATORS: any width; why a file of the kept games cannot be written, in a notice wrapped into lines of 34
    if (error == EROFS) return tr("der Datenträger ist schreibgeschützt.");
    // TRANSLATORS: any width; why a file of the kept games cannot be written, in a notice wrapped into lines of 34
    if (error == EACCES || error == EPERM) return tr("es fehlt die Berechtigung.");
    return cp437::fromUtf8(std::strerror(error));
}

std::string folderName(const std::filesystem::path& folder) { return cp437::fromUtf8(folder.string()); }

}  // namespace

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
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    // Made by this call or found; either way it must be the player's own,
    // since the game writes and renames in it and reads back what it finds.
    struct stat info {};
    if ((::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) || ::lstat(folder.c_str(), &info) != 0) {
        // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34;
        // %s is the folder, then the reason
        problem = trf("der Ordner %s lässt sich nicht anlegen: %s", {folderName(folder), screenReason(errno)});
        return std::nullopt;
    }
    if (S_ISLNK(info.st_mode)) {
        // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34; %s is the folder
        problem = trf("der Ordner %s ist ein symbolischer Verweis.", {folderName(folder)});
    } else if (!S_ISDIR(info.st_mode)) {
        // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34; %s is the folder
        problem = trf("%s ist kein Ordner.", {folderName(folder)});
    } else if (info.st_uid != ::geteuid()) {
        // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34; %s is the folder
        problem = trf("der Ordner %s gehört einem anderen Benutzer.", {folderName(folder)});
    } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34; %s is the folder
        problem = trf("in den Ordner %s dürfen andere schreiben.", {folderName(folder)});
    } else {
        return folder;
    }
    return std::nullopt;
}

bool SavedGames::keepAsPrevious() const { return ::rename(current().c_str(), previous().c_str()) == 0; }

std::optional<std::string> SavedGames::setAside() const {
    constexpr int kMostAside = 999;
    for (int n = 1; n <= kMostAside; ++n) {
        const std::string name = "unreadable-game-" + std::to_string(n) + ".txt";
        const std::filesystem::path target = folder / name;
        // Never over another file: each one set aside keeps its own name.
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, current().c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return name;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
#endif
        // A file system without that: a second name, then the first one goes.
        if (::link(current().c_str(), target.c_str()) == 0) {
            ::unlink(current().c_str());
            return name;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

ScriptReader recordingOf(std::string text, const std::string& name, std::optional<DamagedTail>* cut) {
    std::optional<DamagedTail> tail;
    // A recording that ends with a whole write, as every one not cut short
    // does, has no damaged tail to look for: read as it is, however long.
    if (cut) tail = damagedTail(text);
    if (tail) text.resize(tail->wholeBytes);
    ScriptReader reader(std::move(text));
    if (!reader.settings().recording)
        // TRANSLATORS: "recording" is the first word of a recording, as its file has it
        throw FatalError(trTerminal("%s is no recording of a game (its first line is not \"recording\" and its version)", {name}));
    if (!reader.settings().seed) throw FatalError(trTerminal("the recording %s names no seed", {name}));
    if (cut) *cut = tail;
    return reader;
}

bool hasInput(ScriptReader recording) {
    while (const auto event = recording.next()) {
        if (event->kind == ScriptEvent::Kind::Key || event->kind == ScriptEvent::Kind::Press) return true;
    }
    return false;
}

std::string unrecorded(const std::string& why) {
    // TRANSLATORS: any width; a notice in a framed window, wrapped at blanks into lines of 34; %s says why
    return trf("Das Spiel wird nicht aufgezeichnet:\n%s", {why});
}

std::string damagedTailNotice(const DamagedTail& cut) {
    // TRANSLATORS: any width; a notice in a framed window, wrapped at blanks into lines of 34;
    // %s is the number of the first damaged line
    return trf("Das Ende der Aufzeichnung war beschädigt (ab Zeile %s). Das Spiel geht vor der letzten Eingabe "
               "weiter, die verloren ist.",
               {std::to_string(cut.line)});
}

void continueFrom(Keeping& keeping, const std::string& path) {
    auto file = std::make_unique<RecordingFile>(path, RecordingFile::Mode::Continue);
    std::optional<DamagedTail> cut;
    ScriptReader reader = recordingOf(file->takeText(), path, &cut);
    checkKeptGame(reader);
    // Known to be a recording now, so it may be written to.
    // Told here: the window that would hear of it is not open yet.
    if (!file->keepUpTo(cut ? cut->wholeBytes : std::string::npos))
        // TRANSLATORS: any width; why the game is no longer recorded, in a notice wrapped into lines of 34
        keeping.notices.push_back(unrecorded(tr("die Aufzeichnung lässt sich nicht fortsetzen.")));
    if (cut) keeping.notices.push_back(damagedTailNotice(*cut));
    if (!file->readOnly().empty()) keeping.notices.push_back(unrecorded(file->readOnly()));
    keeping.file = std::move(file);
    keeping.resumed = std::move(reader);
}

void findSavedGame(Keeping& keeping, bool newGame) {
    std::string problem;
    const auto folder = stateFolder(problem);
    if (!folder) {
        keeping.notices.push_back(unrecorded(problem));
        return;
    }
    keeping.saved = SavedGames{*folder};
    const SavedGames& saved = *keeping.saved;
    struct stat info {};
    if (::lstat(saved.current().c_str(), &info) != 0 && errno == ENOENT) return;
    try {
        continueFrom(keeping, saved.current().string());
    } catch (const RecordingInUse&) {
        // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34
        keeping.notices.push_back(unrecorded(tr("das letzte Spiel ist in einem anderen Fenster offen.")));
        keeping.saved.reset();
        return;
    } catch (const FatalError& error) {
        const auto* refused = dynamic_cast<const RecordingRefused*>(&error);
        const std::string reason = cp437::fromUtf8(refused ? refused->reason() : error.what());
        if (const auto name = saved.setAside()) {
            // TRANSLATORS: any width; a notice in a framed window, wrapped at blanks into lines of 34;
            // %1$s is the file's new name, %2$s why it cannot be read
            keeping.notices.push_back(trf("Das letzte Spiel lässt sich nicht lesen und liegt nun als %s beiseite: %s",
                                          {*name, reason}));
        } else {
            keeping.notices.push_back(
                // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34;
                // %s says why the last game cannot be read
                unrecorded(trf("das letzte Spiel lässt sich nicht lesen (%s) und nicht beiseitelegen.", {reason})));
            keeping.saved.reset();
        }
        return;
    }
    const bool writable = keeping.file->readOnly().empty();
    if (!hasInput(*keeping.resumed)) {
        // Nothing was played in it, so nothing is lost.
        keeping.file.reset();
        keeping.resumed.reset();
        if (!writable || ::unlink(saved.current().c_str()) != 0) keeping.saved.reset();
    } else if (newGame) {
        keeping.file.reset();
        keeping.resumed.reset();
        if (!writable || !saved.keepAsPrevious()) keeping.saved.reset();
    } else {
        keeping.ask = true;
    }
}

void recordNewGame(Keeping& keeping) {
    if (!keeping.saved || keeping.file) return;
    try {
        keeping.file = std::make_unique<RecordingFile>(keeping.saved->current().string(), RecordingFile::Mode::New);
    } catch (const RecordingRefused& refused) {
        keeping.notices.push_back(unrecorded(
            // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34;
            // %s says why
            trf("der Spielstand lässt sich nicht anlegen: %s",
                {refused.error() ? screenReason(refused.error()) : cp437::fromUtf8(refused.reason())})));
        keeping.saved.reset();
    }
}

}  // namespace sevantik
