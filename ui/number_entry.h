// SPDX-License-Identifier: GPL-3.0-or-later
// The six-position number entry of the markets: a block cursor over six
// dashes, Backspace, and Enter or the sixth character to end it.
#pragma once

#include <string>

#include "ui/console.h"

namespace sevantik {

struct NumberEntry {
    /// Reads up to six characters at columns column..column + 5 of `row`,
    /// where the caller has written six dashes. Any printable character is
    /// taken; the text ends with the Enter character when Enter ended it.
    static std::string read(Console& console, int column, int row);
    /// The number a text begins with (an optional minus sign, digits, an
    /// optional point and digits), after any leading blanks; 0 for none.
    static double value(const std::string& text);
};

}  // namespace sevantik
