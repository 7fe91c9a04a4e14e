// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/catalog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "texts/catalog_table.h"
#include "texts/cp437.h"

namespace sevantik {

namespace {

struct Current {
    std::string code{kGerman};
    const catalogs::Catalog* catalog = nullptr;  // none for German
};

Current& current() {
    // One a thread: each room of a server plays in its own language.
    thread_local Current state;
    return state;
}

const catalogs::Catalog* catalogOf(std::string_view code) {
    for (const catalogs::Catalog& catalog : catalogs::all()) {
        if (code == catalog.code) return &catalog;
    }
    return nullptr;
}

/// The German text itself where the current catalog has no entry for it.
std::string lookUp(std::string germanCp437) {
    const catalogs::Catalog* catalog = current().catalog;
    if (catalog == nullptr) return germanCp437;
    const catalogs::Entry* end = catalog->entries + catalog->count;
    const catalogs::Entry* found =
        std::lower_bound(catalog->entries, end, germanCp437, [](const catalogs::Entry& entry, const std::string& key) {
            return std::strcmp(entry.german, key.c_str()) < 0;
        });
    if (found != end && germanCp437 == found->german) return found->text;
    return germanCp437;
}

std::string fill(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        if (text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %s, or %N$s for the Nth value.
        std::size_t at = i + 1, number = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') number = number * 10 + (text[at++] - '0');
        std::size_t index = next;
        if (number > 0 && at + 1 < text.size() && text[at] == '$') {
            index = number - 1;
            ++at;
        } else if (at != i + 1) {
            out += text[i];
            continue;
        }
        if (at >= text.size() || text[at] != 's') {
            out += text[i];
            continue;
        }
        if (index < values.size()) out += values.begin()[index];
        next = index + 1;
        i = at;
    }
    return out;
}

/// Code page 437 as UTF-8, but the control characters: a terminal's line ends stay line ends.
std::string terminalText(std::string_view cp437Text) {
    std::string out;
    for (const char c : cp437Text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32) {
            out += c;
        } else {
            cp437::appendUtf8(out, cp437::toUnicode(byte));
        }
    }
    return out;
}

bool isLocaleC(std::string_view locale) { return locale.empty() || locale == "C" || locale == "POSIX"; }

}  // namespace

const std::string& language() { return current().code; }

bool setLanguage(std::string_view code) {
    if (code == kGerman) {
        current() = Current{};
        return true;
    }
    const catalogs::Catalog* catalog = catalogOf(code);
    if (catalog == nullptr) return false;
    current() = Current{std::string(code), catalog};
    return true;
}

std::vector<std::string> languages() {
    std::vector<std::string> codes{std::string(kGerman)};
    for (const catalogs::Catalog& catalog : catalogs::all()) codes.emplace_back(catalog.code);
    return codes;
}

std::string languageList() {
    std::string list;
    for (const std::string& code : languages()) {
        if (!list.empty()) list += '|';
        list += code;
    }
    return list;
}

std::optional<std::string> knownLanguage(std::string_view name) {
    // ll_CC.encoding@modifier: the encoding and the modifier say nothing of the language.
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    std::string full(name);
    std::replace(full.begin(), full.end(), '-', '_');
    const std::size_t region = full.find('_');
    for (std::size_t i = 0; i < std::min(region, full.size()); ++i)
        full[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(full[i])));
    const auto have = [](const std::string& code) { return code == kGerman || catalogOf(code) != nullptr; };
    if (!full.empty() && have(full)) return full;
    if (region != std::string::npos && region > 0 && have(full.substr(0, region))) return full.substr(0, region);
    return std::nullopt;
}

std::string chooseLanguage(const LanguageSettings& settings) {
    std::string_view locale = settings.lcAll;
    if (locale.empty()) locale = settings.lcMessages;
    if (locale.empty()) locale = settings.lang;
    std::vector<std::string_view> wanted;
    if (!isLocaleC(locale)) {
        for (std::string_view list = settings.language; !list.empty();) {
            const std::size_t colon = std::min(list.find(':'), list.size());
            if (colon > 0) wanted.push_back(list.substr(0, colon));
            list.remove_prefix(std::min(colon + 1, list.size()));
        }
    }
    wanted.push_back(locale);
    for (const std::string_view name : wanted) {
        if (auto code = knownLanguage(name)) return *code;
    }
    return std::string(kGerman);
}

std::string tr(const char* germanUtf8) { return lookUp(cp437::fromUtf8(germanUtf8)); }

std::string trf(const char* germanUtf8, std::initializer_list<std::string_view> values) {
    return fill(tr(germanUtf8), values);
}

std::string trTerminal(const char* germanUtf8, std::initializer_list<std::string_view> values) {
    return fill(terminalText(tr(germanUtf8)), values);
}

std::string translate(std::string_view germanCp437) { return lookUp(std::string(germanCp437)); }

std::string N_(const char* germanUtf8) { return cp437::fromUtf8(germanUtf8); }

}  // namespace sevantik
