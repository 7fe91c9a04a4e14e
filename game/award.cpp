#include "game/award.h"

#include "screen/input.h"
#include "screen/number_text.h"
#include "screen/picture.h"

namespace sevantik {

namespace {

/// Until a mouse button is down or any key is pressed.
void waitForAnyInput(Game& game) {
    Pointer& pointer = game.pointer();
    for (;;) {
        if (pointer.buttons() != 0 || !game.input().keyboard.readKey().empty()) return;
        game.input().idle();
    }
}

}  // namespace

Transfer Award::show(Game& game) {
    Screen& screen = game.screen();
    const GameState& state = game.state;
    const Player& winner = state.players[static_cast<std::size_t>(state.winner)];
    game.pointer().hide();
    screen.clear();
    screen.drawFramedWindow(1, 20, 311, 190);
    screen.writeLineAt(3, 7, "  In Anerkennung Ihrer besonderen");
    screen.writeLineAt(3, 8, "   und hervorragenden Leistung,");
    screen.writeLineAt(6, 10, "        Reeder ");
    screen.writeLineAt(21, 10, winner.ownerName);
    screen.writeLineAt(static_cast<int>(winner.ownerName.size()) + 22, 10, ",");
    screen.writeLineAt(3, 12, "         wird Ihnen vom");
    screen.writeLineAt(3, 13, "      Verband der Reeder der");
    screen.writeLineAt(7, 14, "    Frachter in Gold");
    screen.writeLineAt(3, 15, "           verliehen.");
    screen.writeLineAt(5, 18, " F\x81r den Verband der Reeder");
    // The other shipowners sign, one under the other, the computer's too.
    int row = 20;
    for (int j = 1; j <= state.shipownerCount(); ++j) {
        if (j == state.winner) continue;
        screen.writeLineAt(20, row++, state.players[static_cast<std::size_t>(j)].ownerName);
    }
    waitForAnyInput(game);

    Block& picture = game.blocks().awardPicture;
    loadPicture(screen.egaMode() ? "dpic.ega" : "dpic.cga", picture);
    screen.putBlock(0, 0, picture, PutMode::Overwrite);
    const int month = 3 * (state.quarterLabels[4].empty() ? 0 : state.quarterLabels[4][0] - '0');
    screen.placeText(8, 22);
    screen.writeText("Dem Reeder ");
    screen.writeLine(winner.ownerName);
    screen.placeText(8, 23);
    screen.writeText("verliehen am 30.");
    screen.writeText(longNumberText(month));
    screen.writeText(".");
    screen.writeLine(numberText(static_cast<float>(state.year)));
    // The certificate stays; only Escape (or closing the window) ends the program.
    game.input().flush();
    for (;;) {
        if (game.input().keyboard.readKey() == "\x1b") return {ScreenId::Stop};
        game.input().idle();
    }
}

}  // namespace sevantik
