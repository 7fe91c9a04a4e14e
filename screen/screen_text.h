// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the text grid back from display memory by matching each cell with the font.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace sevantik {

/// The character a cell shows: its glyph in one colour on colour 0. None for a
/// cell that shows no glyph (a picture, a line through it).
std::optional<unsigned char> cellCharacter(const Machine::Pixels& pixels, int column, int row);

/// The 25 rows as code page 437 text; '\0' stands for a cell with no glyph.
std::vector<std::string> screenRows(const Machine::Pixels& pixels);

/// The 25 rows as UTF-8 lines of 40 characters, U+FFFD for a cell with no glyph.
std::string screenTextUtf8(const Machine::Pixels& pixels);

}  // namespace sevantik
