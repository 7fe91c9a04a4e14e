// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/start_up.h"

#include "rules/companies.h"
#include "rules/random.h"
#include "screen/picture.h"
#include "texts/catalog.h"

namespace sevantik {

// Centred in 31 characters, as the old title screen had them.
std::string authorCredit() {
    // TRANSLATORS: width 31; centred in its 31 characters, blanks included
    return tr("    Die Sevantik-Mannschaft    ");
}

std::string versionCredit() {
    // TRANSLATORS: width 31; centred in its 31 characters, blanks included
    return tr("        Neuausgabe 2026        ");
}

namespace {

constexpr std::size_t kTitleWords = 4237;
constexpr int kTitleSeconds = 10;
constexpr int kSecondsPerDay = 24 * 3600;

const char* pictureName(DisplayMode mode, const char* ega, const char* cga) {
    return mode == DisplayMode::Ega ? ega : cga;
}

/// The number value of a key text, as the old number reading took it: its digits from the start.
int numberValue(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

/// Tells whoever listens which step begins, so that F1 shows its help.
void reached(Game& game, StartUpStep step) {
    if (game.startUpReached) game.startUpReached(step);
}

void chooseDisplayMode(Game& game) {
    Screen& screen = game.screen();
    Input& input = game.input();
    screen.colourMap = kColourMapCga;
    screen.setMode(DisplayMode::Cga);
    input.mouse.reset();
    game.pointer().show();
    // Kept, so that the computer shipowners can draw from it too.
    if (!game.seed) game.seed = UniformRandom::clockSeed();
    game.random.reseed(*game.seed);
    input.flush();
    reached(game, StartUpStep::DisplayMode);
    // TRANSLATORS: choice box; its options are the display modes' names, which stay
    if (game.choiceBox.run(tr("Welche Auflösung| EGA * CGA *2")) == 1) {
        screen.setMode(DisplayMode::Ega);
        input.mouse.reset();
        game.choiceBox.choiceResult = 0;
        screen.colourMap = kColourMapEga;
    } else {
        // The 4-colour machine mode is black ground with black, cyan, magenta and white.
        screen.setMode(DisplayMode::Cga);
    }
    game.pointer().show();
    if (input.state.mousePresent) {
        while (game.choiceBox.choiceResult != 1) {
            input.flush();
            reached(game, StartUpStep::MousePosition);
            // TRANSLATORS: choice box; asked until the answer is the first option
            if (game.choiceBox.run(tr("Mouseposition okay?| Ja *Nein*1")) == 2) {
                input.flush();
                reached(game, StartUpStep::MouseFactor);
                // TRANSLATORS: choice box; the options are the factors 1 and 2
                input.state.mouseFactor = game.choiceBox.run(tr("Mouse-Faktor:| 1 * 2 *1"));
                // Divided by the factor, the pointer must stay where the player sees the cursor.
                input.mouse.followFactor();
                game.choiceBox.choiceResult = 0;
            }
        }
    }
    game.pointer().hide();
}

void showTitle(Game& game) {
    Screen& screen = game.screen();
    Block title(screen.mode(), kTitleWords);
    if (screen.egaMode()) {
        screen.setPalette(2, 10);
        screen.setPalette(4, 12);
        screen.setPalette(6, 14);
        loadPicture("aed.ega", title);
        screen.clear();
        screen.fillBox(0, 0, 319, 199, screen.colourMap[15]);
    } else {
        loadPicture("aed.cga", title);
        screen.clear();
    }
    screen.putBlock(48, 60, title, PutMode::Overwrite);
    // Ten seconds of the clock, counted so that midnight does not stop the wait.
    Machine& machine = screen.machine();
    const int start = machine.secondsSinceMidnight();
    while ((machine.secondsSinceMidnight() - start + kSecondsPerDay) % kSecondsPerDay < kTitleSeconds) {
        game.input().idle(machine.nextSecondAt());
    }
    screen.clear();
    if (screen.egaMode()) {
        screen.setPalette(2, 2);
        screen.setPalette(4, 4);
        screen.setPalette(6, 6);
    }
}

void preparePictures(Game& game) {
    Screen& screen = game.screen();
    InputState& in = game.input().state;
    if (!in.mousePresent) {
        in.pointerX = 160;
        in.pointerY = 100;
    }
    game.pointer().show();
    if (screen.egaMode()) screen.setMode(DisplayMode::Ega);
    game.state.historyLabels = {"", "1/87", "2/87", "3/87", "4/87", "1/88"};
    game.pointer().hide();
    StartUp::loadPictures(game);
    game.pointer().hide();
    game.state.initialise(game.random);
}

}  // namespace

void StartUp::loadPictures(Game& game) {
    const DisplayMode mode = game.screen().mode();
    game.pictures = std::make_unique<Pictures>(mode);
    Pictures& p = game.blocks();
    loadPicture(pictureName(mode, "APIC.ega", "APIC.cga"), p.mainPicture);
    loadPicture(pictureName(mode, "w_karte.ega", "w_karte.CGA"), p.worldMapPicture);
    loadPicture(pictureName(mode, "BPIC.ega", "BPIC.CGA"), p.shipyardPicture);
}

Transfer StartUp::run(Game& game) {
    chooseDisplayMode(game);
    reached(game, StartUpStep::Title);
    showTitle(game);
    preparePictures(game);
    reached(game, StartUpStep::Entry);
    enterPlayers(game);
    chooseComputers(game);
    return {ScreenId::StartCycle};
}

std::string StartUp::computerQuestion(int humans) {
    // TRANSLATORS: width 34; the title of a choice box whose options are the numbers 0 to 3
    std::string question = tr("Computer-Reeder?");
    question += '|';
    // Appended piece by piece: " " + string draws a -Wrestrict false alarm from g++ 12 at -O2.
    for (int n = 0; n <= kLastShippingCompany - humans; ++n) {
        question += ' ';
        question += std::to_string(n);
        question += " *";
    }
    // The first option, no computer shipowner, is the one selected at first.
    return question + "1";
}

void StartUp::chooseComputers(Game& game) {
    GameState& state = game.state;
    if (state.playerCount >= kLastShippingCompany) return;
    Input& input = game.input();
    input.flush();
    reached(game, StartUpStep::Computers);
    const int count = game.choiceBox.run(computerQuestion(state.playerCount)) - 1;
    int strength = 0;
    if (count > 0) {
        input.flush();
        reached(game, StartUpStep::Strength);
        // TRANSLATORS: choice box; the computer shipowners' strength, 1 to 4
        strength = game.choiceBox.run(tr("Spielstärke?| 1 * 2 * 3 * 4 *2"));
    }
    game.pointer().hide();
    game.seatComputers(count, strength);
}

std::string StartUp::enterField(Game& game, int row, int firstColumn, int width) {
    Screen& screen = game.screen();
    std::string text;
    for (int p = 1; p <= width;) {
        screen.placeText(firstColumn - 1 + p, row);
        screen.writeText("\xDB");
        screen.placeText(firstColumn - 1 + p, row);
        std::string key;
        do {
            key = game.input().waitForKey();
        } while (key != "\r" && key != "\b" && static_cast<unsigned char>(key[0]) < 32);
        if (key == "\r") {
            screen.writeText("-");
            break;
        }
        if (key == "\b") {
            if (p > 1) {
                screen.writeText("-");
                text.pop_back();
                --p;
            }
            continue;
        }
        screen.writeText(key.substr(0, 1));
        text += key[0];
        ++p;
    }
    return text;
}

void StartUp::enterPlayers(Game& game) {
    Screen& screen = game.screen();
    GameState& state = game.state;
    for (;;) {
        screen.clear();
        screen.setMode(screen.mode());
        screen.placeText(1, 1);
        // TRANSLATORS: width 31; the line above the author credit
        const std::string credits[] = {tr("  Sevantik- ein Programm von   "), authorCredit(),
                                       // TRANSLATORS: width 31; the line above the version credit
                                       tr("      PC- Version von          "), versionCredit()};
        for (int i = 0; i < 4; ++i) {
            screen.placeText(6, 4 + i);
            screen.writeLine(credits[i]);
        }
        screen.placeText(10, 11);
        // TRANSLATORS: width 21; the heads of the entry columns: the second word
        // stands over the company's field from the 13th character on
        screen.writeLine(tr("Name        Firma"));
        for (int row = 12; row <= 15; ++row) {
            screen.placeText(7, row);
            screen.writeLine(" --------   ------------");
        }
        screen.drawFramedWindow(0, 0, 311, 182);
        for (int i = 1; i <= 4; ++i) {
            game.entryRow = i;
            const std::string name = enterField(game, 11 + i, 8, 8);
            const std::string company = enterField(game, 11 + i, 19, 12);
            nameCompany(state, i, name, company);
        }
        game.entryRow = 0;
        screen.placeText(8, 16);
        // TRANSLATORS: width 22; the level typed is written as a blank and the
        // digit over the 21st and 22nd characters: a text of 21 keeps its last
        screen.writeText(tr("Die Spielstufe [1-3]: "));
        int level = 0;
        while (level < 1 || level > 3) level = numberValue(game.input().waitForKey());
        state.level = level;
        screen.placeText(28, 16);
        screen.writeNumber(static_cast<float>(level));
        screen.placeText(8, 18);
        screen.writeText(tr("Drücken Sie eine Taste"));
        screen.placeText(8, 19);
        // TRANSLATORS: the space bar starts the entry again; any other key goes
        // on, as the line above says
        screen.writeText(tr(" SPACE für Neueingabe"));
        if (game.input().waitForKey() == " ") continue;
        screen.clear();
        if (seatShipowners(state) > 0) return;
    }
}

}  // namespace sevantik
