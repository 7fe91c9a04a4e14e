// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogs as the build makes them from po/*.po (tools/catalogs/make_catalogs.cpp).
#pragma once

#include <cstddef>
#include <span>

namespace sevantik::catalogs {

/// Both texts in code page 437.
struct Entry {
    /// The German text, after its context and "\4" where it has one, as gettext keys them.
    const char* key;
    /// The translation; a text with plural forms has them one after another, each ended by a NUL.
    const char* text;
    /// How many plural forms `text` holds; 0 for a text without them.
    unsigned char forms;
};

struct Catalog {
    const char* code;       ///< the file's name: po/en.po is "en"
    const Entry* entries;   ///< sorted by key, byte by byte
    std::size_t count;
    unsigned long pluralCount;                ///< nplurals of the catalog's Plural-Forms
    unsigned long (*pluralForm)(unsigned long n);  ///< its plural expression, made code by the build
};

/// The build's catalogs, sorted by code.
std::span<const Catalog> built();

/// Every catalog: the build's, then those added, each code once.
std::span<const Catalog> all();
/// Adds catalogs of languages the build has none of (the tests' trial
/// catalog), before any text is looked up; a code the build has is ignored.
void add(std::span<const Catalog> more);

}  // namespace sevantik::catalogs
