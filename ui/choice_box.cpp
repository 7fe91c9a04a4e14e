// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/choice_box.h"

#include <algorithm>
#include <cmath>

namespace sevantik {

namespace {

/// Words of the saved background; the box never needs more.
constexpr std::size_t kBackgroundWords = 4001;
/// The brief pause after the highlight moves, in counting steps.
constexpr int kHighlightPause = 101;

}  // namespace

void ChoiceBox::outlineOption(const ChoiceBoxLayout& b, int option, int outerColour, int innerColour) {
    Screen& s = console_.screen;
    const int P = b.frameLeft[static_cast<std::size_t>(option)], y = 8 * b.optionsRow, L = b.fieldWidth;
    s.drawBox(P - 1, y - 3, P + 8 * L + 1, y + 10, outerColour);
    s.drawBox(P, y - 2, P + 8 * L, y + 9, innerColour);
}

void ChoiceBox::highlight(const ChoiceBoxLayout& b, int option) {
    const int colour = console_.screen.colourMap[9];
    outlineOption(b, option, colour, colour);
}

void ChoiceBox::moveHighlight(const ChoiceBoxLayout& b, int& previous, int selected) {
    if (selected == previous) return;
    console_.pointer.hide();
    outlineOption(b, previous, 0, console_.screen.colourMap[15]);
    highlight(b, selected);
    console_.pointer.pause(kHighlightPause);
    console_.pointer.show();
    previous = selected;
}

int ChoiceBox::run(std::string_view description) {
    const ChoiceBoxLayout b = ChoiceBoxLayout::of(description);
    Screen& s = console_.screen;
    Input& input = console_.input;
    const auto& map = s.colourMap;
    const int t = static_cast<int>(b.titles.size()) - 1, m = static_cast<int>(b.options.size()) - 1;
    const int L = b.fieldWidth;

    console_.pointer.hide();
    Block background(s.mode(), kBackgroundWords);
    s.grabBlock(b.x1, b.y1, b.xR + 2, b.yB + 25, background);
    s.fillBox(b.x1, b.y1, b.xR, b.yB + 24, 0);
    s.drawBox(b.x1, b.y1, b.xR, b.yB + 24, map[15]);
    s.drawBox(b.x1 + 2, b.y1 + 2, b.xR - 2, b.yB + 22, map[15]);
    s.drawLine(b.x1 + 3, b.y1 + 3, b.xR - 3, b.y1 + 3, map[14]);
    s.drawLine(b.x1 + 3, b.y1 + 3, b.x1 + 3, b.yB + 21, map[14]);
    s.drawLine(b.x1 + 1, b.yB + 25, b.xR + 1, b.yB + 25, map[14]);
    s.drawLine(b.xR + 1, b.y1 + 2, b.xR + 1, b.yB + 25, map[14]);
    for (int j = 0; j <= t; ++j) {
        s.placeText(b.left + 1, b.top + j);
        s.writeLine(b.titles[static_cast<std::size_t>(j)]);
    }
    const int y = 8 * b.optionsRow;
    for (int i = 0; i <= m; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const int P = b.frameLeft[ui], ci = b.textColumn[ui];
        s.drawBox(P, y - 2, P + 8 * L, y + 9, map[15]);
        s.drawBox(P - 2, y - 4, P + 8 * L + 2, y + 11, map[15]);
        s.placeText(ci - 1, b.optionsRow + 1);
        s.writeLine(b.options[ui]);
        const int h = static_cast<int>(upperCase(b.options[ui]).find(b.hotLetters[ui])) + 1;
        s.placeText(h + ci - 2, b.optionsRow + 1);
        if (s.egaMode()) s.setTextColour(map[9]);
        s.writeText(std::string(1, b.hotLetters[ui]));
        if (s.egaMode()) s.setTextColour(map[15]);
    }
    int previous = b.defaultOption;
    highlight(b, previous);
    console_.pointer.show();

    int selected = b.defaultOption;
    // The pointer chooses only when the player uses it: where the driver or
    // an earlier screen left it says nothing, and a key pressed in the same
    // pass outweighs it. Otherwise a keyboard player could never get past a
    // pointer resting on the other option.
    int lastX = input.state.mouseX, lastY = input.state.mouseY;
    if (input.state.mousePresent) {
        const MouseReading at = console_.machine.mousePosition();  // leaves a press for the loop
        lastX = scaledMouseX(at.x, input.state.mouseFactor);
        lastY = at.y;
    }
    for (int done = 0; done == 0;) {
        input.poll();
        const InputState& in = input.state;
        const bool moved = in.mouseX != lastX || in.mouseY != lastY;
        lastX = in.mouseX;
        lastY = in.mouseY;
        bool numberChosen = false;
        if (in.lastKey.size() == 1) {
            const auto hot = b.hotLetters.find(in.lastKey[0]);
            if (hot != std::string::npos) {
                selected = static_cast<int>(hot);
                done = 1;
                numberChosen = in.lastKey[0] >= '0' && in.lastKey[0] <= '9';
            }
        }
        done += (in.keyCode == kKeyEnter) + (in.keyCode == kKeySpace);
        const int code = in.keyCode;
        // A digit that numbers an option chooses it and moves nothing: the 4
        // of the strengths 1 to 4 is also the key for left. A letter that
        // names one still chooses and then moves, as the box always did.
        const bool movingKey =
            !numberChosen && (code == 75 || code == 77 || code == 52 || code == 54 || code == 68 || code == 65);
        const bool keyDecides = done != 0 || movingKey;
        if (!keyDecides && (moved || in.mouseButtons != 0) && in.mouseY > y - 4 && in.mouseY < y + 9) {
            for (int i = 0; i <= m; ++i) {
                const int P = b.frameLeft[static_cast<std::size_t>(i)];
                if (in.mouseX > P - 3 && in.mouseX < P + 8 * L + 6) {
                    selected = i;
                    moveHighlight(b, previous, selected);
                    if (in.mouseButtons != 0) ++done;
                    break;
                }
            }
        }
        if (movingKey) {
            selected += (code == 77 || code == 54) + (code == 68) - (code == 75 || code == 52) - (code == 65);
            selected = std::clamp(selected, 0, m);
            moveHighlight(b, previous, selected);
        }
        if (done == 0) input.idle();
    }

    console_.pointer.hide();
    choiceResult = selected + 1;
    s.putBlock(b.x1, b.y1, background, PutMode::Overwrite);
    console_.pointer.show();
    return choiceResult;
}

}  // namespace sevantik
