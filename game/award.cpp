// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/award.h"

#include "rules/companies.h"
#include "screen/input.h"
#include "screen/number_text.h"
#include "screen/picture.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

/// A number as the game writes it, without the blank a positive one starts with.
std::string plain(const std::string& text) { return text.empty() || text[0] != ' ' ? text : text.substr(1); }

/// The month of the certificate's date, the last of a quarter, as the
/// language writes it in a date: German its number, English its name.
std::string monthOfDate(int month) {
    switch (month) {
    case 3:
        // TRANSLATORS: width 9; March as your language writes it in a date (German its number, English its name)
        return trc("month in a date", "3");
    case 6:
        // TRANSLATORS: width 9; June as your language writes it in a date (German its number, English its name)
        return trc("month in a date", "6");
    case 9:
        // TRANSLATORS: width 9; September as your language writes it in a date (German its number, English its name)
        return trc("month in a date", "9");
    case 12:
        // TRANSLATORS: width 9; December as your language writes it in a date (German its number, English its name)
        return trc("month in a date", "12");
    default:
        return plain(longNumberText(month));
    }
}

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
    const std::string winnerName = ownerNameOf(state, state.winner);
    game.pointer().hide();
    screen.clear();
    screen.drawFramedWindow(1, 20, 311, 190);
    // TRANSLATORS: width 35; the certificate, one line a row from row 7 to
    // 15 at most, each line centred in the frame by its leading blanks; %s is
    // the winner's name (up to 9 characters), whose line must leave room for it
    const std::string praise =
        trf("  In Anerkennung Ihrer besonderen\n"
            "   und hervorragenden Leistung,\n"
            "\n"
            "           Reeder %s ,\n"
            "\n"
            "         wird Ihnen vom\n"
            "      Verband der Reeder der\n"
            "        Frachter in Gold\n"
            "           verliehen.",
            {winnerName});
    screen.writeLinesAt(3, 7, praise);
    // TRANSLATORS: width 33; above the other shipowners' names, which stand from column 20 on
    screen.writeLineAt(5, 18, tr(" Für den Verband der Reeder"));
    // The other shipowners sign, one under the other, the computer's too.
    int row = 20;
    for (int j = 1; j <= state.shipownerCount(); ++j) {
        if (j == state.winner) continue;
        screen.writeLineAt(20, row++, ownerNameOf(state, j));
    }
    waitForAnyInput(game);

    Block& picture = game.blocks().awardPicture;
    loadPicture(screen.egaMode() ? "dpic.ega" : "dpic.cga", picture);
    screen.putBlock(0, 0, picture, PutMode::Overwrite);
    const int month = 3 * (state.quarterLabels[4].empty() ? 0 : state.quarterLabels[4][0] - '0');
    // TRANSLATORS: width 32; two lines under the certificate's picture; the
    // first %s is the winner's name (up to 9 characters), the others the
    // month as "month in a date" writes it (up to 9 characters) and the year
    // of the date (4 digits): the day is the 30th
    const std::string date = trf("Dem Reeder %s\nverliehen am 30. %s. %s",
                                 {winnerName, monthOfDate(month), plain(numberText(static_cast<float>(state.year)))});
    screen.writeLinesAt(8, 22, date);
    // The certificate stays; only Escape (or closing the window) ends the program.
    game.input().flush();
    for (;;) {
        if (game.input().keyboard.readKey() == "\x1b") return {ScreenId::Stop};
        game.input().idle();
    }
}

}  // namespace sevantik
