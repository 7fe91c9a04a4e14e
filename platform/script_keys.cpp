// SPDX-License-Identifier: GPL-3.0-or-later
// The names the script gives keys, and the line each event is written as:
// what a recording writes, read back by the line parser as the same event.
#include "platform/script.h"

#include <map>
#include <string>

#include "texts/cp437.h"

namespace sevantik {

namespace {

// Translates between key texts and their script names, and writes events as lines. A character key
// is one byte of code page 437; an extended key is a zero byte followed by its scan code, so Up is
// 0, 72. The zero is made by count because a string made from a literal would end at it.
// keyTextOfName and nameOfKeyText search the same table, one by name and one by text, and fall
// back to single characters; scriptLine names its keys through the latter.
std::string extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

const std::map<std::string, std::string>& namedKeys() {
    static const std::map<std::string, std::string> keys = [] {
        std::map<std::string, std::string> k{
            {"Enter", "\r"},         {"Backspace", "\b"},    {"Space", " "},         {"Escape", "\x1b"},
            {"Tab", "\t"},           {"Up", extended(72)},   {"Down", extended(80)}, {"Left", extended(75)},
            {"Right", extended(77)}, {"Home", extended(71)}, {"End", extended(79)},  {"PgUp", extended(73)},
            {"PgDn", extended(81)},  {"Ins", extended(82)},  {"Del", extended(83)},
        };
        for (int f = 1; f <= 10; ++f) {
            std::string name(1, 'F');  // not "F" + ...: a -Wrestrict false alarm of g++ 12 at -O2
            name += std::to_string(f);
            // F1 to F10 have consecutive scan codes: 58 + 1 gives 59 for F1, 58 + 10 gives 68 for
            // F10.
            k[name] = extended(58 + f);
        }
        return k;
    }();
    return keys;
}

}  // namespace

std::string keyTextOfName(const std::string& name) {
    const auto& keys = namedKeys();
    if (auto it = keys.find(name); it != keys.end()) return it->second;
    const std::string text = cp437::fromUtf8(name);
    std::size_t pos = 0;
    // Sizes differ between the encodings: "ä" is two bytes in UTF-8 but one in code page 437.
    // Control codes below 32 are reached only through the table's names.
    if (!name.empty() && text.size() == 1 && static_cast<unsigned char>(text[0]) >= 32) {
        cp437::nextUtf8(name, pos);
        // The one character must use up the whole name, or a longer word could pass for a key.
        if (pos == name.size()) return text;
    }
    return {};
}

std::string nameOfKeyText(const std::string& keyText) {
    for (const auto& [name, text] : namedKeys()) {
        if (text == keyText && name != "Space") return name;
    }
    if (keyText == " ") return "Space";
    if (keyText.size() == 1 && static_cast<unsigned char>(keyText[0]) >= 32 && keyText[0] != 127) {
        const std::string name = cp437::toUtf8(keyText);
        // A name is given only when it reads back as the same byte, so that a written key line
        // replays the same key.
        if (keyTextOfName(name) == keyText) return name;
    }
    return {};
}

std::string scriptLine(const ScriptEvent& event) {
    // Any button but 2 is written as left.
    const auto button = [&] { return std::string(event.button == 2 ? "right" : "left"); };
    switch (event.kind) {
    case ScriptEvent::Kind::Key:
        return "key " + nameOfKeyText(event.key);
    case ScriptEvent::Kind::Move:
        return "mouse " + std::to_string(event.x) + " " + std::to_string(event.y);
    case ScriptEvent::Kind::Press:
        return "press " + button();
    case ScriptEvent::Kind::Release:
        return "release " + button();
    case ScriptEvent::Kind::Click:
        return "click " + button() + " " + std::to_string(event.x) + " " + std::to_string(event.y);
    case ScriptEvent::Kind::Wait:
        return "wait " + std::to_string(event.ms);
    case ScriptEvent::Kind::Close:
        return "close";
    case ScriptEvent::Kind::Seed:
        return "seed " + std::to_string(event.seed);
    case ScriptEvent::Kind::NoMouse:
        return "no-mouse";
    case ScriptEvent::Kind::Language:
        return std::string("language ").append(event.language);
    case ScriptEvent::Kind::Step:
        return "step " + std::to_string(event.ms);
    case ScriptEvent::Kind::Reset:
        return "reset";
    case ScriptEvent::Kind::StandIn:
        return "stand-in " + std::to_string(event.slot) + " " + std::to_string(event.button);
    }
    return {};
}

}  // namespace sevantik
