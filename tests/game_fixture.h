// SPDX-License-Identifier: GPL-3.0-or-later
// A game in progress on the headless machine: pictures loaded, state fresh.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"
#include "platform/script.h"
#include "screen/picture.h"
#include "test_console.h"

namespace sevantik::testing {

struct GameFixture {
    /// `draws`, when given, is the game's source of chance instead of a seeded generator.
    explicit GameFixture(int players = 1, DisplayMode mode = DisplayMode::Ega, bool mouse = true,
                         RandomSource* draws = nullptr)
        : t(mode, mouse), random(0), game(t.console, draws ? *draws : random) {
        ScriptedRandom start(std::vector<double>(20, 0.5));
        game.state.initialise(start);
        game.state.historyLabels = {"", "1/87", "2/87", "3/87", "4/87", "1/88"};
        game.state.playerCount = players;
        game.state.level = 1;
        game.state.currentPlayer = 1;
        for (int p = 1; p <= 5; ++p) {
            Player& player = game.state.players[static_cast<std::size_t>(p)];
            player.ownerName =
                p <= players ? "Reeder" + std::to_string(p) : game.state.defaultOwnerNames[static_cast<std::size_t>(p)];
            player.companyName = p <= players ? "Firma" + std::to_string(p)
                                              : game.state.defaultCompanyNames[static_cast<std::size_t>(p)];
        }
        game.pictures = std::make_unique<Pictures>(mode);
        const bool ega = mode == DisplayMode::Ega;
        loadPicture(ega ? "APIC.ega" : "APIC.cga", game.blocks().mainPicture);
        loadPicture(ega ? "BPIC.ega" : "BPIC.CGA", game.blocks().shipyardPicture);
        loadPicture(ega ? "w_karte.ega" : "w_karte.CGA", game.blocks().worldMapPicture);
        if (mouse) t.input().mouse.reset();
        if (!mouse) {
            t.input().state.pointerX = 160;
            t.input().state.pointerY = 100;
        }
    }

    void keys(std::initializer_list<const char*> names) {
        for (const char* n : names) t.machine.addKey(keyTextOfName(n));
    }
    /// The screen as it stood at the first wait for input after `from` script events were used up.
    void snapshotAtFirstWait() {
        t.machine.setIdleHook([this] {
            if (snapshot.empty()) snapshot = screenRows(t.machine.pixels());
        });
    }
    /// The screen as it stood at the first wait for input at which it showed `text` at (column, row).
    void snapshotWhenShown(int column, int row, std::string text) {
        t.machine.setIdleHook([this, column, row, text] {
            if (snapshot.empty() && t.text(column, row, text.size()) == text) snapshot = screenRows(t.machine.pixels());
        });
    }
    std::string snapshotText(int column, int row, std::size_t length) const {
        return snapshot[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1), length);
    }

    TestConsole t;
    UniformRandom random;
    Game game;
    std::vector<std::string> snapshot;
};

}  // namespace sevantik::testing
