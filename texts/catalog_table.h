// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogs as the build makes them from po/*.po (tools/catalogs/make_catalogs.cpp).
#pragma once

#include <cstddef>
#include <span>

namespace sevantik::catalogs {

/// Both texts in code page 437.
struct Entry {
    const char* german;
    const char* text;
};

struct Catalog {
    const char* code;       ///< the file's name: po/en.po is "en"
    const Entry* entries;   ///< sorted by the German text, byte by byte
    std::size_t count;
};

/// Every catalog, sorted by code.
std::span<const Catalog> all();

}  // namespace sevantik::catalogs
