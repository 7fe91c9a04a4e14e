// SPDX-License-Identifier: GPL-3.0-or-later
#include "accounts/statement.h"

#include <array>
#include <cmath>
#include <sstream>

#include "screen/number_text.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

constexpr int kNoticePause = 800;
constexpr int kStatementPause = 100;

/// The labels of the expenses stand in 23 columns, those of the income in 22.
constexpr std::size_t kExpenseLabel = 23;
constexpr std::size_t kIncomeLabel = 22;

void writeAmountLine(Screen& screen, int row, const std::string& label, std::size_t width, double millions) {
    screen.placeText(4, row);
    screen.writeText(padOrCut(label, width));
    screen.writeText(shownNumber(amountText(millions, 7)));
    // TRANSLATORS: width 4; the unit after an amount in millions (of DM)
    screen.writeLine(tr(" Mio"));
}

/// A statement page: the frame, its heading and the shipowner's name in rows 1 and 2.
void beginPage(Screen& screen, const std::string& heading, const std::string& owner) {
    screen.clear();
    screen.drawFramedWindow(0, 24, 311, 180);
    screen.writeLine(heading);
    screen.writeLine(owner);
}

/// floor(x / 10000) / 100: a DM amount in millions, rounded down to 10,000 DM.
double millionsOf(double dm) { return std::floor(dm / 10000) / 100; }

/// The rows of the income page's seven lines: German's, or those the
/// catalog spaces its lines by, when they are seven rising rows in the frame.
std::array<int, 7> incomeRows() {
    constexpr std::array<int, 7> kGerman{7, 9, 12, 15, 17, 18, 19};
    // TRANSLATORS: width 20; the rows, from 5 to 21, the income page's seven
    // lines stand in (freight, fares, their sum, the cash, the goods, the
    // shares, the assets): seven rising numbers with blanks between them
    std::istringstream given(trc("rows of the income page", "7 9 12 15 17 18 19"));
    std::array<int, 7> rows{};
    for (int& row : rows) {
        if (!(given >> row)) return kGerman;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] < 5 || rows[i] > 21 || (i > 0 && rows[i] <= rows[i - 1])) return kGerman;
    }
    return rows;
}

}  // namespace

Transfer Statement::showQuarterNotice(Game& game) {
    Screen& screen = game.screen();
    const Player& player = game.current();
    screen.drawFramedWindow(54, 47, 286, 123);
    screen.placeText(11, 10);
    // TRANSLATORS: width 22; counting %s as 2: the quarter ("2/88") fills
    // the rest of the notice's 24 columns
    screen.writeLine(trf("Reederquartal %s", {game.state.quarterLabels[4]}));
    screen.placeText(11, 12);
    // TRANSLATORS: width 9; the shipowner's name follows one column further on
    screen.writeLine(trc("quarter notice", "Spieler"));
    screen.placeText(11, 13);
    // TRANSLATORS: width 9; the company's name follows one column further on; German names the game there
    screen.writeLine(trc("quarter notice", "Sevantik"));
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
    // TRANSLATORS: width 39; the page's heading in the top row, the shipowner's name below it
    beginPage(screen, tr("Ausgaben"), p.ownerName);
    // TRANSLATORS: width 23; the expenses' labels, their amounts in Mio from column 27 on
    writeAmountLine(screen, 8, tr("Transport+Hafengebühren"), kExpenseLabel, p.expenses[0].value());
    // TRANSLATORS: width 23; the expenses' labels, their amounts in Mio from column 27 on
    writeAmountLine(screen, 10, tr("Wareneinkäufe"), kExpenseLabel, p.expenses[1].value());
    // TRANSLATORS: width 23; the expenses' labels, their amounts in Mio from column 27 on
    writeAmountLine(screen, 12, tr("Lagerkosten"), kExpenseLabel, p.expenses[2].value());
    // TRANSLATORS: width 23; the expenses' labels, their amounts in Mio from column 27 on
    writeAmountLine(screen, 14, tr("Arbeitslöhne"), kExpenseLabel, p.expenses[3].value());
    // TRANSLATORS: width 23; the expenses' labels, their amounts in Mio from column 27 on
    writeAmountLine(screen, 16, tr("Wartungskosten"), kExpenseLabel, p.expenses[4].value());
    // TRANSLATORS: width 23; the sum of the expenses, in capitals as the German
    writeAmountLine(screen, 19, tr("AUSGABEN"), kExpenseLabel, p.expenses[5].value());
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
    // TRANSLATORS: width 39; the page's heading in the top row, the shipowner's name below it
    beginPage(screen, tr("Einnahmen"), p.ownerName);
    const std::array<int, 7> rows = incomeRows();
    // TRANSLATORS: width 22; the income's labels, their amounts in Mio from column 26 on
    writeAmountLine(screen, rows[0], tr("Frachtgeschäfte"), kIncomeLabel, p.income[0].value());
    // TRANSLATORS: width 22; the income's labels, their amounts in Mio from column 26 on
    writeAmountLine(screen, rows[1], tr("Passagiertickets"), kIncomeLabel, p.income[1].value());
    // TRANSLATORS: width 22; the sum of the income, in capitals as the German
    writeAmountLine(screen, rows[2], tr("EINNAHMEN"), kIncomeLabel, p.income[2].value());
    // TRANSLATORS: width 22; the cash in the bank, in Mio from column 26 on
    writeAmountLine(screen, rows[3], tr("Kontostand"), kIncomeLabel, millionsOf(p.cash));
    // TRANSLATORS: width 22; the world market value of the goods in store
    writeAmountLine(screen, rows[4], tr("Warenwert"), kIncomeLabel, millionsOf(goods));
    // TRANSLATORS: width 22; the value of the shares held
    writeAmountLine(screen, rows[5], tr("Aktienbestand"), kIncomeLabel, millionsOf(shares));
    // TRANSLATORS: width 22; cash, goods and shares together, in capitals as the German
    writeAmountLine(screen, rows[6], tr("GESAMTVERMÖGEN"), kIncomeLabel, millionsOf(p.cash + goods + shares));
    game.pointer().waitForConfirm(kStatementPause);
    return {ScreenId::TurnNotices, 1};
}

}  // namespace sevantik
