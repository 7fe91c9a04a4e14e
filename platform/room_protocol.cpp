// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/room_protocol.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "platform/machine.h"
#include "platform/script_line.h"

namespace sevantik {

namespace {

// Reads and writes the text messages that pass between a seat and its server, and makes the codes,
// tokens and digests they carry. Each reader first bounds the length, then takes the words one by
// one from Words and tests them, and wellFormed() hands out the message only if the tests held, so
// a half-filled one is dropped. The writers build the same forms without testing them, so a word
// or limit changed in a reader must change in its writer as well. Nothing here keeps state between
// calls.
constexpr std::string_view kBase32 = "abcdefghijklmnopqrstuvwxyz234567";
constexpr std::string_view kHex = "0123456789abcdef";
// A typed line of input gives one key a character; more is no seat's.
constexpr std::size_t kInputMostEvents = 64;
constexpr std::size_t kNameMostBytes = 64;

std::array<std::uint8_t, 16> randomBytes() {
    std::array<std::uint8_t, 16> bytes{};
    // bytes starts as zeros, so going on after a failed call would give every room and seat the
    // same code and token; the failure ends in an exception instead.
    if (::getentropy(bytes.data(), bytes.size()) != 0) throw FatalError("no random numbers to be had from the system");
    return bytes;
}

/// The words of a line, split at single blanks; the last may keep its blanks.
class Words {
public:
    explicit Words(std::string_view text) : text_(text) {}
    // Two blanks in a row give an empty word and not the one after them, and the tests for
    // numbers, codes and short words refuse an empty word. Past the end there is none, which the
    // callers refuse where a word is required.
    std::optional<std::string_view> next() {
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t end = std::min(text_.find(' ', pos_), text_.size());
        const std::string_view word = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return word;
    }
    /// Everything after the words taken.
    std::string_view rest() {
        const std::string_view rest = pos_ >= text_.size() ? std::string_view{} : text_.substr(pos_);
        pos_ = text_.size() + 1;
        return rest;
    }
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

template <typename Number>
bool numberOf(std::optional<std::string_view> word, Number& out, Number most) {
    // Twenty characters are enough for the greatest unsigned 64-bit number, 18446744073709551615.
    // Only the upper bound is tested here, so callers test a seat for at least 1 themselves.
    if (!word || word->empty() || word->size() > 20) return false;
    const auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), out);
    // from_chars stops at the first character that is no digit, so the end is compared too: "12x"
    // reads as 12 and is refused. A number over most has by then been written to out, so out
    // counts only when the result is true.
    return ec == std::errc{} && end == word->data() + word->size() && out <= most;
}

bool hexOf(std::optional<std::string_view> word, std::uint64_t& out) {
    if (!word || word->size() != 16) return false;
    const auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), out, 16);
    // from_chars also takes capitals in base 16; the test against kHex leaves lower case only, the
    // form seatMessageText() writes.
    return ec == std::errc{} && end == word->data() + word->size() &&
           std::all_of(word->begin(), word->end(), [](char c) { return kHex.find(c) != std::string_view::npos; });
}

bool isShortWord(std::string_view word) {
    return !word.empty() && word.size() <= 32 && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' ||
               c == '_' || c == '+' || c == '~';
    });
}

