// SPDX-License-Identifier: GPL-3.0-or-later
// The line parser of scripts and recordings: the words of a line, the
// numbers and names in them, and the checks of where each line may stand.
#include "platform/script_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/machine.h"
#include "texts/catalog.h"
#include "texts/cp437.h"

namespace sevantik {

namespace {

[[noreturn]] void bad(int line, const std::string& what) {
    throw FatalError(trTerminal("input script line %s: %s", {std::to_string(line), what}));
}

/// What a number of a line stands for (N_ marks it), as a message names it.
std::string named(const std::string& what) { return cp437::toUtf8(translate(what)); }

[[noreturn]] void missing(int line, const std::string& what) { bad(line, trTerminal("missing %s", {named(what)})); }

[[noreturn]] void badNumber(int line, const std::string& what, const std::string& quotedWord, std::uint64_t low,
                            std::uint64_t high) {
    // TRANSLATORS: what the number stands for, the number as written, its lowest and highest value
    bad(line, trTerminal("bad %s %s (%s to %s)", {named(what), quotedWord, std::to_string(low), std::to_string(high)}));
}

/// Script text as a message may show it: in quotes, at most 80 characters,
/// control characters and bytes that are no UTF-8 character as \xNN.
std::string quoted(std::string_view text) {
    constexpr int kMostCharacters = 80;
    std::string out = "\"";
    std::size_t pos = 0;
    for (int count = 0; pos < text.size() && count < kMostCharacters; ++count) {
        const std::size_t start = pos;
        const char32_t c = cp437::nextUtf8(text, pos);
        const std::string_view bytes = text.substr(start, pos - start);
        if (c < 32 || c == 127 || (c == 0xFFFD && bytes != "\xEF\xBF\xBD")) {
            for (const char byte : bytes) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(byte));
                out += hex;
            }
        } else {
            out += bytes;
        }
    }
    return out + (pos < text.size() ? "...\"" : "\"");
}

/// The words of a line after its verb; a word that starts with # begins a comment.
class Words {
public:
    explicit Words(std::string_view text) {
        std::size_t pos = 0;
        while ((pos = text.find_first_not_of(" \t", pos)) != std::string_view::npos) {
            const std::size_t end = std::min(text.find_first_of(" \t", pos), text.size());
            list_.emplace_back(text.substr(pos, end - pos));
            pos = end;
        }
        if (list_.empty()) list_.emplace_back();
        // The key named after "key" may be # itself.
        const std::size_t from = std::min<std::size_t>(verb() == "key" ? 2 : 1, list_.size());
        const auto comment = std::find_if(list_.begin() + static_cast<long>(from), list_.end(),
                                          [](const std::string& word) { return word[0] == '#'; });
        list_.erase(comment, list_.end());
    }
    const std::string& verb() const { return list_.front(); }
    /// The next word, or none at the end.
    const std::string* peek() const { return next_ < list_.size() ? &list_[next_] : nullptr; }
    const std::string* take() { return next_ < list_.size() ? &list_[next_++] : nullptr; }

private:
    std::vector<std::string> list_;
    std::size_t next_ = 1;
};

int number(Words& words, int line, const std::string& what, int low, int high) {
    const std::string* word = words.take();
    if (!word) missing(line, what);
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(*word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word->size() || value < low || value > high) {
        badNumber(line, what, quoted(*word), static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(high));
    }
    return value;
}

int buttonOf(Words& words, int line, bool positionFollows) {
    const std::string* word = words.peek();
    if (!word) return 1;
    if (*word == "left" || *word == "right") return *words.take() == "left" ? 1 : 2;
    if (positionFollows) return 1;
    bad(line, trTerminal("unknown button %s", {quoted(*word)}));
}

void expectEnd(const Words& words, int line) {
    if (const std::string* rest = words.peek()) bad(line, trTerminal("unexpected %s", {quoted(*rest)}));
}

// The first line of the recordings of earlier versions, which wrote the
// input with the waits between and so did not replay what the game read.
constexpr std::string_view kEarlierRecording = "# Sevantik: the input of one game";

std::uint64_t bigNumber(Words& words, int line, const std::string& what, std::uint64_t high) {
    const std::string* word = words.take();
    if (!word) missing(line, what);
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), value);
    if (ec != std::errc{} || end != word->data() + word->size() || value > high)
        badNumber(line, what, quoted(*word), 0, high);
    return value;
}

}  // namespace

