// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/catalogs/po_catalog.h"

#include <gettext-po.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "texts/cp437.h"

// gettext's library keeps some of what its checks allocate until the process
// ends (the plural formula's parse among it). Those are its leaks, not ours,
// so a build with the address sanitizer passes over them; elsewhere this
// function is never called.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgettextpo\n"; }

namespace sevantik::po {

namespace {

// The library's handlers are plain functions without a pointer of ours:
// what they report goes to the reading under way.
struct Reading {
    std::string path;
    std::vector<Problem>* problems = nullptr;
    std::map<po_message_t, int> lines;  // each message's line, for reports that name no line
};
Reading* reading = nullptr;

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::string placeOf(po_message_t message, const char* file, std::size_t line) {
    if (file != nullptr && line != static_cast<std::size_t>(-1) && line > 0)
        return std::string(file) + ":" + std::to_string(line);
    if (message != nullptr) {
        const auto found = reading->lines.find(message);
        if (found != reading->lines.end()) return reading->path + ":" + std::to_string(found->second);
    }
    return reading->path;
}

void report(int severity, po_message_t message, const char* file, std::size_t line, const char* text) {
    // Warnings are a header's missing fields and the like: nothing the game depends on.
    if (severity == PO_SEVERITY_WARNING) return;
    reading->problems->push_back({placeOf(message, file, line), trimmed(text)});
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        // The library must not go on after this; every problem found so far is said first.
        for (const Problem& p : *reading->problems) std::fprintf(stderr, "%s: %s\n", p.where.c_str(), p.what.c_str());
        std::exit(1);
    }
}

void xerror(int severity, po_message_t message, const char* file, std::size_t line, std::size_t, int,
            const char* text) {
    report(severity, message, file, line, text);
}

void xerror2(int severity, po_message_t message1, const char* file1, std::size_t line1, std::size_t, int,
             const char* text1, po_message_t message2, const char* file2, std::size_t line2, std::size_t, int,
             const char* text2) {
    // Two places of one problem ("duplicate message definition" and where the first is): one problem.
    const std::string second = placeOf(message2, file2, line2);
    std::string text = trimmed(text1) + " (" + trimmed(text2) + (second == reading->path ? "" : ": " + second) + ")";
    report(severity == PO_SEVERITY_FATAL_ERROR ? severity : std::max(severity, PO_SEVERITY_ERROR), message1, file1,
           line1, text.c_str());
}

const po_xerror_handler kHandler{xerror, xerror2};

/// The lines of the file where an entry's msgid stands, in their order, the
/// obsolete entries' (#~) left out: the library keeps no line of a message.
std::vector<int> msgidLines(const std::string& path) {
    std::vector<int> lines;
    std::ifstream in(path, std::ios::binary);
    int number = 0;
    for (std::string row; std::getline(in, row);) {
        ++number;
        const auto first = row.find_first_not_of(" \t");
        if (first != std::string::npos && row.compare(first, 6, "msgid ") == 0) lines.push_back(number);
    }
    return lines;
}

std::vector<std::string> linesOf(const char* text) {
    std::vector<std::string> lines;
    std::stringstream in{std::string(text == nullptr ? "" : text)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool ofThePage(const std::string& file) { return file.starts_with("web/"); }

}  // namespace

bool Message::translated() const {
    if (fuzzy || msgstr.empty()) return false;
    return std::none_of(msgstr.begin(), msgstr.end(), [](const std::string& form) { return form.empty(); });
}

bool Message::onThePage() const { return std::any_of(references.begin(), references.end(), ofThePage); }

bool Message::onlyOnThePage() const {
    return !references.empty() && std::all_of(references.begin(), references.end(), ofThePage);
}

std::string Message::key() const { return context ? *context + '\4' + msgid : msgid; }

std::string Message::shown() const {
    std::string text = msgid.substr(0, 40);
    std::replace(text.begin(), text.end(), '\n', '|');
    text = "\"" + text + (msgid.size() > 40 ? "...\"" : "\"");
    return context ? "\"" + *context + "\" " + text : text;
}

std::optional<std::string> Catalog::headerField(const char* field) const {
    char* value = po_header_field(header.c_str(), field);
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

std::optional<Catalog> read(const std::string& path, std::vector<Problem>& problems) {
    {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) {
            problems.push_back({path, "cannot be read"});
            return std::nullopt;
        }
    }
    Reading here{path, &problems, {}};
    reading = &here;
    po_file_t file = po_file_read(path.c_str(), &kHandler);
    if (file == nullptr) {
        reading = nullptr;
        problems.push_back({path, "cannot be read as a catalog"});
        return std::nullopt;
    }
    const std::vector<int> lines = msgidLines(path);
    std::size_t nextLine = 0;
    Catalog catalog;
    catalog.path = path;
    for (const char* const* domain = po_file_domains(file); *domain != nullptr; ++domain) {
        po_message_iterator_t it = po_message_iterator(file, *domain);
        for (po_message_t m; (m = po_next_message(it)) != nullptr;) {
            if (po_message_is_obsolete(m)) continue;
            const int line = nextLine < lines.size() ? lines[nextLine++] : 0;
            here.lines[m] = line;
            Message message;
            message.line = line;
            if (const char* context = po_message_msgctxt(m)) message.context = context;
            message.msgid = po_message_msgid(m);
            if (message.msgid.empty() && !message.context) {
                catalog.header = po_message_msgstr(m);
                continue;
            }
            if (const char* plural = po_message_msgid_plural(m)) {
                message.msgidPlural = plural;
                for (int i = 0; const char* form = po_message_msgstr_plural(m, i); ++i)
                    message.msgstr.emplace_back(form);
            } else {
                message.msgstr.emplace_back(po_message_msgstr(m));
            }
            message.comments = linesOf(po_message_extracted_comments(m));
            for (int i = 0; po_filepos_t pos = po_message_filepos(m, i); ++i)
                message.references.emplace_back(po_filepos_file(pos));
            message.fuzzy = po_message_is_fuzzy(m) != 0;
            catalog.messages.push_back(std::move(message));
        }
        po_message_iterator_free(it);
    }
    // A template has no translations and no plural forms of its own to check.
    if (!path.ends_with(".pot")) po_file_check_all(file, &kHandler);
    po_file_free(file);
    reading = nullptr;
    return catalog;
}

std::optional<PluralForms> pluralForms(const Catalog& catalog) {
    const auto field = catalog.headerField("Plural-Forms");
    if (!field) return std::nullopt;
    PluralForms forms;
    // "nplurals=3; plural=EXPR;": the library has checked the expression already.
    const auto count = field->find("nplurals=");
    const auto plural = field->find("plural=", count == std::string::npos ? 0 : count + 9);
    if (count == std::string::npos || plural == std::string::npos) return std::nullopt;
    forms.count = std::atoi(field->c_str() + count + 9);
    std::string expression = field->substr(plural + 7);
    expression.erase(std::min(expression.find(';'), expression.size()));
    forms.expression = trimmed(expression);
    if (forms.count < 1 || forms.expression.empty()) return std::nullopt;
    return forms;
}

std::optional<std::string> codePage437(std::string_view utf8, std::string& problem) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t c = cp437::nextUtf8(utf8, pos);
        const auto byte = c == 0xFFFD ? std::nullopt : cp437::fromUnicode(c);
        if (!byte) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            // Put together in a stream: a sum of strings draws a -Wrestrict false alarm from g++ 12 at -O2.
            std::ostringstream said;
            said << '"' << utf8.substr(start, pos - start) << "\" (" << code
                 << ") is no character of code page 437, which the game's screen shows";
            problem = said.str();
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

}  // namespace sevantik::po