bool isText(std::string_view text) {
    // Without the cast, bytes of 128 and over would be negative where char is signed, and a UTF-8
    // name with such a letter would be refused.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

/// The input of a seat: the lines a script gives keys and the pointer.
bool inputOf(std::string_view line, std::vector<ScriptEvent>& out, std::string& why) {
    if (line.size() > kScriptLineMostBytes || !isText(line)) {
        why = "bad input line";
        return false;
    }
    try {
        LineContext context;
        context.seen = 1;
        ScriptSettings settings;
        parseLine(line, 1, context, settings, out, false);
    } catch (const FatalError& error) {
        why = error.what();
        return false;
    }
    // A key must have a name that reads back as it: the room's recording writes it by that name.
    const bool input = !out.empty() && out.size() <= kInputMostEvents &&
                       std::all_of(out.begin(), out.end(), [](const ScriptEvent& e) {
                           using K = ScriptEvent::Kind;
                           if (e.kind == K::Key) {
                               const std::string name = nameOfKeyText(e.key);
                               return !name.empty() && keyTextOfName(name) == e.key;
                           }
                           // Other kinds are refused, a step among them: a step carries the time
                           // by which the game's clock moves, and a seat's message gives only keys
                           // and the pointer.
                           return e.kind == K::Move || e.kind == K::Press || e.kind == K::Release ||
                                  e.kind == K::Click;
                       });
    if (!input) why = "no input of a seat";
    return input;
}

// The words must stay those that readRoomMessage() compares with. Free leaves the switch, so a
// value outside the enum gives "free" as well.
const char* stateWord(SeatState state) {
    switch (state) {
    case SeatState::Here:
        return "here";
    case SeatState::Away:
        return "away";
    case SeatState::Computer:
        return "computer";
    case SeatState::Free:
        break;
    }
    return "free";
}

/// A message whose words were read: itself when they were all as they
/// should be, none with `why` otherwise.
template <typename Message>
std::optional<Message> wellFormed(bool ok, std::string_view verb, Message m, std::string& why) {
    if (ok) return m;
    why = "malformed " + std::string(verb) + " message";
    return std::nullopt;
}

}  // namespace

bool isRoomCode(std::string_view text) {
    return text.size() == kRoomCodeLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return kBase32.find(c) != std::string_view::npos; });
}

bool isSeatToken(std::string_view text) {
    return text.size() == kSeatTokenLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return kHex.find(c) != std::string_view::npos; });
}

std::string newRoomCode() {
    const std::array<std::uint8_t, 16> bytes = randomBytes();
    std::string code;
    // Five bits a letter from the first ten bytes.
    std::uint64_t bits = 0;
    int held = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        bits = (bits << 8) | bytes[i];
        held += 8;
        // held counts the low bits not yet turned into letters; older ones may stay above them in
        // bits, and the mask drops them. Bytes 255 and 0 give 31, 28 and 0, the letters "74a",
        // with one bit held over. Ten bytes make 80 bits, so 16 letters come out and no bit is
        // left.
        while (held >= 5) {
            held -= 5;
            code += kBase32[(bits >> held) & 31];
        }
    }
    return code;
}

std::string newSeatToken() {
    std::string token;
    for (std::uint8_t byte : randomBytes()) {
        // The high half goes first: byte 167 becomes "a7", and 16 bytes fill the 32 digits
        // isSeatToken() asks for.
        token += kHex[byte >> 4];
        token += kHex[byte & 15];
    }
    return token;
}

