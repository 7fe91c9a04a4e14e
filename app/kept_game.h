// SPDX-License-Identifier: GPL-3.0-or-later
// Going on with a kept game: from the last snapshot of its recording, so
// that however long the game, it goes on at once; and where the recording is
// an older version's, as soundly as can be, saying so.
#pragma once

#include <functional>
#include <optional>

#include "app/screens.h"
#include "platform/script.h"

namespace sevantik {

/// What the player is told of a kept game that may go on otherwise than it
/// was played (code page 437), for `version`, the version of the recording's
/// last lines, and whether it went on from its last snapshot; "" for none.
std::string keptGameNotice(int version, bool fromSnapshot, int ownVersion = kRecordingVersion);

/// Refuses (FatalError, with its line and why) a recording whose last
/// snapshot cannot be read, before anything is played.
void checkKeptGame(const ScriptReader& recording);

/// Sets the game's machine to play `recording` and go on live after it. A
/// recording of this program's version goes on from its last snapshot with
/// the waits after it, which gives what replaying it whole gives; one of an
/// older version goes on from its last snapshot without them (they could
/// play otherwise now), or without a snapshot is replayed whole. Tells the
/// player of either through the machine's notice. Returns the turn play goes
/// on with, none for a game to be played from the start-up. A bad snapshot
/// is refused with its line (FatalError).
std::optional<Transfer> goOnWith(Game& game, ScriptReader recording, int ownVersion = kRecordingVersion);

/// Plays the game on from `from`, or from the start-up.
void playOn(Game& game, std::optional<Transfer> from, const std::function<void(ScreenId)>& reached = {});

}  // namespace sevantik
