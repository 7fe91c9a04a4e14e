// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen of another edition than the German must not show: German
// words, and text written over the frames and pictures that the German screen
// keeps clear at the same moment of the same game.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "screen/font.h"
#include "screen/screen.h"
#include "screen/screen_text.h"

namespace sevantik::testing {

/// What one 8 x 8 cell shows.
enum class CellKind {
    Blank,    ///< colour 0 alone
    Glyph,    ///< a character of text
    Fill,     ///< one colour all over: a plate, a shadow, a flat part of a picture
    Drawing,  ///< anything else: a frame line, a corner, a picture's detail
};

struct ScreenCells {
    static constexpr int kCells = kTextColumns * kTextRows;
    std::array<std::uint64_t, kCells> pixels{};  ///< a digest of the cell's 64 pixels
    std::array<std::uint64_t, kCells> ink{};     ///< which of them are not colour 0, a bit each
    std::array<CellKind, kCells> kind{};
    std::vector<std::string> rows;  ///< as screenRows() reads them

    static int at(int column, int row) { return (row - 1) * kTextColumns + column - 1; }
};

inline ScreenCells readCells(const Machine::Pixels& pixels) {
    ScreenCells cells;
    cells.rows.assign(kTextRows, std::string(kTextColumns, ' '));
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            std::uint64_t digest = 14695981039346656037ULL;
            std::uint64_t ink = 0;
            int first = -1;
            bool flat = true;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const int c =
                        pixels[static_cast<std::size_t>((8 * (row - 1) + y) * kScreenWidth + 8 * (column - 1) + x)];
                    digest = (digest ^ static_cast<std::uint64_t>(c)) * 1099511628211ULL;
                    ink = (ink << 1) | (c != 0 ? 1 : 0);
                    if (first < 0) first = c;
                    flat = flat && c == first;
                }
            }
            const int i = ScreenCells::at(column, row);
            cells.pixels[static_cast<std::size_t>(i)] = digest;
            cells.ink[static_cast<std::size_t>(i)] = ink;
            // A blank cell reads as a blank, as screenRows() reads it; the others are looked up.
            char& shown = cells.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            if (!flat || first != 0) shown = static_cast<char>(cellCharacter(pixels, column, row).value_or('\0'));
            const auto c = static_cast<unsigned char>(shown);
            CellKind kind = CellKind::Drawing;
            if (flat && first == 0) {
                kind = CellKind::Blank;
            } else if (flat) {
                kind = CellKind::Fill;
            } else if (c != 0 && c != '_' && !(c >= 0xB0 && c <= 0xDF)) {
                // A line along a cell's edge or through its middle reads as '_' or a
                // box-drawing character; no text of the game writes those (the entry
                // cursor's block is one colour all over).
                kind = CellKind::Glyph;
            }
            cells.kind[static_cast<std::size_t>(i)] = kind;
        }
    }
    return cells;
}

/// Cells (1-based column and row) a check leaves alone.
struct CellRect {
    int left, top, right, bottom;
    bool holds(int column, int row) const { return column >= left && column <= right && row >= top && row <= bottom; }
};

/// Whether a cell shows `drawing` with a character of text drawn into it,
/// as when a frame is drawn after the text it runs through.
inline bool drawingOverText(std::uint64_t ink, std::uint64_t drawing) {
    for (int c = 33; c < 256; ++c) {
        if ((c >= 0xB0 && c <= 0xDF) || c == '_' || c == 127) continue;  // drawings themselves
        std::uint64_t glyph = 0;
        for (std::uint8_t row : kFont[static_cast<std::size_t>(c)]) glyph = (glyph << 8) | row;
        if ((glyph & ~drawing) != 0 && ink == (drawing | glyph)) return true;
    }
    return false;
}

/// The cells of `english` that differ from `german` where the German screen
/// shows a drawing: text written over a frame or a picture (a character
/// clears its whole cell, so the English cell shows text or nothing), or
/// text a frame was drawn through (the English cell is the drawing and a
/// character). A plate or a shadow of one colour is no drawing: text
/// on a plate may be longer. A cell counts only while the drawing goes on
/// beside it, the same in both: where the English screen draws a frame
/// elsewhere, that is its own layout.
inline std::vector<std::pair<int, int>> textOverDrawings(const ScreenCells& german, const ScreenCells& english,
                                                         const std::vector<CellRect>& leftAlone = {}) {
    const auto intactDrawing = [&](int column, int row) {
        if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return false;
        const auto i = static_cast<std::size_t>(ScreenCells::at(column, row));
        return german.kind[i] == CellKind::Drawing && german.pixels[i] == english.pixels[i];
    };
    std::vector<std::pair<int, int>> found;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const auto i = static_cast<std::size_t>(ScreenCells::at(column, row));
            if (german.kind[i] != CellKind::Drawing || german.pixels[i] == english.pixels[i]) continue;
            const bool text = english.kind[i] == CellKind::Glyph || english.kind[i] == CellKind::Blank;
            if (!text && !drawingOverText(english.ink[i], german.ink[i])) continue;
            if (!intactDrawing(column, row - 1) && !intactDrawing(column, row + 1) && !intactDrawing(column - 1, row) &&
                !intactDrawing(column + 1, row))
                continue;
            bool alone = false;
            for (const CellRect& r : leftAlone) alone = alone || r.holds(column, row);
            if (!alone) found.emplace_back(column, row);
        }
    }
    return found;
}

