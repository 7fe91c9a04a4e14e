// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: takes the 8 x 8 glyphs of code page 437 from a PSF console
// font with a Unicode table and writes them as a C++ table.
//   make_font FONT.psf.gz OUT.cpp
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "texts/cp437.h"

namespace {

std::vector<std::uint8_t> readGzip(const char* path) {
    std::vector<std::uint8_t> data;
    gzFile file = gzopen(path, "rb");
    if (!file) return data;
    std::array<std::uint8_t, 65536> buffer{};
    int n = 0;
    while ((n = gzread(file, buffer.data(), buffer.size())) > 0)
        data.insert(data.end(), buffer.begin(), buffer.begin() + n);
    gzclose(file);
    return data;
}

unsigned readLe32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<unsigned>(d[at + 3]) << 24);
}

struct Font {
    std::vector<std::array<std::uint8_t, 8>> glyphs;
    std::map<char32_t, std::size_t> byUnicode;
};

bool parsePsf1(const std::vector<std::uint8_t>& d, Font& font) {
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04 || d[3] != 8 || !(d[2] & 2)) return false;
    const std::size_t count = (d[2] & 1) ? 512 : 256;
    std::size_t at = 4;
    if (d.size() < at + count * 8) return false;
    for (std::size_t i = 0; i < count; ++i, at += 8) {
        std::array<std::uint8_t, 8> g{};
        for (int r = 0; r < 8; ++r) g[static_cast<std::size_t>(r)] = d[at + static_cast<std::size_t>(r)];
        font.glyphs.push_back(g);
    }
    for (std::size_t i = 0; i < count && at + 1 < d.size(); at += 2) {
        const unsigned u = d[at] | (d[at + 1] << 8);
        if (u == 0xFFFF) {
            ++i;
        } else if (u != 0xFFFE) {
            font.byUnicode.emplace(u, i);
        }
    }
    return true;
}

bool parsePsf2(const std::vector<std::uint8_t>& d, Font& font) {
    if (d.size() < 32 || readLe32(d, 0) != 0x864AB572u) return false;
    const unsigned headerSize = readLe32(d, 8), flags = readLe32(d, 12), count = readLe32(d, 16);
    const unsigned bytesPerGlyph = readLe32(d, 20), height = readLe32(d, 24), width = readLe32(d, 28);
    if (height != 8 || width != 8 || bytesPerGlyph != 8 || !(flags & 1)) return false;
    std::size_t at = headerSize;
    if (d.size() < at + std::size_t{count} * 8) return false;
    for (unsigned i = 0; i < count; ++i, at += 8) {
        std::array<std::uint8_t, 8> g{};
        for (std::size_t r = 0; r < 8; ++r) g[r] = d[at + r];
        font.glyphs.push_back(g);
    }
    const std::string table(d.begin() + static_cast<long>(at), d.end());
    std::size_t pos = 0;
    for (unsigned i = 0; i < count && pos < table.size();) {
        const auto byte = static_cast<unsigned char>(table[pos]);
        if (byte == 0xFF) {
            ++i;
            ++pos;
        } else if (byte == 0xFE) {
            ++pos;
        } else {
            font.byUnicode.emplace(sevantik::cp437::nextUtf8(table, pos), i);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_font FONT.psf.gz OUT.cpp\n");
        return 2;
    }
    const auto data = readGzip(argv[1]);
    Font font;
    if (data.empty() || !(parsePsf1(data, font) || parsePsf2(data, font))) {
        std::fprintf(stderr, "make_font: %s is not an 8 x 8 PSF font with a Unicode table\n", argv[1]);
        return 1;
    }
    // Console fonts draw these few code page symbols under neighbouring code points.
    const std::map<char32_t, char32_t> alternatives{{0x25BA, 0x25B6}, {0x25C4, 0x25C0}};
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    std::string missing;
    for (int c = 0; c < 256; ++c) {
        const char32_t u = sevantik::cp437::toUnicode(static_cast<unsigned char>(c));
        auto it = font.byUnicode.find(u);
        if (it == font.byUnicode.end()) {
            auto alt = alternatives.find(u);
            if (alt != alternatives.end()) it = font.byUnicode.find(alt->second);
        }
        if (it != font.byUnicode.end()) {
            table[static_cast<std::size_t>(c)] = font.glyphs[it->second];
        } else if (u == 0x2310) {
            // The reversed not sign is the not sign mirrored.
            auto notSign = font.byUnicode.find(0x00AC);
            if (notSign != font.byUnicode.end()) {
                for (std::size_t r = 0; r < 8; ++r) {
                    std::uint8_t row = font.glyphs[notSign->second][r], flipped = 0;
                    for (int b = 0; b < 8; ++b) flipped |= static_cast<std::uint8_t>(((row >> b) & 1) << (7 - b));
                    table[static_cast<std::size_t>(c)][r] = flipped;
                }
            }
        } else if (c != 0) {
            // Appended piece by piece: g++ 12 at -O2 warns of an overlap in "literal" + string (-Wrestrict).
            missing += ' ';
            missing += std::to_string(c);
        }
    }
    // Two glyphs of the console font are redrawn. It draws alpha as it draws
    // sharp s, so a screen read back as text would show "groαzügig"; and its
    // capital U umlaut is as short as the small one, so "Übersee" looks like
    // "übersee". Alpha gets a glyph of its own, and the capital U umlaut the
    // full height of a capital, its dots between the arms.
    const auto drawn = [](const char* const (&rows)[8]) {
        std::array<std::uint8_t, 8> glyph{};
        for (std::size_t r = 0; r < 8; ++r) {
            for (int b = 0; b < 8; ++b) {
                if (rows[r][b] == '#') glyph[r] = static_cast<std::uint8_t>(glyph[r] | (0x80 >> b));
            }
        }
        return glyph;
    };
    table[224] = drawn({"........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.", "........"});
    table[154] = drawn({"..#.#...", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", ".#####..", "........"});
    std::ostringstream out;
    out << "// Generated by make_font from " << argv[1] << "; do not edit.\n"
        << "#include \"screen/font.h\"\n\nnamespace sevantik {\n\n"
        << "const std::array<Glyph, 256> kFont{{\n";
    for (const auto& g : table) {
        out << "    {{";
        for (std::size_t r = 0; r < 8; ++r) out << (r ? ", " : "") << static_cast<int>(g[r]);
        out << "}},\n";
    }
    out << "}};\n\n}  // namespace sevantik\n";
    if (!missing.empty()) std::fprintf(stderr, "make_font: left blank, not in the font:%s\n", missing.c_str());
    std::string error;
    if (!sevantik::writeFileAtomically(argv[2], out.str(), error)) {
        std::fprintf(stderr, "make_font: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
