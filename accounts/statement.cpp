#include "accounts/statement.h"

#include <cmath>

namespace sevantik {

namespace {

constexpr int kNoticePause = 800;
constexpr int kStatementPause = 100;

void writeAmountLine(Screen& screen, int row, const char* label, double millions) {
    screen.placeText(4, row);
    screen.writeText(label);
    screen.writeAmount(millions, 7);
    screen.writeLine(" Mio");
}

/// A statement page: the frame, its heading and the shipowner's name in rows 1 and 2.
void beginPage(Screen& screen, const char* heading, const std::string& owner) {
    screen.clear();
    screen.drawFramedWindow(0, 24, 311, 180);
    screen.writeLine(heading);
    screen.writeLine(owner);
}

/// floor(x / 10000) / 100: a DM amount in millions, rounded down to 10,000 DM.
double millionsOf(double dm) { return std::floor(dm / 10000) / 100; }

}  // namespace

Transfer Statement::showQuarterNotice(Game& game) {
    Screen& screen = game.screen();
    const Player& player = game.current();
    screen.drawFramedWindow(54, 47, 286, 123);
    screen.placeText(11, 10);
    screen.writeText("Reederquartal ");
    screen.writeLine(game.state.quarterLabels[4]);
    screen.placeText(11, 12);
    screen.writeLine("Spieler");
    screen.placeText(11, 13);
    screen.writeLine("Sevantik");
    screen.placeText(21, 12);
    screen.writeLine(player.ownerName);
    screen.placeText(21, 13);
    screen.writeLine(player.companyName);
    game.input().state.mouseButtons = 0;
    game.pointer().waitForConfirm(kNoticePause);
    // The very first quarter of the game has no statements yet.
    return {game.state.firstQuarterOfGame() ? ScreenId::TurnNotices : ScreenId::Expenses, 1};
}

Transfer Statement::showExpenses(Game& game) {
    Screen& screen = game.screen();
    const Player& p = game.current();
    beginPage(screen, "Ausgaben", p.ownerName);
    writeAmountLine(screen, 8, "Transport+Hafengeb\x81hren", p.expenses[0].value());
    writeAmountLine(screen, 10, "Wareneink\x84ufe          ", p.expenses[1].value());
    writeAmountLine(screen, 12, "Lagerkosten            ", p.expenses[2].value());
    writeAmountLine(screen, 14, "Arbeitsl\x94hne           ", p.expenses[3].value());
    writeAmountLine(screen, 16, "Wartungskosten         ", p.expenses[4].value());
    writeAmountLine(screen, 19, "AUSGABEN               ", p.expenses[5].value());
    screen.writeLine("");
    game.pointer().waitForConfirm(kStatementPause);
    return {ScreenId::Income};
}

Transfer Statement::showIncome(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    const Player& p = game.current();
    double goods = 0, shares = 0;
    for (int g = 1; g <= kGoodCount; ++g) {
        goods += p.goodsStock[static_cast<std::size_t>(g)] * state.goods[static_cast<std::size_t>(g)].worldPrice();
    }
    for (int c = 1; c <= kCompanySlots; ++c) {
        shares += state.players[static_cast<std::size_t>(c)].sharePrice[3] * p.sharesHeld[static_cast<std::size_t>(c)];
    }
    beginPage(screen, "Einnahmen", p.ownerName);
    writeAmountLine(screen, 7, "Frachtgesch\204fte       ", p.income[0].value());
    writeAmountLine(screen, 9, "Passagiertickets      ", p.income[1].value());
    writeAmountLine(screen, 12, "EINNAHMEN             ", p.income[2].value());
    writeAmountLine(screen, 15, "Kontostand            ", millionsOf(p.cash));
    writeAmountLine(screen, 17, "Warenwert             ", millionsOf(goods));
    writeAmountLine(screen, 18, "Aktienbestand         ", millionsOf(shares));
    writeAmountLine(screen, 19, "GESAMTVERM\x99GEN        ", millionsOf(p.cash + goods + shares));
    game.pointer().waitForConfirm(kStatementPause);
    return {ScreenId::TurnNotices, 1};
}

}  // namespace sevantik
