// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser_keys.h"

#include <array>
#include <utility>

#include "texts/cp437.h"

namespace sevantik {

namespace {

// The keys that type nothing, by their key values; the short names are
// those of older browsers. The keypad without Num Lock reports the cursor
// keys' values, so it needs no entries of its own.
constexpr std::array<std::pair<std::string_view, int>, 25> kScanCodes{{
    {"ArrowUp", 72}, {"Up", 72},         {"ArrowDown", 80}, {"Down", 80},   {"ArrowLeft", 75},
    {"Left", 75},    {"ArrowRight", 77}, {"Right", 77},     {"Home", 71},   {"End", 79},
    {"PageUp", 73},  {"PageDown", 81},   {"Insert", 82},    {"Delete", 83}, {"Del", 83},
    {"F1", 59},      {"F2", 60},         {"F3", 61},        {"F4", 62},     {"F5", 63},
    {"F6", 64},      {"F7", 65},         {"F8", 66},        {"F9", 67},     {"F10", 68},
}};

}  // namespace

std::string browserKeyText(std::string_view key, bool command) {
    if (key == "Enter") return "\r";
    if (key == "Backspace") return "\b";
    if (key == "Escape" || key == "Esc") return "\x1b";
    if (key == "Tab") return "\t";
    for (const auto& [name, scan] : kScanCodes) {
        if (key == name) return std::string{'\0', static_cast<char>(scan)};
    }
    // Anything else that is one character was typed; a longer value names a
    // key without text (Shift, Dead, Unidentified, F11, ...).
    if (command || key.empty()) return {};
    std::size_t pos = 0;
    const char32_t c = cp437::nextUtf8(key, pos);
    if (pos != key.size() || c < 32 || c == 127) return {};
    const auto byte = cp437::fromUnicode(c);
    if (!byte || *byte == 127) return {};
    return std::string(1, static_cast<char>(*byte));
}

}  // namespace sevantik
