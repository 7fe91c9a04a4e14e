// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/share_board.h"

#include <algorithm>
#include <cmath>

#include "rules/companies.h"
#include "screen/number_text.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

constexpr int kPointX[6] = {0, 75, 127, 179, 232, 285};
constexpr int kLegendColumn[5] = {0, 1, 10, 20, 30};
constexpr int kLegendX1[5] = {0, 0, 70, 150, 230};
constexpr int kLegendX2[5] = {0, 60, 140, 220, 300};

/// A line of alternate pixels, as the old line pattern 5555 drew it: the first pixel off.
void dottedLine(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        if (i % 2 == 0) continue;
        const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        screen.setPixel(roundEven(x1 + t * (x2 - x1)), roundEven(y1 + t * (y2 - y1)), colour);
    }
}

void companyLine(Screen& screen, int company, int x1, int y1, int x2, int y2) {
    if (company == 4) {
        dottedLine(screen, x1, y1, x2, y2, company);
    } else {
        screen.drawLine(x1, y1, x2, y2, company);
    }
}

}  // namespace

int ShareBoard::chartTop(const GameState& state) {
    double largest = 0;
    for (int c = 1; c <= 4; ++c) {
        for (int q = 1; q <= 5; ++q)
            largest =
                std::max(largest, state.players[static_cast<std::size_t>(c)].shareHistory[static_cast<std::size_t>(q)]);
    }
    const int M = roundEven(largest);
    return M / 50 * 50 + 50;
}

Transfer ShareBoard::show(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    screen.clear();
    screen.drawBox(15, 22, 305, 179);
    screen.drawBox(75, 36, 285, 161);
    const int top = chartTop(state);
    const double step = top / 5.0;
    for (int i = 5; i >= 1; --i) {
        screen.placeText(3, 5 + 3 * (5 - i));
        screen.writeText(numberText(static_cast<float>(i * step)));
        // TRANSLATORS: width 3; the unit of the share prices on the chart's axis,
        // after a price of up to 4 characters
        screen.writeLine(tr(" $"));
    }
    for (int y : {61, 86, 111, 136}) screen.drawLine(76, y, 284, y);
    for (int x : {127, 179, 231}) screen.drawLine(x, 37, x, 161);
    screen.placeText(11, 4);
    if (state.gameOver == 100) {
        // TRANSLATORS: width 25; the chart's title above it, from column 11, at the end of the game
        screen.writeLine(tr("Endstand    Aktienkurse"));
    } else {
        // TRANSLATORS: width 25; the chart's title above it, from column 11
        screen.writeLine(tr("Reeder      Aktienkurse"));
    }
    const int labelColumn[6] = {0, 9, 15, 22, 28, 35};
    for (int q = 1; q <= 5; ++q) {
        // A label longer than the German's four characters starts that much earlier.
        const std::string label = quarterLabel(state.historyLabels[static_cast<std::size_t>(q)]);
        screen.placeText(labelColumn[q] - std::max(0, static_cast<int>(label.size()) - 4), 22);
        screen.writeLine(label);
    }
    for (int c = 1; c <= 4; ++c) {
        const Player& company = state.players[static_cast<std::size_t>(c)];
        for (int q = 1; q < 5; ++q) {
            const auto y = [&](int quarter) {
                return roundEven(161 - company.shareHistory[static_cast<std::size_t>(quarter)] * 25 / step);
            };
            companyLine(screen, c, kPointX[q], y(q), kPointX[q + 1], y(q + 1));
        }
        screen.placeText(kLegendColumn[c], 1);
        companyLine(screen, c, kLegendX1[c], 9, kLegendX2[c], 9);
        screen.writeLine(ownerNameOf(state, c));
    }
    game.pointer().waitForConfirm(100);
    return {state.gameOver == 100 ? ScreenId::Award : ScreenId::MainScreen};
}

}  // namespace sevantik
