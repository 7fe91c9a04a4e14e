// SPDX-License-Identifier: GPL-3.0-or-later
// From the program's start to the first turn: display mode, mouse, title,
// pictures, a new game and the entry of the shipowners.
#pragma once

#include <string>

#include "game/game.h"

namespace sevantik {

/// The two credit lines of the entry screen, 31 characters each, in the current language.
std::string authorCredit();
std::string versionCredit();

struct StartUp {
    /// The program's entry: ends by handing over to the turn cycle.
    static Transfer run(Game& game);
    /// The pictures of the display mode set, loaded from their files.
    static void loadPictures(Game& game);
    /// The title, credits and entry screen; repeats until a first complete
    /// shipowner has been typed and the players accept the entry.
    static void enterPlayers(Game& game);
    /// One entry field of at most `width` characters from column `firstColumn`
    /// of `row`; returns the text typed.
    static std::string enterField(Game& game, int row, int firstColumn, int width);
    /// With fewer than four shipowners entered: how many shipowners the
    /// computer plays, and if any, how strong they are.
    static void chooseComputers(Game& game);
    /// The question for the number of computer shipowners: 0 up to the slots
    /// 1..4 the humans leave.
    static std::string computerQuestion(int humans);
};

}  // namespace sevantik
