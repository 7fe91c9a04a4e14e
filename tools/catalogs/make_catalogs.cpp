// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: turns the translators' catalogs into the table the game
// looks its texts up in (texts/catalog_table.h), in code page 437 as the
// screens write them. The window and the browser build compile the same
// table, so nothing has to be installed beside the program. With --page it
// also writes the page's own texts (those web/ uses), in UTF-8, as a script
// that the page loads before its own.
//   make_catalogs OUT.cpp [--page PAGE.js] [po/CODE.po ...]
// Each catalog's language is its file's name; an entry without a
// translation, or a fuzzy one, is left out, so the game shows its German text.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "tools/catalogs/po_file.h"

namespace {

using namespace sevantik;

struct Catalog {
    std::string code;
    std::map<std::string, std::string> entries;  // German to translation, both code page 437
    std::map<std::string, std::string> page;     // the page's texts, both UTF-8
};

/// A language code names a file and a picture folder: letters, digits and "_" (en, pt_BR).
bool goodCode(const std::string& code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

Catalog readCatalog(const std::string& path) {
    Catalog catalog;
    catalog.code = std::filesystem::path(path).stem().string();
    if (!goodCode(catalog.code) || catalog.code == "de")
        throw po::Error(path + ": a catalog is named by its language's code (en.po, pt_BR.po), German has none");
    for (const po::Entry& entry : po::read(path)) {
        const std::string where = path + ":" + std::to_string(entry.line);
        if (entry.msgid.empty()) continue;  // the header
        if (entry.plural) throw po::Error(where + ": the game's texts have no plural forms");
        if (entry.context) throw po::Error(where + ": the game's texts have no contexts (msgctxt)");
        if (!entry.translated()) continue;
        if (entry.msgid.find('\0') != std::string::npos || entry.msgstr.find('\0') != std::string::npos)
            throw po::Error(where + ": a text with a NUL character");
        if (entry.onThePage()) catalog.page.emplace(entry.msgid, entry.msgstr);
        // The page shows any character; the game's screen only those of its code page.
        if (entry.onlyOnThePage()) continue;
        const std::string german = po::codePage437(entry.msgid, where);
        if (!catalog.entries.emplace(german, po::codePage437(entry.msgstr, where)).second)
            throw po::Error(where + ": the text is there twice");
    }
    return catalog;
}

/// A C++ string literal of code page 437 bytes; octal escapes, which end after three digits.
std::string literal(const std::string& text) {
    std::string out(1, '"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && c != '"' && c != '\\') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out += '"';
}

std::string table(const std::vector<Catalog>& catalogs, const std::vector<std::string>& paths) {
    // Appended piece by piece: "literal" + string draws -Wrestrict false alarms from g++ 12 at -O2.
    std::string out = "// Made by make_catalogs from the translators' catalogs; not to be edited.\n//";
    for (const std::string& path : paths) out.append(" ").append(std::filesystem::path(path).filename().string());
    out += "\n#include \"texts/catalog_table.h\"\n\nnamespace sevantik::catalogs {\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < catalogs.size(); ++i) {
        out.append("constexpr Entry kEntries").append(std::to_string(i)).append("[] = {\n");
        for (const auto& [german, text] : catalogs[i].entries)
            out.append("    {").append(literal(german)).append(", ").append(literal(text)).append("},\n");
        // An array may not be empty; the count says that the catalog is.
        if (catalogs[i].entries.empty()) out += "    {\"\", \"\"},\n";
        out += "};\n\n";
    }
    if (!catalogs.empty()) {
        out += "constexpr Catalog kCatalogs[] = {\n";
        for (std::size_t i = 0; i < catalogs.size(); ++i) {
            out.append("    {").append(literal(catalogs[i].code)).append(", kEntries").append(std::to_string(i));
            out.append(", ").append(std::to_string(catalogs[i].entries.size())).append("},\n");
        }
        out += "};\n\n";
    }
    out += "}  // namespace\n\n";
    out += catalogs.empty() ? "std::span<const Catalog> all() { return {}; }\n"
                            : "std::span<const Catalog> all() { return kCatalogs; }\n";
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

std::string pageTable(const std::vector<Catalog>& catalogs) {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_catalogs OUT.cpp [--page PAGE.js] [po/CODE.po ...]\n");
        return 2;
    }
    std::string pagePath;
    int first = 2;
    if (argc >= 4 && std::string(argv[2]) == "--page") {
        pagePath = argv[3];
        first = 4;
    }
    std::vector<std::string> paths(argv + first, argv + argc);
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return std::filesystem::path(a).stem() < std::filesystem::path(b).stem();
    });
    std::vector<Catalog> catalogs;
    try {
        for (const std::string& path : paths) catalogs.push_back(readCatalog(path));
    } catch (const po::Error& error) {
        std::fprintf(stderr, "make_catalogs: %s\n", error.what());
        return 1;
    }
    std::string error;
    if (!writeFileAtomically(argv[1], table(catalogs, paths), error) ||
        (!pagePath.empty() && !writeFileAtomically(pagePath, pageTable(catalogs), error))) {
        std::fprintf(stderr, "make_catalogs: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
