/*
 * Shows one page of sample output over and over: fixed texts, number and pattern samples, and a
 * few values from the game state. Each round draws the page with the point picked in the round
 * before, then waits for a new pick, by mouse button or, without a mouse, by an arrow steered with
 * the keys. The loop has no exit of its own, so it ends only when a call inside it does not
 * return.
 */
#include "app/demo.h"

#include <string>

namespace sevantik {

namespace {

// An arrow drawn where the main picture keeps its pointer, so that the
// keyboard pointer can be cut from the screen the same way.
void drawArrow(Screen& screen, int x0, int y0) {
    // Nine rows of eight characters, which the loop bounds rely on; dots leave the background as
    // it is.
    static const char* const rows[] = {"X.......", "XX......", "XXX.....", "XXXX....", "XXXXX...",
                                       "XXXXXX..", "XXX.....", "X.XX....", "...XX..."};
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (rows[y][x] == 'X') screen.setPixel(x0 + x, y0 + y, 15);
        }
    }
}

void drawPage(Console& console, const GameState& state, int pickedX, int pickedY) {
    Screen& s = console.screen;
    s.clear();
    s.drawFramedWindow(0, 0, 311, 182);
    s.placeText(4, 4);
    s.writeLine("Sevantik - Grundlagen");
    s.placeText(4, 6);
    s.writeText("Quartal ");
    s.writeLine(state.quarterLabels[4]);
    s.placeText(4, 8);
    s.writeText("Zahlen:");
    s.writeNumber(100);
    s.writeNumber(0.5f);
    s.writeNumber(-3);
    s.writeNumber(12345678);
    s.placeText(4, 10);
    s.writeText("Muster:");
    s.writePattern("###.##", 0.5);
    s.writePattern("###.##", 1234.5);
    s.writePattern("####", 12.5);
    s.placeText(4, 12);
    s.writeText("Weizen ");
    s.writeNumber(static_cast<float>(state.goods[1].priceHistory[4]));
    s.writeText("DM/t  Erd\x94l ");
    s.writeNumber(static_cast<float>(state.goods[4].priceHistory[4]));
    s.placeText(4, 16);
    s.writeText("Punkt:");
    s.writeNumber(static_cast<float>(pickedX));
    s.writeNumber(static_cast<float>(pickedY));
    s.placeText(4, 19);
    // Asks the same question as the pick in runDemo, so the prompt names the device that is read.
    s.writeLine(console.pointer.mousePresent() ? "Klicken Sie auf einen Punkt" : "Pfeile und Enter w\x84hlen");
    s.placeText(4, 20);
    s.writeLine("einen Punkt.");
}

}  // namespace

void runDemo(Console& console, GameState& state, RandomSource& random) {
    Screen& screen = console.screen;
    Input& input = console.input;
    Pointer& pointer = console.pointer;

    screen.setMode(DisplayMode::Ega);
    screen.colourMap = kColourMapEga;
    input.mouse.reset();
    // Must come before the loop, since drawPage reads labels and prices from the state.
    state.initialise(random);

    Block pointerImage(screen.mode(), 47);
    // The arrow spans x 241 to 241 + 7 = 248 and y 26 to 26 + 8 = 34, the corners grabbed next.
    drawArrow(screen, 241, 26);
    screen.grabBlock(241, 26, 248, 34, pointerImage);
    if (!pointer.mousePresent()) {
        input.state.pointerX = 160;
        input.state.pointerY = 100;
    }
    input.flush();

    int pickedX = 0, pickedY = 0;
    for (;;) {
        pointer.hide();
        drawPage(console, state, pickedX, pickedY);
        pointer.show();
        if (pointer.mousePresent()) {
            while (pointer.buttons() == 0) input.idle();
        } else {
            // Exclusive-or drawing at the same place twice restores the background.
            screen.putBlock(input.state.pointerX, input.state.pointerY, pointerImage, PutMode::Xor);
            pointer.pickByKeys(pointerImage);
        }
        pointer.confirmTail(100);
        pointer.hide();
        pickedX = roundEven(pointer.x());
        pickedY = roundEven(pointer.y());
    }
}

}  // namespace sevantik
