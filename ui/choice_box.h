// SPDX-License-Identifier: GPL-3.0-or-later
// A small modal dialog: title lines and a row of framed options, chosen with
// the arrow keys, a hot letter, Enter, Space or the mouse.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/choice_box_layout.h"
#include "ui/console.h"

namespace sevantik {

class ChoiceBox {
public:
    explicit ChoiceBox(Console& console) : console_(console) {}

    /// Shows the box, runs it until a choice is made, restores the screen
    /// under it and returns the chosen option's number 1..n.
    int run(std::string_view description);
    /// The number chosen in the last box.
    int choiceResult = 0;

private:
    void outlineOption(const ChoiceBoxLayout& layout, int option, int outerColour, int innerColour);
    void highlight(const ChoiceBoxLayout& layout, int option);
    void moveHighlight(const ChoiceBoxLayout& layout, int& previous, int selected);

    Console& console_;
};

}  // namespace sevantik
