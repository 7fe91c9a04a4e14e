// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: turns the translators' catalogs into the table the game
// looks its texts up in (texts/catalog_table.h), in code page 437 as the
// screens write them, each catalog's plural expression written in as code.
// The window and the browser build compile the same table, so nothing has
// to be installed beside the program. With --page it also writes the page's
// own texts (those web/ uses), in UTF-8, as a script that the page loads
// before its own. It makes nothing while any catalog breaks a rule of
// tools/catalogs/catalog_rules.h, and names every problem of every catalog.
//   make_catalogs --template po/sevantik.pot [--table OUT.cpp] [--page PAGE.js] [po/CODE.po ...]
// Without --table and --page it only checks, as the test command does;
// --added-table OUT.cpp writes a table whose catalogs are added to the
// build's when the program starts (the tests' trial catalog, which may
// leave texts out).
// Each catalog's language is its file's name; an entry without a
// translation, or a fuzzy one, is left out, so the game shows the next
// language's text (see texts/catalog.h).
//   make_catalogs --english-comments po/sevantik.pot po/en.po
// gives every text of the template its English from po/en.po as a comment,
// for translators who read English rather than German.
#include <gettext-po.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "tools/catalogs/catalog_rules.h"

namespace {

using namespace sevantik;
using catalogs::Translations;

/// A C++ string literal of code page 437 bytes; octal escapes, which end after three digits.
std::string literal(const std::string& text) {
    std::string out(1, '"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out += '"';
}

/// The table of the catalogs as the build's own (built()), or as catalogs
/// added to them when the program starts (`added`: the tests' trial catalog).
std::string table(const std::vector<Translations>& catalogs, const std::vector<std::string>& paths, bool added) {
    // Appended piece by piece: "literal" + string draws -Wrestrict false alarms from g++ 12 at -O2.
    std::string out = "// Made by make_catalogs from the translators' catalogs; not to be edited.\n//";
    for (const std::string& path : paths) out.append(" ").append(std::filesystem::path(path).filename().string());
    out += "\n#include \"texts/catalog_table.h\"\n\n";
    // A catalog's plural expression is C as its header writes it, which need not
    // bracket what C's precedence already decides.
    out += "#pragma GCC diagnostic ignored \"-Wparentheses\"\n\n";
    out += "namespace sevantik::catalogs {\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < catalogs.size(); ++i) {
        const std::string n = std::to_string(i);
        out.append("constexpr Entry kEntries").append(n).append("[] = {\n");
        for (const auto& [key, text] : catalogs[i].screen) {
            std::string forms;
            for (const std::string& form : text.forms)
                forms.append(form).append(text.plural ? std::string(1, '\0') : "");
            out.append("    {").append(literal(key)).append(", ").append(literal(forms)).append(", ");
            out.append(text.plural ? std::to_string(text.forms.size()) : "0").append("},\n");
        }
        // An array may not be empty; the count says that the catalog is.
        if (catalogs[i].screen.empty()) out += "    {\"\", \"\", 0},\n";
        out += "};\n\n";
        out.append("unsigned long pluralForm").append(n).append("(unsigned long n) {\n");
        out.append("    return static_cast<unsigned long>(").append(catalogs[i].pluralExpression).append(");\n}\n\n");
    }
    if (!catalogs.empty()) {
        out += "constexpr Catalog kCatalogs[] = {\n";
        for (std::size_t i = 0; i < catalogs.size(); ++i) {
            const std::string n = std::to_string(i);
            out.append("    {").append(literal(catalogs[i].code)).append(", kEntries").append(n);
            out.append(", ").append(std::to_string(catalogs[i].screen.size()));
            out.append(", ")
                .append(std::to_string(catalogs[i].pluralCount))
                .append(", pluralForm")
                .append(n)
                .append("},\n");
        }
        out += "};\n\n";
    }
    if (added) {
        out += catalogs.empty() ? "" : "[[maybe_unused]] const bool kAdded = (add(kCatalogs), true);\n\n";
        out += "}  // namespace\n";
    } else {
        out += "}  // namespace\n\n";
        out += catalogs.empty() ? "std::span<const Catalog> built() { return {}; }\n"
                                : "std::span<const Catalog> built() { return kCatalogs; }\n";
    }
    return out + "\n}  // namespace sevantik::catalogs\n";
}

/// A JavaScript string literal of UTF-8 text (JSON's, with the two line
/// separators escaped that older scripts do not take in a string).
std::string scriptString(const std::string& text) {
    std::string out(1, '"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (text[i] == '"' || text[i] == '\\') {
            out.append(1, '\\').append(1, text[i]);
        } else if (byte < 32) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0) {
            out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out += '"';
}

std::string pageTable(const std::vector<Translations>& catalogs) {
    std::string out = "// Made by make_catalogs from the translators' catalogs; not to be edited.\n";
    out += "// The page's own texts by their German wording, in each catalog's language.\n";
    out += "window.SevantikPageTexts = {";
    for (std::size_t i = 0; i < catalogs.size(); ++i) {
        out.append(i == 0 ? "\n  " : ",\n  ").append(scriptString(catalogs[i].code)).append(": {");
        std::size_t n = 0;
        for (const auto& [german, text] : catalogs[i].page) {
            out.append(n++ == 0 ? "\n    " : ",\n    ").append(scriptString(german));
            out.append(": ").append(scriptString(text));
        }
        out += n == 0 ? "}" : "\n  }";
    }
    return out += catalogs.empty() ? "};\n" : "\n};\n";
}

/// The library's reports while the template is rewritten: there is nothing
/// to go on with after one.
void fail(int severity, po_message_t, const char* file, std::size_t line, std::size_t, int, const char* text) {
    if (severity == PO_SEVERITY_WARNING) return;
    std::fprintf(stderr, "make_catalogs: %s%s%s: %s\n", file ? file : "", file ? ":" : "",
                 file ? std::to_string(line).c_str() : "", text);
    std::exit(1);
}
void fail2(int severity, po_message_t m, const char* file, std::size_t line, std::size_t c, int multi, const char* text,
           po_message_t, const char*, std::size_t, std::size_t, int, const char*) {
    fail(severity, m, file, line, c, multi, text);
}
const po_xerror_handler kFail{fail, fail2};

/// The English of each text as a comment of its template entry, so that a
/// translator sees it in any editor and on any platform. Comments that an
/// earlier run added are replaced.
int englishComments(const std::string& templatePath, const std::string& englishPath) {
    std::map<std::string, std::string> english;
    {
        std::vector<po::Problem> problems;
        const auto catalog = po::read(englishPath, problems);
        if (!catalog) {
            for (const po::Problem& p : problems) std::fprintf(stderr, "%s: %s\n", p.where.c_str(), p.what.c_str());
            return 1;
        }
        for (const po::Message& message : catalog->messages) {
            if (!message.translated()) continue;
            std::string text = message.msgstr.front();
            if (message.msgidPlural && message.msgstr.size() > 1) text += "\n(plural) " + message.msgstr[1];
            english.emplace(message.key(), text);
        }
    }
    constexpr std::string_view kTag = "English: ";
    po_file_t file = po_file_read(templatePath.c_str(), &kFail);
    if (file == nullptr) return 1;
    for (const char* const* domain = po_file_domains(file); *domain != nullptr; ++domain) {
        po_message_iterator_t it = po_message_iterator(file, *domain);
        for (po_message_t m; (m = po_next_message(it)) != nullptr;) {
            const std::string msgid = po_message_msgid(m);
            if (msgid.empty()) continue;
            // The comments the sources gave, without a former English.
            std::string comments = po_message_extracted_comments(m);
            if (const auto at = comments.find(std::string("\n").append(kTag)); at != std::string::npos) {
                comments.erase(at + 1);
            } else if (comments.starts_with(kTag)) {
                comments.clear();
            }
            const char* context = po_message_msgctxt(m);
            const auto found = english.find(context ? std::string(context) + '\4' + msgid : msgid);
            if (found != english.end() && found->second != msgid) {
                // Each line of the English a comment line; a blank line stays visible as "|".
                std::string text(kTag);
                for (const char c : found->second) text += c == '\n' ? std::string("\n  ") : std::string(1, c);
                if (!comments.empty() && comments.back() != '\n') comments += '\n';
                comments += text + "\n";
            }
            po_message_set_extracted_comments(m, comments.c_str());
        }
        po_message_iterator_free(it);
    }
    if (po_file_write(file, templatePath.c_str(), &kFail) == nullptr) return 1;
    po_file_free(file);
    return 0;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: make_catalogs --template TEMPLATE.pot [--table OUT.cpp | --added-table OUT.cpp] [--page PAGE.js]\n"
        "                     [po/CODE.po ...]\n"
        "       make_catalogs --english-comments TEMPLATE.pot po/en.po\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--english-comments") return englishComments(args[1], args[2]);
    std::string templatePath, tablePath, addedPath, pagePath;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string* option = args[i] == "--template"      ? &templatePath
                              : args[i] == "--table"       ? &tablePath
                              : args[i] == "--added-table" ? &addedPath
                              : args[i] == "--page"        ? &pagePath
                                                           : nullptr;
        if (option == nullptr) {
            paths.push_back(args[i]);
        } else if (i + 1 < args.size()) {
            *option = args[++i];
        } else {
            return usage();
        }
    }
    if (templatePath.empty()) return usage();
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return std::filesystem::path(a).stem() < std::filesystem::path(b).stem();
    });
    std::vector<po::Problem> problems;
    const auto texts = catalogs::readTemplate(templatePath, problems);
    std::vector<Translations> catalogs;
    for (const std::string& path : paths) {
        // The added catalogs are the tests' trial: a few texts, the rest falling back.
        if (auto catalog = catalogs::readCatalog(path, texts, problems, !addedPath.empty()))
            catalogs.push_back(std::move(*catalog));
    }
    for (const po::Problem& p : problems) std::fprintf(stderr, "%s: %s\n", p.where.c_str(), p.what.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr,
                     "make_catalogs: %zu problem%s; no table is made until every catalog keeps the rules "
                     "(docs/translating.md)\n",
                     problems.size(), problems.size() == 1 ? "" : "s");
        return 1;
    }
    std::string error;
    if ((!tablePath.empty() && !writeFileAtomically(tablePath, table(catalogs, paths, false), error)) ||
        (!addedPath.empty() && !writeFileAtomically(addedPath, table(catalogs, paths, true), error)) ||
        (!pagePath.empty() && !writeFileAtomically(pagePath, pageTable(catalogs), error))) {
        std::fprintf(stderr, "make_catalogs: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
