// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalogs/po_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "texts/cp437.h"

namespace sevantik::po {

namespace {

// Turns the text of a gettext catalog into a list of entries and offers the lookups made on them.
// read() loads a file and hands it to parse(), which walks the rows once, fills one pending entry
// and moves it to the list when a blank row, the next entry or the end of the text closes it.
// quoted() resolves the string on each keyword or continuation row. Whatever breaks the format
// ends in fail(), which throws Error with name and line, so a caller gets the whole list or none
// of it. codePage437() and headerField() work on strings alone and need no parse before them.
[[noreturn]] void fail(const std::string& name, int line, const std::string& what) {
    throw Error(name + ":" + std::to_string(line) + ": " + what);
}

/// The text of a quoted string that starts at `pos`, its escapes resolved.
std::string quoted(std::string_view text, std::size_t pos, const std::string& name, int line) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (pos >= text.size() || text[pos] != '"') fail(name, line, "a quoted string is missing");
    std::string out;
    for (++pos;; ++pos) {
        if (pos >= text.size()) fail(name, line, "the string does not end");
        const char c = text[pos];
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash, so an escaped quote is taken here and
        // cannot end the string at the test above.
        if (++pos >= text.size()) fail(name, line, "the string does not end");
        const char e = text[pos];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '"': case '\\': case '\'': case '?': out += e; break;
        // Takes every hex digit that follows, as C does, not just two: \x41 gives 'A', but \x414
        // is 1044 and fails as above 255.
        case 'x': {
            int value = 0, digits = 0;
            while (pos + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos + 1]))) {
                const char h = text[++pos];
                // Setting bit 0x20 folds 'A' to 'F' onto the small letters, so 'B' and 'b' both
                // give 11.
                value = value * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                ++digits;
            }
            if (digits == 0 || value > 255) fail(name, line, "a bad \\x escape");
            out += static_cast<char>(value);
            break;
        }
        default:
            // One to three octal digits: the first is e itself, the loop adds at most two more.
            // \101 gives 1, 8, 65, which is 'A'; in \1012 the 2 is plain text again.
            if (e < '0' || e > '7') fail(name, line, std::string("an unknown escape \\") + e);
            int value = e - '0';
            for (int i = 0; i < 2 && pos + 1 < text.size() && text[pos + 1] >= '0' && text[pos + 1] <= '7'; ++i)
                value = value * 8 + (text[++pos] - '0');
            out += static_cast<char>(value);
        }
    }
    // pos still stands on the closing quote here; only blanks may follow it on the row.
    const auto rest = text.find_first_not_of(" \t", pos + 1);
    if (rest != std::string_view::npos) fail(name, line, "something follows the string");
    return out;
}

}  // namespace

bool Entry::fuzzy() const {
    for (const std::string& flag : flags) {
        if (flag == "fuzzy") return true;
    }
    return false;
}

namespace {

// Looks at the start of the path only: "web/app.js" counts, "tools/web/app.js" does not.
bool ofThePage(const std::string& file) { return file.starts_with("web/"); }

}  // namespace

bool Entry::onThePage() const { return std::any_of(references.begin(), references.end(), ofThePage); }

bool Entry::onlyOnThePage() const {
    // all_of is true for an empty list, so without the first test an entry with no references
    // would pass as the page's own and escape the limit to code page 437.
    return !references.empty() && std::all_of(references.begin(), references.end(), ofThePage);
}

