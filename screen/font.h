// SPDX-License-Identifier: GPL-3.0-or-later
// The 8 x 8 glyphs of code page 437, taken from a console font at build time.
#pragma once

#include <array>
#include <cstdint>

namespace sevantik {

/// Eight rows, top first; the leftmost pixel is the highest bit.
using Glyph = std::array<std::uint8_t, 8>;

extern const std::array<Glyph, 256> kFont;

}  // namespace sevantik
