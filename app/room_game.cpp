// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/room_game.h"

#include "app/kept_game.h"
#include "texts/catalog.h"
#include "ui/console.h"

namespace sevantik {

// Reads the recording twice: first for the settings, applied before the game is built, then to
// bring the game to where it stood. Only after that does the machine follow the live link.
void playRoom(Machine& machine, RoomLink& link, const std::string& recording,
              const std::function<void(bool mouse)>& setMouse) {
    const ScriptSettings settings = ScriptReader(recording).settings();
    // The room plays in its host's language, which every seat's picture shows alike.
    setLanguage(settings.language.empty() ? std::string(kGerman) : settings.language);
    setMouse(!settings.noMouse);
    Console console(machine);
    UniformRandom random(0);
    Game game(console, random, settings.seed);
    try {
        const std::optional<Transfer> from = goOnWith(game, ScriptReader(recording));
        machine.follow(&link);
        playOn(game, from);
    } catch (const ReplayRoom&) {
        // runRoomWindow calls again with the same machine after this, so the link comes off before
        // the exception leaves.
        machine.follow(nullptr);
        throw;
    } catch (const QuitRequested&) {
    }
    // Reached after a quit too, whose handler swallows it.
    machine.follow(nullptr);
}

}  // namespace sevantik
