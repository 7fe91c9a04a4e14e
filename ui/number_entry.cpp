// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/number_entry.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace sevantik {

namespace {

constexpr int kPositions = 6;
constexpr const char* kCursor = "\xdb";  // the full block

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

/// Backspace, Enter, or a printable character; extended keys and control codes are dropped.
bool takes(const std::string& key) { return key == "\b" || key == "\r" || std::string_view(key) >= " "; }

}  // namespace

std::string NumberEntry::read(Console& console, int column, int row) {
    Screen& screen = console.screen;
    std::string text;
    int position = 1;
    for (;;) {
        const int cell = column - 1 + position;
        screen.writeAt(cell, row, kCursor);
        std::string key;
        do {
            key = console.input.waitForKey();
        } while (!takes(key));
        const bool enter = key == "\r";
        if (enter) {
            screen.writeAt(cell, row, "-");
            text += key;  // kept in the text; its value ignores it
        } else if (key != "\b") {
            screen.writeAt(cell, row, key);
            text += key;
        } else if (position == 1) {
            position = 0;
        } else {
            // The removed character's cell takes the cursor, the old cursor cell its dash again.
            screen.writeAt(cell, row, "-");
            position -= 2;
            text.resize(static_cast<std::size_t>(position));
        }
        position += 1;
        if (position == kPositions + 1 || enter) break;
    }
    if (text == "\r") text.clear();
    return text;
}

double NumberEntry::value(const std::string& text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    std::size_t end = start;
    if (text[end] == '-') ++end;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && isDigit(text[end])) ++end;
    }
    std::string number = text.substr(start, end - start);
    if (number.find_first_of("0123456789") == std::string::npos) return 0;
    // "5." and "-.5" are numbers too; from_chars wants a digit on each side of the point.
    if (number.back() == '.') number.pop_back();
    const bool negative = number[0] == '-';
    const std::size_t digits = negative ? 1 : 0;
    std::string magnitude(number[digits] == '.' ? "0" : "");
    magnitude.append(number, digits);
    double v = 0;
#ifdef __cpp_lib_to_chars
    std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), v, std::chars_format::fixed);
#else
    // A standard library without from_chars for reals (the browser build's):
    // strtod rounds as exactly, and the program never leaves the "C" locale,
    // whose decimal point is '.'.
    v = std::strtod(magnitude.c_str(), nullptr);
#endif
    return negative ? -v : v;
}

}  // namespace sevantik