std::vector<Entry> parse(std::string_view text, const std::string& name) {
    std::vector<Entry> entries;
    Entry entry;
    bool sawMsgid = false, sawMsgstr = false, inObsolete = false;
    std::string ignored;
    std::string* target = nullptr;  // what a continued string adds to
    int line = 0;
    // Closes the pending entry. Comments or a msgctxt with no msgid after them are dropped without
    // an error. The target must be cleared too: it may point into the entry just moved away, and a
    // string after a blank row has nothing to continue.
    const auto finish = [&] {
        // Names the line of the msgid, since the current row may already be well past it.
        if (sawMsgid && !sawMsgstr) fail(name, entry.line, "a msgid without a msgstr");
        if (sawMsgid) entries.push_back(std::move(entry));
        entry = Entry{};
        sawMsgid = sawMsgstr = false;
        target = nullptr;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        // A last row without a line feed ends at the end of the text; pos then lands one past it,
        // which ends the loop.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view row = text.substr(pos, end - pos);
        pos = end + 1;
        ++line;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        const auto first = row.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            inObsolete = false;
            finish();
            continue;
        }
        row.remove_prefix(first);
        if (row.starts_with("#~")) {
            // An obsolete entry: kept by msgmerge for the translator, never shown.
            if (!inObsolete) finish();
            // Only the first row of an obsolete run closes the entry before it. The run lasts
            // until a blank row or a row without #~, and nothing from it reaches the list.
            inObsolete = true;
            entry = Entry{};
            continue;
        }
        if (inObsolete) {
            inObsolete = false;
            entry = Entry{};
        }
        // Asks for a blank after the word, so "msgid" does not match a msgid_plural row and
        // "msgstr" does not match msgstr[0].
        const auto keyword = [&](std::string_view word) {
            return row.starts_with(word) && row.size() > word.size() &&
                   (row[word.size()] == ' ' || row[word.size()] == '\t');
        };
        if (row.front() == '#') {
            // A comment after a msgstr belongs to the next entry, even with no blank row between
            // them. Rows starting with # that are not #. or #: or #, are passed over.
            if (sawMsgstr) finish();
            if (row.starts_with("#.")) {
                std::string_view comment = row.substr(2);
                if (!comment.empty() && comment.front() == ' ') comment.remove_prefix(1);
                entry.comments.emplace_back(comment);
            } else if (row.starts_with("#:")) {
                std::stringstream files{std::string(row.substr(2))};
                for (std::string file; files >> file;) {
                    // file:line, or the file alone (--add-location=file)
                    const auto colon = file.rfind(':');
                    // Cuts the tail only if it is all digits: "web/app.js:12" becomes
                    // "web/app.js", while "a:b" and "a:" stay whole. The same file is listed once
                    // for each reference.
                    if (colon != std::string::npos && colon + 1 < file.size() &&
                        file.find_first_not_of("0123456789", colon + 1) == std::string::npos)
                        file.erase(colon);
                    entry.references.push_back(file);
                }
            } else if (row.starts_with("#,")) {
                std::stringstream flags{std::string(row.substr(2))};
                for (std::string flag; std::getline(flags, flag, ',');) {
                    // Trims the spaces around each flag, as fuzzy() compares the whole word: "#,
                    // fuzzy, c-format" gives "fuzzy" and "c-format". Empty pieces are skipped.
                    const auto a = flag.find_first_not_of(' '), b = flag.find_last_not_of(' ');
                    if (a != std::string::npos) entry.flags.push_back(flag.substr(a, b - a + 1));
                }
            }
        } else if (keyword("msgctxt")) {
            if (sawMsgstr) finish();
            entry.context = true;
            // The number passed to quoted() here and below is the length of the keyword. The
            // context itself is dropped, but its string is still checked and its continuation rows
            // need a target.
            ignored = quoted(row, 7, name, line);
            target = &ignored;
        } else if (keyword("msgid")) {
            if (sawMsgstr) finish();
            if (sawMsgid) fail(name, line, "a msgid without a msgstr before it");
            sawMsgid = true;
            entry.line = line;
            entry.msgid = quoted(row, 5, name, line);
            target = &entry.msgid;
        } else if (keyword("msgid_plural")) {
            if (!sawMsgid || sawMsgstr) fail(name, line, "msgid_plural stands after a msgid");
            entry.plural = true;
            ignored = quoted(row, 12, name, line);
            target = &ignored;
        } else if (keyword("msgstr")) {
            if (!sawMsgid || sawMsgstr) fail(name, line, "a msgstr without its msgid");
            sawMsgstr = true;
            entry.msgstr = quoted(row, 6, name, line);
            target = &entry.msgstr;
        } else if (row.starts_with("msgstr[")) {
            // Does not ask for sawMsgstr to be unset, because a plural entry has several of these
            // rows. Their texts are dropped, so msgstr stays empty and translated() is false.
            if (!sawMsgid || !entry.plural) fail(name, line, "msgstr[N] belongs to a msgid_plural");
            sawMsgstr = true;
            const auto close = row.find(']');
            if (close == std::string_view::npos) fail(name, line, "msgstr[ without ]");
            ignored = quoted(row, close + 1, name, line);
            target = &ignored;
        } else if (row.front() == '"') {
            // Long texts start with an empty string on the keyword row and go on in rows of their
            // own; each is joined to the target with nothing between.
            if (target == nullptr) fail(name, line, "a string that continues nothing");
            *target += quoted(row, 0, name, line);
        } else {
            fail(name, line, std::string("not a line of a catalog: ").append(row));
        }
    }
    // The last entry may have no blank row after it to close it.
    finish();
    return entries;
}

std::vector<Entry> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path + ": cannot be read");
    // The binary read leaves carriage returns in, and parse() strips them at the row ends. An
    // empty file gives an empty list.
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Error(path + ": read error");
    return parse(text.str(), path);
}

std::string codePage437(const std::string& utf8, const std::string& where) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        // Moves pos past the character, so start to pos are exactly the bytes to quote in the
        // error.
        const char32_t c = cp437::nextUtf8(utf8, pos);
        // 0xFFFD stands for bytes that do not decode; a real U+FFFD in the text is refused the
        // same way.
        const auto byte = c == 0xFFFD ? std::nullopt : cp437::fromUnicode(c);
        if (!byte) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            throw Error(where + ": \"" + utf8.substr(start, pos - start) + "\" (" + code +
                        ") is no character of code page 437, which the game's screen shows");
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string headerField(const std::string& header, std::string_view field) {
    std::stringstream lines(header);
    // The colon keeps "Language" from matching a "Language-Team:" row. Case counts, and the first
    // matching row wins.
    const std::string prefix = std::string(field) + ":";
    for (std::string row; std::getline(lines, row);) {
        if (row.starts_with(prefix)) {
            const auto a = row.find_first_not_of(' ', prefix.size());
            return a == std::string::npos ? "" : row.substr(a);
        }
    }
    return "";
}

}  // namespace sevantik::po
