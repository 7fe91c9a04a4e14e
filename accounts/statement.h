// The quarter notice and the quarterly expense and income statements.
#pragma once

#include "game/game.h"

namespace sevantik {

struct Statement {
    static void showQuarterNotice(Game& game);
    static void showExpenses(Game& game);
    static void showIncome(Game& game);
};

}  // namespace sevantik
