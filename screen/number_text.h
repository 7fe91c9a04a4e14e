// SPDX-License-Identifier: GPL-3.0-or-later
// How numbers become text: the short number text and the digit patterns.
#pragma once

#include <string>
#include <string_view>

namespace sevantik {

/// Blank or "-", then the magnitude rounded to 7 significant digits, plain below
/// 10,000,000 (no zero before the point, no trailing zeros), else "1.234568E+07".
std::string numberText(float x);
/// The same with 16 significant digits and "D" in the exponent form.
std::string longNumberText(double x);
/// x formatted by a pattern of "#" positions with an optional "." ("###.##"); a value
/// too wide for the pattern is written in full with a "%" in front.
std::string patternText(std::string_view pattern, double x);

/// The last `width` characters of `width` blanks followed by the text: right-aligned, a longer text cut in front.
std::string lastOfPadded(const std::string& text, std::size_t width);
/// The text padded with blanks or cut to `width` characters: a left-aligned field.
std::string padOrCut(std::string text, std::size_t width);

/// An amount with two decimals right-aligned in a field: 12.5 -> "  12.50",
/// 0.07 -> "   0.07", -0.5 -> "   -.50"; a wider text is written whole.
std::string amountText(double value, int width);

}  // namespace sevantik
