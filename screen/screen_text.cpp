// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen_text.h"

#include <map>

#include "screen/font.h"
#include "screen/screen.h"
#include "texts/cp437.h"

namespace sevantik {

namespace {

// Glyph pattern to character; where glyphs look alike the blank and printable
// ASCII win, then the lower code.
const std::map<std::uint64_t, unsigned char>& glyphIndex() {
    // Turns display memory back into text. Each cell's eight pixel rows are packed into a 64-bit
    // pattern and looked up in an index built once, on first use, from the font. cellCharacter
    // reads one cell; screenRows and screenTextUtf8 walk the grid with it and differ in how they
    // encode the result.
    static const std::map<std::uint64_t, unsigned char> index = [] {
        std::map<std::uint64_t, unsigned char> m;
        auto key = [](const Glyph& g) {
            std::uint64_t k = 0;
            // The top row ends in the highest byte; cellCharacter must pack in the same order or
            // nothing would match.
            for (std::uint8_t row : g) k = (k << 8) | row;
            return k;
        };
        for (int c = 32; c < 127; ++c)
            m.emplace(key(kFont[static_cast<std::size_t>(c)]), static_cast<unsigned char>(c));
        // emplace keeps an entry that is already there, so the loop order decides between equal
        // glyphs and this pass only adds new patterns.
        for (int c = 0; c < 256; ++c) m.emplace(key(kFont[static_cast<std::size_t>(c)]), static_cast<unsigned char>(c));
        return m;
    }();
    return index;
}

}  // namespace

std::optional<unsigned char> cellCharacter(const Machine::Pixels& pixels, int column, int row) {
    std::uint64_t pattern = 0;
    int ink = 0;
    for (int y = 0; y < 8; ++y) {
        std::uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) {
            // Column and row count from 1 and are not checked here; callers must stay within the
            // grid.
            const int c = pixels[static_cast<std::size_t>((8 * (row - 1) + y) * kScreenWidth + 8 * (column - 1) + x)];
            if (c == 0) continue;
            // An ink of 0 means no coloured pixel yet; a second colour in the cell rules out a
            // glyph.
            if (ink != 0 && c != ink) return std::nullopt;
            ink = c;
            bits |= static_cast<std::uint8_t>(0x80 >> x);
        }
        pattern = (pattern << 8) | bits;
    }
    const auto& index = glyphIndex();
    const auto it = index.find(pattern);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> screenRows(const Machine::Pixels& pixels) {
    std::vector<std::string> rows;
    for (int row = 1; row <= kTextRows; ++row) {
        std::string text;
        for (int column = 1; column <= kTextColumns; ++column) {
            text += static_cast<char>(cellCharacter(pixels, column, row).value_or('\0'));
        }
        rows.push_back(text);
    }
    return rows;
}

std::string screenTextUtf8(const Machine::Pixels& pixels) {
    std::string out;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const auto c = cellCharacter(pixels, column, row);
            cp437::appendUtf8(out, c ? cp437::toUnicode(*c) : char32_t{0xFFFD});
        }
        out += '\n';
    }
    return out;
}

}  // namespace sevantik
