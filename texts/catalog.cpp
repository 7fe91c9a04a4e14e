// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/catalog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "texts/catalog_table.h"
#include "texts/cp437.h"

namespace sevantik {

namespace {

// Looks up German source texts in the catalogs of the current languages and falls back to the
// German itself. Setting a language turns its colon-separated codes into a chain of catalog
// pointers, kept for each thread; every lookup walks that chain and takes the first entry found.
// Keys are code page 437, so UTF-8 literals are converted before the search. The catalog list is
// shared by all threads without a lock and the chains point into it, so catalogs must be added
// before languages are set or texts looked up.
struct Current {
    std::string codes{kGerman};
    std::vector<const catalogs::Catalog*> chain;  // most wanted first; German after the last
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

// Binary search, so a catalog's entries must be sorted by key in strcmp order; otherwise existing
// entries are missed.
const catalogs::Entry* entryOf(const catalogs::Catalog& catalog, const std::string& key) {
    const catalogs::Entry* end = catalog.entries + catalog.count;
    const catalogs::Entry* found = std::lower_bound(
        catalog.entries, end, key,
        [](const catalogs::Entry& entry, const std::string& k) { return std::strcmp(entry.key, k.c_str()) < 0; });
    return found != end && key == found->key ? found : nullptr;
}

/// The first translation along the languages; none when German shows.
const catalogs::Entry* lookUp(const std::string& key, const catalogs::Catalog** from = nullptr) {
    for (const catalogs::Catalog* catalog : current().chain) {
        if (const catalogs::Entry* entry = entryOf(*catalog, key)) {
            if (from != nullptr) *from = catalog;
            return entry;
        }
    }
    return nullptr;
}

// With a context the key is context, byte 4, text, so equal German words can have different
// translations. An entry with plural forms is not used here. The fallback is the bare German text,
// without its context.
std::string textOf(std::string germanCp437, const char* context = nullptr) {
    const std::string key = context == nullptr ? germanCp437 : cp437::fromUtf8(context) + '\4' + germanCp437;
    const catalogs::Entry* entry = lookUp(key);
    return entry != nullptr && entry->forms == 0 ? std::string(entry->text) : germanCp437;
}

/// The catalogs `codes` name, then English, German ending the list; none
/// when a code is neither German nor a catalog's.
std::optional<std::vector<const catalogs::Catalog*>> chainOf(std::string_view codes) {
    std::vector<const catalogs::Catalog*> chain;
    bool german = false;
    // Codes after German are still checked but not added, as German has every text: "de:en" gives
    // an empty chain. An empty item, as in "en:", is looked up like any other code.
    for (std::string_view list = codes;;) {
        const std::size_t colon = std::min(list.find(':'), list.size());
        const std::string_view code = list.substr(0, colon);
        if (code == kGerman) {
            german = true;
        } else {
            const catalogs::Catalog* catalog = catalogOf(code);
            if (catalog == nullptr) return std::nullopt;
            if (!german && std::find(chain.begin(), chain.end(), catalog) == chain.end()) chain.push_back(catalog);
        }
        if (colon == list.size()) break;
        list.remove_prefix(colon + 1);
    }
    const catalogs::Catalog* english = catalogOf("en");
    if (!german && english != nullptr && std::find(chain.begin(), chain.end(), english) == chain.end())
        chain.push_back(english);
    return chain;
}

// Puts the values into the text in one pass, so a percent sign inside a value is not interpreted.
// "%2$s %1$s" with a and b gives "b a". Anything else after a percent sign, such as "%d" or "%5s",
// stays as written, and so does a percent sign at the very end.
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
        // A placeholder without a value vanishes. A plain %s after a numbered one takes the value
        // following it: after %2$s comes the third.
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

// The reference is to the calling thread's own string, which the next successful setLanguage on
// that thread replaces.
const std::string& language() { return current().codes; }

// The chain is built before the state is touched, so an unknown code leaves the previous language
// in force.
bool setLanguage(std::string_view codes) {
    auto chain = chainOf(codes);
    if (!chain) return false;
    current() = Current{std::string(codes), std::move(*chain)};
    return true;
}

bool knownLanguages(std::string_view codes) { return chainOf(codes).has_value(); }

// German is not among these codes; an empty result means that only German shows.
std::vector<std::string> languageOrder() {
    std::vector<std::string> codes;
    for (const catalogs::Catalog* catalog : current().chain) codes.emplace_back(catalog->code);
    return codes;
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
    // Lets "DE-at" be read like "de_at". Only the part before the region is lowered, so the region
    // must already be written as in the catalog's code.
    std::replace(full.begin(), full.end(), '-', '_');
    const std::size_t region = full.find('_');
    for (std::size_t i = 0; i < std::min(region, full.size()); ++i)
        full[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(full[i])));
    const auto have = [](const std::string& code) { return code == kGerman || catalogOf(code) != nullptr; };
    // The full name goes first, so a regional catalog wins over the general one; "de_AT" without a
    // catalog of its own becomes "de".
    if (!full.empty() && have(full)) return full;
    if (region != std::string::npos && region > 0 && have(full.substr(0, region))) return full.substr(0, region);
    return std::nullopt;
}

// Follows gettext's order: the first non-empty of the three locale settings counts, and a C locale
// gives German even if the language list is set. Otherwise the list's names come before the
// locale's. The result is a colon-separated list of known codes without duplicates, fit for
// setLanguage.
std::string chooseLanguage(const LanguageSettings& settings) {
    std::string_view locale = settings.lcAll;
    if (locale.empty()) locale = settings.lcMessages;
    if (locale.empty()) locale = settings.lang;
    if (isLocaleC(locale)) return std::string(kGerman);
    std::vector<std::string_view> wanted;
    for (std::string_view list = settings.language; !list.empty();) {
        const std::size_t colon = std::min(list.find(':'), list.size());
        if (colon > 0) wanted.push_back(list.substr(0, colon));
        list.remove_prefix(std::min(colon + 1, list.size()));
    }
    wanted.push_back(locale);
    std::vector<std::string> codes;
    for (const std::string_view name : wanted) {
        const auto code = knownLanguage(name);
        if (!code || std::find(codes.begin(), codes.end(), *code) != codes.end()) continue;
        codes.push_back(*code);
        if (*code == kGerman) break;  // German has every text: nothing after it is ever shown
    }
    // Asked for languages the game has none of: English. C.UTF-8 names no language.
    const std::string_view base = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    // More than one wanted name means the language list held at least one. With only "fr_FR.UTF-8"
    // and no French catalog the base is "fr_FR", so English is chosen; with only "C.UTF-8" the
    // base is "C", so German is.
    const bool asked = wanted.size() > 1 || !isLocaleC(base);
    if (codes.empty()) return asked && catalogOf("en") != nullptr ? "en" : std::string(kGerman);
    std::string list;
    for (const std::string& code : codes) list.append(list.empty() ? "" : ":").append(code);
    return list;
}

std::string tr(const char* germanUtf8) { return textOf(cp437::fromUtf8(germanUtf8)); }

std::string trf(const char* germanUtf8, std::initializer_list<std::string_view> values) {
    return fill(tr(germanUtf8), values);
}

std::string trc(const char* context, const char* germanUtf8) { return textOf(cp437::fromUtf8(germanUtf8), context); }

std::string trcf(const char* context, const char* germanUtf8, std::initializer_list<std::string_view> values) {
    return fill(trc(context, germanUtf8), values);
}

// The singular alone is the key. The number only selects the form; to appear in the text it must
// also be among the values. Without a plural entry German's own rule applies: singular for 1,
// plural for everything else, 0 included.
std::string trn(const char* singularUtf8, const char* pluralUtf8, unsigned long n,
                std::initializer_list<std::string_view> values) {
    const catalogs::Catalog* catalog = nullptr;
    const catalogs::Entry* entry = lookUp(cp437::fromUtf8(singularUtf8), &catalog);
    if (entry == nullptr || entry->forms == 0) return fill(cp437::fromUtf8(n == 1 ? singularUtf8 : pluralUtf8), values);
    // The forms stand one after another, each ended by a NUL; a form the
    // expression names that is not there is the last.
    const unsigned long form = std::min<unsigned long>(catalog->pluralForm(n), entry->forms - 1u);
    const char* text = entry->text;
    for (unsigned long i = 0; i < form; ++i) text += std::strlen(text) + 1;
    return fill(text, values);
}

// Only the text is converted, before filling; the values go in unchanged and so must already be
// UTF-8.
std::string trTerminal(const char* germanUtf8, std::initializer_list<std::string_view> values) {
    return fill(terminalText(tr(germanUtf8)), values);
}

std::string translate(std::string_view germanCp437) { return textOf(std::string(germanCp437)); }

std::string translateIn(const char* context, std::string_view germanCp437) {
    return textOf(std::string(germanCp437), context);
}

// Converts without translating, for texts stored now and passed to translate when shown. NC_ drops
// its context, so translateIn must be given the same one later.
std::string N_(const char* germanUtf8) { return cp437::fromUtf8(germanUtf8); }

std::string NC_(const char*, const char* germanUtf8) { return cp437::fromUtf8(germanUtf8); }

namespace catalogs {

namespace {

// Copies the built-in catalogs on first use, so that add can extend the list.
std::vector<Catalog>& catalogList() {
    static std::vector<Catalog> list = [] {
        const std::span<const Catalog> own = built();
        return std::vector<Catalog>(own.begin(), own.end());
    }();
    return list;
}

}  // namespace

std::span<const Catalog> all() { return catalogList(); }

// The first catalog with a code stays, so a built-in one cannot be replaced. Growing and sorting
// move the elements, which invalidates earlier spans from all() and pointers into the list.
void add(std::span<const Catalog> more) {
    std::vector<Catalog>& list = catalogList();
    for (const Catalog& catalog : more) {
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&](const Catalog& c) { return std::strcmp(c.code, catalog.code) == 0; });
        if (!known) list.push_back(catalog);
    }
    std::sort(list.begin(), list.end(),
              [](const Catalog& a, const Catalog& b) { return std::strcmp(a.code, b.code) < 0; });
}

}  // namespace catalogs

}  // namespace sevantik
