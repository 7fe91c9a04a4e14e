// SPDX-License-Identifier: GPL-3.0-or-later
// A small modal dialog: title lines and a row of framed options, chosen with
// the arrow keys, a hot letter, Enter, Space or the mouse.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/console.h"

namespace sevantik {

/// Where a choice box stands, worked out from its description.
struct ChoiceBoxLayout {
    std::vector<std::string> titles;
    std::vector<std::string> options;
    std::string hotLetters;  ///< one upper-case letter an option
    int longestTitle = 1;
    int fieldWidth = 0;     ///< L: the longest option plus 2
    int defaultOption = 0;  ///< 0-based
    int width = 0;          ///< w, in cells
    int left = 0;           ///< c0, the left column
    int top = 0;            ///< r0, the row of the first title
    int x1 = 0, y1 = 0, xR = 0, yB = 0;
    int optionsRow = 0;           ///< r1; the option texts stand one row lower
    std::vector<int> textColumn;  ///< ci of each option
    std::vector<int> frameLeft;   ///< Pi of each option

    /// Parses "Title| Opt1 * Opt2 *2": titles end in "|", options in "*", the
    /// last character is the number of the option selected at first.
    static ChoiceBoxLayout of(std::string_view description);
};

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