/// German words no English screen shows: whole words, in any case. Words
/// that English writes too (Route, Name, Transport, Gold, Land, in, an, hat)
/// are left out; every word with an umlaut or ß is caught by its letter.
inline const std::vector<std::string_view>& germanWordList() {
    // clang-format off
    static const std::vector<std::string_view> words{
        "abgelehnt", "achten", "aktie", "aktien", "aktienbestand", "aktienkurse", "aktienmarkt", "anbieter",
        "angebot", "angeboten", "angenommen", "anerkennung", "anzahl", "anzahlung", "auf",
        "aufbringen", "aus", "ausgaben", "auslieferung", "bauzeit", "bei", "besonderen", "bestellt", "bestellte",
        "bestellten", "bietet", "bisher", "brasilien", "das", "dem", "den", "der", "des", "die", "diesem", "ein",
        "eine", "einer", "eines", "einnahmen", "endstand", "entscheidung", "entwicklung", "erst", "ersten", "es",
        "experten", "faktor", "firma", "firmen", "firmenwert", "flotte", "fluchtartig", "fracht", "frachtangebot",
        "frachtdampfer", "frachter", "frachtschiff", "frachtvertrag", "frei", "gebot", "gekauft", "gelaufen",
        "geld", "gestellt", "gewinn", "haben", "hafen", "harten", "hauptmenu", "hauptmenue", "hervorragenden",
        "ihnen", "ihr", "ihre", "ihrer", "im", "indien", "ist", "ja", "kab", "kabinen", "kaffee", "kaffeeverkauf",
        "kakao", "kakaoverkauf", "kann", "kaufen", "kein", "keine", "kombi", "kontostand", "kreditsumme", "kurs",
        "laderaum", "lage", "lagerkosten", "laufe", "ldrm", "leistung", "liefert", "liegeplatz", "liegt", "mehr",
        "menge", "millionen", "mit", "momentanen", "monat", "monate", "monaten", "nach", "nachricht", "nein",
        "neue", "neueingabe", "nicht", "oder", "passagierschiff", "passagiertickets", "preis", "preise",
        "preisentwicklung", "preises", "preislage", "quartal", "rechnen", "reeder", "reederei", "reederquartal",
        "reis", "reisverkauf", "restkosten", "schiff", "schiffe", "schiffes", "schiffs", "schiffsrouten",
        "schiffstyp", "sein", "senkung", "sie", "sind", "sonders", "sorten", "spieler", "spielstufe", "stapel",
        "tankschiff", "taste", "tee", "teeverkauf", "tonnen", "unbekannten", "urkunde", "verband", "verkauft",
        "verkaufen", "verlassen", "verliehen", "viel", "vielleicht", "vom", "von", "ware", "waren",
        "warenangebot", "warenpreise", "warenwert", "wartungskosten", "wegen", "weitere", "weiteres", "weizen",
        "weizenverkauf", "welche", "weltmarkt", "weltmarktpreise", "weniger", "werden", "werft", "wird",
        "wirtschafts", "wirtschaftsexperten", "zeitraum", "zug", "zum", "zur", "zuschlag", "zweiten",
    };
    // clang-format on
    return words;
}

/// The letters a word is made of: ASCII and the accented letters of code page 437.
inline bool isWordLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xA5) || c == 0xE0 || c == 0xE1;
}

/// ä ö ü Ä Ö Ü ß; the screen reads ß as the α it draws alike.
inline bool isGermanLetter(unsigned char c) {
    return c == 0x84 || c == 0x94 || c == 0x81 || c == 0x8E || c == 0x99 || c == 0x9A || c == 0xE1 || c == 0xE0;
}

/// The German words of a row of the screen: words of the list, and words
/// with an umlaut or ß. `names` (of the game's world: shipowners, companies,
/// ports) are taken out of the row first, wherever they stand in it.
inline std::vector<std::string> germanWords(std::string row, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.empty()) continue;
        for (std::size_t at = row.find(name); at != std::string::npos; at = row.find(name, at + name.size()))
            row.replace(at, name.size(), std::string(name.size(), ' '));
    }
    std::vector<std::string> found;
    for (std::size_t i = 0; i < row.size();) {
        if (!isWordLetter(static_cast<unsigned char>(row[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        bool umlaut = false;
        std::string lower;
        for (; end < row.size() && isWordLetter(static_cast<unsigned char>(row[end])); ++end) {
            const auto c = static_cast<unsigned char>(row[end]);
            umlaut = umlaut || isGermanLetter(c);
            lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        }
        const auto& list = germanWordList();
        if (umlaut || std::find(list.begin(), list.end(), lower) != list.end()) found.push_back(row.substr(i, end - i));
        i = end;
    }
    return found;
}

}  // namespace sevantik::testing