void parseLine(std::string_view text, int line, LineContext& context, ScriptSettings& settings,
               std::vector<ScriptEvent>& out, bool settingsAsEvents) {
    const char* const lineStart = text.data();
    if (line == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // byte-order mark of some editors
    if (line == 1 && text.starts_with(kEarlierRecording))
        throw FatalError(
            trTerminal("this recording was made by an earlier Sevantik, whose recordings do not replay "
                       "exactly; it cannot be played"));
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos || text[first] == '#') return;
    ++context.seen;
    // A snapshot's words are the game's, read by the game: here only its
    // place and length are checked, without splitting its kilobytes into words.
    if (text.substr(first).starts_with("snapshot ")) {
        if (!settings.recording)
            // TRANSLATORS: %s is a word of the script, "recording 2" the first line of a recording
            bad(line, trTerminal("%s belongs to a recording (headed by \"recording 2\")", {quoted("snapshot")}));
        if (context.checking && settings.lastVersion < kFirstSnapshotVersion)
            // TRANSLATORS: %s is a version number of recordings
            bad(line, trTerminal("a recording of version %s holds no snapshots", {std::to_string(settings.lastVersion)}));
        // The length of its text first, so that a line cut short shows as such.
        const std::string_view rest = text.substr(first + 9);
        const std::size_t digits = rest.find_first_not_of(" \t");
        const std::size_t from = rest.find_first_of(" \t", digits);
        Words length(text.substr(first, 9 + (from == std::string_view::npos ? rest.size() : from)));
        // TRANSLATORS: any width; what a number of a snapshot line stands for: the length of its text
        const std::uint64_t size = bigNumber(length, line, N_("length"), kSnapshotLineMostBytes);
        const std::size_t start = from == std::string_view::npos ? rest.size() : rest.find_first_not_of(" \t", from);
        const std::string_view snapshot = start == std::string_view::npos ? std::string_view{} : rest.substr(start);
        if (snapshot.size() != size || snapshot.size() < 2 || snapshot.front() != '{' || snapshot.back() != '}')
            // TRANSLATORS: a snapshot line is shorter or longer than it says, or not an object in braces
            bad(line, trTerminal("the snapshot is not whole"));
        ScriptSettings::Snapshot& mark = settings.lastSnapshot.emplace();
        mark.from = context.at + static_cast<std::size_t>(snapshot.data() - lineStart);
        mark.to = mark.from + snapshot.size();
        mark.next = context.next;
        mark.line = line;
        mark.version = settings.lastVersion;
        context.eventsBegun = true;
        return;
    }
    Words words(text);
    const std::string& verb = words.verb();
    const bool recording = settings.recording;
    ScriptEvent event;
    event.line = line;
    const auto setting = [&](ScriptEvent::Kind kind) {
        if (recording && context.eventsBegun)
            bad(line, trTerminal("%s stands before the input of a recording", {quoted(verb)}));
        if (kind == ScriptEvent::Kind::Seed || kind == ScriptEvent::Kind::NoMouse || kind == ScriptEvent::Kind::Language) {
            event.kind = kind;
            if (settingsAsEvents) out.push_back(event);
        }
    };
    const auto input = [&] {
        context.eventsBegun = true;
        out.push_back(event);
    };
    const bool onlyInRecordings =
        verb == "step" || verb == "reset" || verb == "start" || verb == "version" || verb == "snapshot" ||
        verb == "stand-in";
    if (onlyInRecordings && !recording)
        // TRANSLATORS: %s is a word of the script, "recording 2" the first line of a recording
        bad(line, trTerminal("%s belongs to a recording (headed by \"recording 2\")", {quoted(verb)}));
    if (recording && (verb == "type" || verb == "click" || verb == "wait" || verb == "close"))
        bad(line, trTerminal("%s has no place in a recording", {quoted(verb)}));
    const auto versionOf = [&](Words& w) {
        // TRANSLATORS: any width; what a number of a recording's first line stands for
        const std::uint64_t version = bigNumber(w, line, N_("version"), 1000);
        if (version < 1 || version > kRecordingVersion)
            bad(line,
                trTerminal("a recording of version %s, which this Sevantik cannot play", {std::to_string(version)}));
        expectEnd(w, line);
        return static_cast<int>(version);
    };
    if (verb == "recording") {
        // TRANSLATORS: "recording" is the word of the script
        if (context.seen != 1) bad(line, trTerminal("\"recording\" heads a recording, on its first line"));
        settings.version = settings.lastVersion = versionOf(words);
        settings.recording = true;
    } else if (verb == "version") {
        // A later program went on with the recording from here.
        const int version = versionOf(words);
        if (context.checking && version <= settings.lastVersion)
            // TRANSLATORS: %s are version numbers of recordings
            bad(line, trTerminal("version %s after version %s", {std::to_string(version),
                                                                  std::to_string(settings.lastVersion)}));
        settings.lastVersion = version;
    } else if (verb == "start") {
        // TRANSLATORS: any width; what a number of a line stands for: milliseconds of the clock
        settings.startMs = bigNumber(words, line, N_("time"), kStepMostMs);
        // TRANSLATORS: any width; what a number of a line stands for: milliseconds since midnight
        settings.dayMs = static_cast<std::uint32_t>(bigNumber(words, line, N_("time of day"), 86'399'999));
        expectEnd(words, line);
        setting(ScriptEvent::Kind::Wait);
    } else if (verb == "step") {
        event.kind = ScriptEvent::Kind::Step;
        event.ms = bigNumber(words, line, N_("time"), kStepMostMs);
        expectEnd(words, line);
        input();
    } else if (verb == "reset") {
        event.kind = ScriptEvent::Kind::Reset;
        expectEnd(words, line);
        input();
    } else if (verb == "stand-in") {
        // A room's host handed an away player's shipowner to a computer shipowner, or it went back.
        event.kind = ScriptEvent::Kind::StandIn;
        // TRANSLATORS: any width; what a number of a line stands for: a shipowner's slot
        event.slot = number(words, line, N_("shipowner"), 1, 4);
        // TRANSLATORS: any width; what a number of a line stands for: a computer shipowner's strength
        event.button = number(words, line, N_("strength"), 0, kStrongestStandIn);
        expectEnd(words, line);
        input();
    } else if (verb == "key") {
        const std::string* name = words.take();
        event.key = name ? keyTextOfName(*name) : "";
        if (event.key.empty())
            bad(line, name ? trTerminal("unknown key %s", {quoted(*name)}) : trTerminal("missing key"));
        expectEnd(words, line);
        input();
    } else if (verb == "type") {
        // Everything after "type " is typed, blanks and # included.
        const std::string_view typed = text.substr(std::min(text.size(), first + 4 + (text.size() > first + 4 ? 1 : 0)));
        std::size_t pos = 0;
        while (pos < typed.size()) {
            const std::size_t start = pos;
            cp437::nextUtf8(typed, pos);
            const std::string character(typed.substr(start, pos - start));
            event.key = keyTextOfName(character);
            if (event.key.empty()) bad(line, trTerminal("cannot type %s", {quoted(character)}));
            input();
        }
    } else if (verb == "mouse" || verb == "click") {
        event.kind = verb == "mouse" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Click;
        if (verb == "click") event.button = buttonOf(words, line, true);
        // TRANSLATORS: any width; what a number of a line stands for: the column of a point on the screen
        event.x = number(words, line, N_("x"), 0, kScreenWidth - 1);
        // TRANSLATORS: any width; what a number of a line stands for: the row of a point on the screen
        event.y = number(words, line, N_("y"), 0, kScreenHeight - 1);
        expectEnd(words, line);
        input();
    } else if (verb == "press" || verb == "release") {
        event.kind = verb == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release;
        event.button = buttonOf(words, line, false);
        expectEnd(words, line);
        input();
    } else if (verb == "seed") {
        const std::string* word = words.take();
        std::uint64_t seed = 0;
        const auto [end, ec] = word ? std::from_chars(word->data(), word->data() + word->size(), seed)
                                    : std::from_chars_result{nullptr, std::errc::invalid_argument};
        if (!word || ec != std::errc{} || end != word->data() + word->size())
            bad(line, word ? trTerminal("bad seed %s", {quoted(*word)}) : trTerminal("bad seed"));
        expectEnd(words, line);
        event.seed = seed;
        settings.seed = seed;
        setting(ScriptEvent::Kind::Seed);
    } else if (verb == "no-mouse") {
        expectEnd(words, line);
        settings.noMouse = true;
        setting(ScriptEvent::Kind::NoMouse);
    } else if (verb == "language") {
        const std::string* word = words.take();
        // A language, or several most wanted first ("fr:it"), as the user's settings gave them.
        if (!word || !knownLanguages(*word)) {
            // TRANSLATORS: %s are the languages there are ("de|en")
            if (!word) bad(line, trTerminal("missing language (%s)", {languageList()}));
            // TRANSLATORS: the word as written, then the languages there are ("de|en")
            bad(line, trTerminal("unknown language %s (%s)", {quoted(*word), languageList()}));
        }
        expectEnd(words, line);
        event.language = *word;
        settings.language = *word;
        setting(ScriptEvent::Kind::Language);
    } else if (verb == "close") {
        event.kind = ScriptEvent::Kind::Close;
        expectEnd(words, line);
        input();
    } else if (verb == "wait") {
        event.kind = ScriptEvent::Kind::Wait;
        event.ms = static_cast<std::uint64_t>(number(words, line, N_("time"), 0, 24 * 3600 * 1000));
        expectEnd(words, line);
        input();
    } else {
        bad(line, trTerminal("unknown event %s", {quoted(verb)}));
    }
}

std::size_t lineMostBytes(const std::string& text, std::size_t pos) {
    return std::string_view(text).substr(pos, 9) == "snapshot " ? kSnapshotLineMostBytes + 32 : kScriptLineMostBytes;
}

bool nextLine(const std::string& text, std::size_t& pos, int& line, std::string_view& out) {
    if (pos >= text.size()) return false;
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    ++line;
    const std::size_t most = lineMostBytes(text, pos);
    if (end - pos > most) bad(line, trTerminal("longer than %s bytes", {std::to_string(most)}));
    out = std::string_view(text).substr(pos, end - pos);
    pos = end + 1;
    return true;
}

void checkSize(std::size_t size, const std::string& name) {
    if (size > kScriptMostBytes)
        // TRANSLATORS: what is read ("the input script"), then the most it may hold
        throw FatalError(trTerminal("%s is larger than %s MiB", {name, std::to_string(kScriptMostBytes >> 20)}));
}

}  // namespace sevantik