std::uint64_t snapshotDigest(std::string_view snapshot) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : snapshot) {
        // The cast makes a byte over 127 count alike whether char is signed or not; without it two
        // machines could get different digests for the same snapshot. The product below wraps at
        // 64 bits, which unsigned arithmetic defines.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::optional<SeatMessage> readSeatMessage(std::string_view text, std::string& why) {
    if (text.size() > kSeatMessageMostBytes) {
        why = "message too long";
        return std::nullopt;
    }
    Words words(text);
    // An empty message has no verb, which equals none of the words below and ends as unknown, so
    // *verb at the end is read only when there is one.
    const std::optional<std::string_view> verb = words.next();
    SeatMessage m;
    bool ok = false;
    if (verb == "hello") {
        m.kind = SeatMessage::Kind::Hello;
        const std::optional<std::string_view> version = words.next();
        ok = version && isShortWord(*version) && numberOf(words.next(), m.recordingVersion, 1000) && words.atEnd();
        if (ok) m.version = *version;
    } else if (verb == "create") {
        m.kind = SeatMessage::Kind::Create;
        const std::optional<std::string_view> language = words.next();
        const std::optional<std::string_view> room = words.next();
        ok = language && isShortWord(*language) && language->size() <= 8 && room && isRoomCode(*room) &&
             words.atEnd();
        if (ok) {
            m.language = *language;
            m.room = *room;
        }
    } else if (verb == "join") {
        m.kind = SeatMessage::Kind::Join;
        const std::optional<std::string_view> room = words.next();
        ok = room && isRoomCode(*room);
        if (ok) m.room = *room;
        // Token and offset come together or not at all: a room alone asks for a new seat, and a
        // token without an offset is malformed.
        if (ok && !words.atEnd()) {
            const std::optional<std::string_view> token = words.next();
            ok = token && isSeatToken(*token) && numberOf(words.next(), m.offset, std::uint64_t{kScriptMostBytes});
            if (ok) m.token = *token;
        }
        ok = ok && words.atEnd();
    } else if (verb == "input") {
        m.kind = SeatMessage::Kind::Input;
        // rest() keeps the blanks of the script line. inputOf() has set why itself, so the return
        // passes by wellFormed(), which would write over it.
        if (!inputOf(words.rest(), m.input, why)) return std::nullopt;
        ok = true;
    } else if (verb == "digest") {
        m.kind = SeatMessage::Kind::Digest;
        ok = numberOf(words.next(), m.waits, std::uint64_t{1} << 62) && hexOf(words.next(), m.digest) && words.atEnd();
    } else if (verb == "computer") {
        m.kind = SeatMessage::Kind::Computer;
        ok = numberOf(words.next(), m.seat, kRoomSeats) && m.seat >= 1 && numberOf(words.next(), m.strength, kStrongestStandIn) &&
             words.atEnd();
    } else {
        why = "unknown message";
        return std::nullopt;
    }
    return wellFormed(ok, *verb, std::move(m), why);
}

std::string seatMessageText(const SeatMessage& m) {
    switch (m.kind) {
    case SeatMessage::Kind::Hello:
        return "hello " + m.version + " " + std::to_string(m.recordingVersion);
    case SeatMessage::Kind::Create:
        return "create " + m.language + " " + m.room;
    case SeatMessage::Kind::Join:
        // Without a token the offset is left out as well, since the reader takes the word after
        // the room for a token.
        if (m.token.empty()) return "join " + m.room;
        return "join " + m.room + " " + m.token + " " + std::to_string(m.offset);
    case SeatMessage::Kind::Input: {
        std::string text = "input";
        // One event a message: a script line holds one but for typed text.
        if (!m.input.empty()) text += " " + scriptLine(m.input.front());
        return text;
    }
    case SeatMessage::Kind::Digest: {
        char hex[17];
        // Leading zeros are kept, as hexOf() wants exactly 16 digits: 255 becomes fourteen zeros
        // and "ff".
        for (int i = 0; i < 16; ++i) hex[i] = kHex[(m.digest >> (60 - 4 * i)) & 15];
        hex[16] = '\0';
        return "digest " + std::to_string(m.waits) + " " + hex;
    }
    case SeatMessage::Kind::Computer:
        return "computer " + std::to_string(m.seat) + " " + std::to_string(m.strength);
    }
    return {};
}

