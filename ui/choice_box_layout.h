// SPDX-License-Identifier: GPL-3.0-or-later
// Where a choice box stands and what it holds, worked out from its
// description alone: the box draws by it, and the catalogs' check measures
// a translated box by it without a screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace sevantik
