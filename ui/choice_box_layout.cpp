// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/choice_box_layout.h"

#include <algorithm>
#include <cmath>

namespace sevantik {

namespace {

int length(const std::string& text) { return static_cast<int>(text.size()); }

/// The hot letters in capitals: a..z only, as the keys are read.
std::string upperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

ChoiceBoxLayout ChoiceBoxLayout::of(std::string_view description) {
    ChoiceBoxLayout b;
    std::size_t start = 0;
    // The search leaves start just past the last bar, so the options are read from there and a '*'
    // inside a title splits nothing.
    for (std::size_t bar; (bar = description.find('|', start)) != std::string_view::npos; start = bar + 1) {
        b.titles.emplace_back(description.substr(start, bar - start));
        b.longestTitle = std::max(b.longestTitle, length(b.titles.back()));
    }
    int longestOption = 0;
    // Text after the last '*' makes no option; of it, only the final character is used, as the
    // default's number.
    for (std::size_t star; (star = description.find('*', start)) != std::string_view::npos; start = star + 1) {
        b.options.emplace_back(description.substr(start, star - start));
        longestOption = std::max(longestOption, length(b.options.back()));
    }
    for (const std::string& option : b.options) {
        const auto first = option.find_first_not_of(' ');
        // A blank option still adds a space, so letter i keeps belonging to option i.
        b.hotLetters += first == std::string::npos ? ' ' : option[first];
    }
    b.hotLetters = upperCase(b.hotLetters);
    b.fieldWidth = longestOption + 2;
    b.defaultOption = description.empty() ? 0 : description.back() - '1';
    const int m = static_cast<int>(b.options.size()) - 1;
    // With no options m is -1; max keeps the upper bound from falling below the lower, which clamp
    // requires.
    b.defaultOption = std::clamp(b.defaultOption, 0, std::max(0, m));

    const int t = static_cast<int>(b.titles.size()) - 1;
    const int L = b.fieldWidth;
    b.width = b.longestTitle + 2;
    // Two options with L = 8 need 10 cells each, so a short title gives way to a width of 19.
    if ((L + 2) * (m + 1) > b.width) b.width = (L + 2) * (m + 1) - 1;
    if (m % 2 == 0) b.width += 1;
    // Halves round to even in the default rounding mode: width 19 gives 10.5, so left is 10.
    b.left = static_cast<int>(std::nearbyint((40 - b.width) / 2.0));
    b.top = 11 - t / 2;
    b.x1 = 8 * b.left - 16;
    b.y1 = 8 * b.top - 16;
    b.xR = 8 * b.left + 8 * b.width;
    b.yB = 8 * b.top + 8 * t;
    b.optionsRow = b.top + t + 1;
    // Centres the step between the first and last option: for L = 8, m = 1, k is 15 and the texts
    // start at columns 14 and 24.
    const int k = (40 - (L + 2) * m) / 2 + m / 2;
    for (int i = 0; i <= m; ++i) {
        b.textColumn.push_back(i * (L + 2) + k - 1);
        b.frameLeft.push_back(8 * b.textColumn.back() - 24);
    }
    return b;
}

}  // namespace sevantik
