// SPDX-License-Identifier: GPL-3.0-or-later
// The quarter notice and the quarterly expense and income statements.
#pragma once

#include "game/game.h"

namespace sevantik {

struct Statement {
    /// "Reederquartal": then the statements, or in the first quarter the notices.
    static Transfer showQuarterNotice(Game& game);
    /// Then the income statement.
    static Transfer showExpenses(Game& game);
    /// Then the notices of the turn start.
    static Transfer showIncome(Game& game);
};

}  // namespace sevantik
