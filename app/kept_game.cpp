// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/kept_game.h"

#include "app/snapshot.h"
#include "texts/catalog.h"

namespace sevantik {

std::string keptGameNotice(int version, bool fromSnapshot, int ownVersion) {
    if (version >= ownVersion) return {};
    if (fromSnapshot)
        // TRANSLATORS: any width; a notice in a framed window, wrapped at blanks into lines of 34
        return tr("Dieses Spiel hat eine ältere Sevantik-Version aufgehoben. Es geht am Anfang des letzten Zuges "
                  "weiter; was danach gespielt wurde, ist verloren.");
    // TRANSLATORS: any width; a notice in a framed window, wrapped at blanks into lines of 34
    return tr("Dieses Spiel hat eine ältere Sevantik-Version aufgehoben. Es wird nachgespielt und kann dabei "
              "anders verlaufen als damals.");
}

namespace {

KeptTurn lastTurn(const ScriptReader& recording) {
    try {
        return readSnapshot(recording.lastSnapshotText());
    } catch (const BadSnapshot& bad) {
        throw FatalError(trTerminal("input script line %s: %s",
                                    {std::to_string(recording.settings().lastSnapshot->line), bad.what()}));
    }
}

}  // namespace

void checkKeptGame(const ScriptReader& recording) {
    if (recording.settings().lastSnapshot) lastTurn(recording);
}

std::optional<Transfer> goOnWith(Game& game, ScriptReader recording, int ownVersion) {
    Machine& machine = game.console.machine;
    const ScriptSettings settings = recording.settings();
    if (!settings.lastSnapshot) {
        const std::string notice = keptGameNotice(settings.lastVersion, false, ownVersion);
        machine.replayFirst(std::move(recording));
        if (!notice.empty()) machine.notice(notice);
        return std::nullopt;
    }
    const KeptTurn turn = lastTurn(recording);
    const bool exact = settings.lastSnapshot->version == ownVersion && settings.lastVersion == ownVersion;
    if (exact) {
        recording.skipToLastSnapshot();
        continueFrom(game, turn, std::move(recording));
    } else {
        // The waits after the snapshot are left aside: this program could play them otherwise.
        continueFrom(game, turn, ScriptReader(std::string{}));
        machine.notice(keptGameNotice(settings.lastSnapshot->version, true, ownVersion));
    }
    return turn.at;
}

void playOn(Game& game, std::optional<Transfer> from, const std::function<void(ScreenId)>& reached) {
    if (from) {
        playFrom(game, *from, reached);
    } else {
        play(game, reached);
    }
}

}  // namespace sevantik
