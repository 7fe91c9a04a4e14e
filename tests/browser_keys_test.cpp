// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/browser_keys.h"

namespace sevantik {
namespace {

// The braces pick the initializer-list constructor, so the string holds two bytes, a NUL and then
// the scan code: ext(72) is 0 followed by 72. A plain literal starting with NUL would convert to
// an empty string.
std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

TEST(BrowserKeys, KeysWithoutTextGiveTheWindowsKeyTexts) {
    // The expected texts are std::string, not const char*, so that the leading NUL of the extended
    // keys counts in the comparison.
    const std::pair<const char*, std::string> cases[] = {
        {"Enter", "\r"},        {"Backspace", "\b"},     {"Escape", "\x1b"},  {"Esc", "\x1b"},
        {"Tab", "\t"},          {"ArrowUp", ext(72)},    {"Up", ext(72)},     {"ArrowDown", ext(80)},
        {"ArrowLeft", ext(75)}, {"ArrowRight", ext(77)}, {"Home", ext(71)},   {"End", ext(79)},
        {"PageUp", ext(73)},    {"PageDown", ext(81)},   {"Insert", ext(82)}, {"Delete", ext(83)},
        {"Del", ext(83)},       {"F1", ext(59)},         {"F10", ext(68)},
    };
    for (const auto& [key, text] : cases) {
        EXPECT_EQ(browserKeyText(key, false), text) << key;
        // Held Ctrl changes nothing for them, as in the window.
        EXPECT_EQ(browserKeyText(key, true), text) << key;
    }
}

TEST(BrowserKeys, TypedCharactersInTheCodePage) {
    // Each key is UTF-8 and each result a single code page byte: "ä" goes in as C3 A4 and comes
    // out as 84.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a"},    {"Z", "Z"},    {"7", "7"},    {" ", " "},    {"#", "#"},    {"ä", "\x84"}, {"ö", "\x94"},
        {"ü", "\x81"}, {"Ä", "\x8E"}, {"Ö", "\x99"}, {"Ü", "\x9A"}, {"ß", "\xE1"}, {"é", "\x82"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(browserKeyText(key, false), text) << key;
}

TEST(BrowserKeys, NothingForKeysTheGameCannotTake) {
    // Modifiers, dead keys, keys past F10, characters the code page lacks,
    // a letter with a separate accent, control characters, and shortcuts.
    for (const char* key : {"", "Shift", "Control", "AltGraph", "Dead", "Unidentified", "Process", "F11", "F12",
                            "Clear", "\u20AC", "\U0001F600", "e\u0301", "\x7F", "\x01", "\xC3"}) {
        // The last key, C3, is a UTF-8 lead byte without its continuation.
        EXPECT_EQ(browserKeyText(key, false), "") << key;
    }
    // Without Ctrl a letter gives itself, so here the flag alone empties the result.
    EXPECT_EQ(browserKeyText("c", true), "");
    EXPECT_EQ(browserKeyText("ä", true), "");
}

}  // namespace
}  // namespace sevantik
