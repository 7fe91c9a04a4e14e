#include "platform/script.h"

#include <map>
#include <sstream>

#include "platform/cp437.h"
#include "platform/machine.h"

namespace sevantik {

namespace {

std::string extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

const std::map<std::string, std::string>& namedKeys() {
    static const std::map<std::string, std::string> keys = [] {
        std::map<std::string, std::string> k{
            {"Enter", "\r"},         {"Backspace", "\b"},    {"Space", " "},         {"Escape", "\x1b"},
            {"Tab", "\t"},           {"Up", extended(72)},   {"Down", extended(80)}, {"Left", extended(75)},
            {"Right", extended(77)}, {"Home", extended(71)}, {"End", extended(79)},  {"PgUp", extended(73)},
            {"PgDn", extended(81)},  {"Ins", extended(82)},  {"Del", extended(83)},
        };
        for (int f = 1; f <= 10; ++f) k["F" + std::to_string(f)] = extended(58 + f);
        return k;
    }();
    return keys;
}

[[noreturn]] void bad(int line, const std::string& what) {
    throw FatalError("input script line " + std::to_string(line) + ": " + what);
}

int number(std::istringstream& words, int line, const char* what, int low, int high) {
    std::string word;
    if (!(words >> word)) bad(line, std::string("missing ") + what);
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word.size() || value < low || value > high) {
        bad(line, std::string("bad ") + what + " \"" + word + "\" (" + std::to_string(low) + " to " +
                      std::to_string(high) + ")");
    }
    return value;
}

int buttonOf(std::istringstream& words, int line, bool positionFollows) {
    const auto start = words.tellg();
    std::string word;
    if (!(words >> word)) return 1;
    if (word == "left") return 1;
    if (word == "right") return 2;
    if (positionFollows) {
        words.clear();
        words.seekg(start);
        return 1;
    }
    bad(line, "unknown button \"" + word + "\"");
}

void expectEnd(std::istringstream& words, int line) {
    std::string rest;
    if (words >> rest) bad(line, "unexpected \"" + rest + "\"");
}

}  // namespace

std::string keyTextOfName(const std::string& name) {
    const auto& keys = namedKeys();
    if (auto it = keys.find(name); it != keys.end()) return it->second;
    const std::string text = cp437::fromUtf8(name);
    std::size_t pos = 0;
    if (!name.empty() && text.size() == 1 && static_cast<unsigned char>(text[0]) >= 32) {
        cp437::nextUtf8(name, pos);
        if (pos == name.size()) return text;
    }
    return {};
}

std::vector<ScriptEvent> parseScript(std::istream& in) {
    std::vector<ScriptEvent> events;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#') continue;
        std::istringstream words(text.substr(first));
        std::string verb;
        words >> verb;
        ScriptEvent event;
        event.line = line;
        if (verb == "key") {
            std::string name;
            words >> name;
            event.key = keyTextOfName(name);
            if (event.key.empty()) bad(line, "unknown key \"" + name + "\"");
            expectEnd(words, line);
            events.push_back(event);
        } else if (verb == "type") {
            // Everything after "type " is typed, blanks included.
            const std::string typed = text.substr(first + 4 + (text.size() > first + 4 ? 1 : 0));
            std::size_t pos = 0;
            while (pos < typed.size()) {
                const std::size_t start = pos;
                cp437::nextUtf8(typed, pos);
                const std::string character = typed.substr(start, pos - start);
                event.key = keyTextOfName(character);
                if (event.key.empty()) bad(line, "cannot type \"" + character + "\"");
                events.push_back(event);
            }
        } else if (verb == "mouse" || verb == "click") {
            event.kind = verb == "mouse" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Click;
            if (verb == "click") event.button = buttonOf(words, line, true);
            event.x = number(words, line, "x", 0, kScreenWidth - 1);
            event.y = number(words, line, "y", 0, kScreenHeight - 1);
            expectEnd(words, line);
            events.push_back(event);
        } else if (verb == "press" || verb == "release") {
            event.kind = verb == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release;
            event.button = buttonOf(words, line, false);
            expectEnd(words, line);
            events.push_back(event);
        } else if (verb == "wait") {
            event.kind = ScriptEvent::Kind::Wait;
            event.ms = number(words, line, "time", 0, 24 * 3600 * 1000);
            expectEnd(words, line);
            events.push_back(event);
        } else {
            bad(line, "unknown event \"" + verb + "\"");
        }
    }
    return events;
}

}  // namespace sevantik
