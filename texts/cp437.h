// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437, the character set of every text the game shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sevantik::cp437 {

/// The Unicode character a code page 437 byte stands for (graphic forms for 1..31 and 127).
char32_t toUnicode(unsigned char byte);
/// The code page 437 byte of a Unicode character; none when the code page lacks it.
/// Control characters below 32 map to themselves, so that key codes pass through.
std::optional<unsigned char> fromUnicode(char32_t c);
/// UTF-8 text to code page 437; characters the code page lacks are dropped.
std::string fromUtf8(std::string_view utf8);
/// Code page 437 text to UTF-8, using the graphic forms.
std::string toUtf8(std::string_view text);
/// Appends one Unicode character to a UTF-8 string.
void appendUtf8(std::string& out, char32_t c);
/// Decodes the next character of UTF-8 text at `pos`, advancing it; U+FFFD for bad
/// bytes and for over-long forms, surrogates and values past U+10FFFF.
char32_t nextUtf8(std::string_view utf8, std::size_t& pos);

}  // namespace sevantik::cp437
