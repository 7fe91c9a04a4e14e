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

/// A number text (numberText's or amountText's) as the current language
/// writes numbers: German as it stands (" .5"); a language whose catalog
/// writes ".5" as "0.5" with the zero before the point (" 0.5", "-0.5"; a
/// figure padded with blanks in a field, "   -.50", keeps its width: "  -0.50"),
/// and with its catalog's decimal mark.
std::string shownNumber(std::string numberText);

/// A quarter's label ("3/87", as the state keeps it) as a column head in the
/// current language (English "Q3/87", which no reader takes for a month).
std::string quarterLabel(const std::string& label);
/// `head` followed by the quarters' labels as heads of columns `pitch` apart:
/// each label ends where one of four characters would end after `head` and
/// the columns before it, a longer one taking from the blanks before it.
std::string quarterHeads(std::string head, const std::string* labels, std::size_t count, std::size_t pitch = 6);

}  // namespace sevantik