std::optional<RoomMessage> readRoomMessage(std::string_view text, std::string& why) {
    if (text.size() > kRoomTextMostBytes + 64) {
        why = "message too long";
        return std::nullopt;
    }
    // Only the first line break parts the head from the body; later ones belong to the body, which
    // for a text message is the recording itself.
    const std::size_t lineEnd = std::min(text.find('\n'), text.size());
    Words words(text.substr(0, lineEnd));
    const std::string_view body = lineEnd < text.size() ? text.substr(lineEnd + 1) : std::string_view{};
    const std::optional<std::string_view> verb = words.next();
    RoomMessage m;
    bool ok = false;
    if (verb == "welcome") {
        m.kind = RoomMessage::Kind::Welcome;
        const std::optional<std::string_view> room = words.next();
        ok = room && isRoomCode(*room) && numberOf(words.next(), m.seat, kRoomSeats) && m.seat >= 1;
        const std::optional<std::string_view> token = words.next();
        ok = ok && token && isSeatToken(*token) && numberOf(words.next(), m.offset, std::uint64_t{kScriptMostBytes}) &&
             words.atEnd() && body.empty();
        if (ok) {
            m.room = *room;
            m.token = *token;
        }
    } else if (verb == "text") {
        m.kind = RoomMessage::Kind::Text;
        ok = numberOf(words.next(), m.offset, std::uint64_t{kScriptMostBytes}) && words.atEnd() &&
             body.size() <= kRoomTextMostBytes;
        if (ok) m.text = body;
    } else if (verb == "seats") {
        m.kind = RoomMessage::Kind::Seats;
        const std::optional<std::string_view> mover = words.next();
        int seat = 0;
        ok = mover && (*mover == "-1" ? (m.mover = -1, true) : numberOf(mover, m.mover, kRoomSeats)) && words.atEnd();
        for (std::string_view rest = body; ok && !rest.empty();) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            Words info(rest.substr(0, end));
            rest = end < rest.size() ? rest.substr(end + 1) : std::string_view{};
            SeatInfo s;
            // The count is tested before the row is added, so at most kRoomSeats rows are stored
            // however long the body is.
            ok = numberOf(info.next(), seat, kRoomSeats) && seat >= 1 && m.seats.size() < kRoomSeats;
            const std::optional<std::string_view> state = info.next();
            ok = ok && state.has_value();
            if (!ok) break;
            s.seat = seat;
            if (*state == "here") {
                s.state = SeatState::Here;
            } else if (*state == "away") {
                s.state = SeatState::Away;
            } else if (*state == "computer") {
                s.state = SeatState::Computer;
            } else {
                ok = *state == "free";
            }
            // The name comes last since it may hold blanks: "2 away Old Harbour" gives seat 2,
            // Away and "Old Harbour". A row without a name leaves it empty.
            s.name = info.rest();
            ok = ok && s.name.size() <= kNameMostBytes && isText(s.name);
            m.seats.push_back(std::move(s));
        }
    } else if (verb == "refused") {
        m.kind = RoomMessage::Kind::Refused;
        m.text = words.rest();
        ok = m.text.size() <= kSeatMessageMostBytes && isText(m.text) && body.empty();
    } else if (verb == "replay") {
        m.kind = RoomMessage::Kind::Replay;
        ok = words.atEnd() && body.empty();
    } else {
        why = "unknown message";
        return std::nullopt;
    }
    return wellFormed(ok, *verb, std::move(m), why);
}

std::string roomMessageText(const RoomMessage& m) {
    switch (m.kind) {
    case RoomMessage::Kind::Welcome:
        return "welcome " + m.room + " " + std::to_string(m.seat) + " " + m.token + " " + std::to_string(m.offset);
    case RoomMessage::Kind::Text:
        // The piece is not cut here, so callers must keep it within kRoomTextMostBytes, the bound
        // readRoomMessage() holds it to.
        return "text " + std::to_string(m.offset) + "\n" + m.text;
    case RoomMessage::Kind::Seats: {
        // A line break goes before each row and none after the last, so a message without seats is
        // its first line alone.
        std::string text = "seats " + std::to_string(m.mover);
        for (const SeatInfo& s : m.seats) {
            // Appended piece by piece: "\n" + string draws a -Wrestrict false alarm from g++ 12 at -O2.
            text += '\n';
            text += std::to_string(s.seat);
            text += ' ';
            text += stateWord(s.state);
            if (!s.name.empty()) {
                text += ' ';
                text += s.name;
            }
        }
        return text;
    }
    case RoomMessage::Kind::Refused:
        return "refused " + m.text;
    case RoomMessage::Kind::Replay:
        return "replay";
    }
    return {};
}

}  // namespace sevantik
