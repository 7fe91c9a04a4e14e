// SPDX-License-Identifier: GPL-3.0-or-later
// The words the pictures carry, one set a language. Every set draws the same
// pictures; where its words are longer than the German ones, the drawing
// makes room for them inside the same area, and a word that finds no room
// stops the build instead of spilling over a frame.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace sevantik::art {

/// A port the world map names otherwise than the German game does.
struct PortName {
    std::string_view german;  ///< as on the German map
    std::string_view shown;
};

/// Texts in code page 437, as the 8 x 8 font draws them.
struct Labels {
    /// Where the set's files go under the pictures folder; empty for the German set.
    std::string_view folder;

    /// The game's name on the title.
    std::string_view title;

    /// The main picture: the plates under the eight icons, in the game's order,
    /// and the word on the share certificate in icon 2 (five letters at most).
    std::array<std::string_view, 8> captions;
    std::string_view share;

    /// The ship sheet: the bar's way back and heading, and the type names on
    /// the buttons, one line on the low buttons at the top, two on the others.
    std::string_view back;
    std::string_view sheetHeading;
    std::string_view tanker;
    std::string_view freighter;
    std::array<std::string_view, 2> largeFreighter;
    std::array<std::string_view, 2> combined;
    std::array<std::string_view, 2> liner;
    std::array<std::string_view, 2> steamer;

    /// The award certificate: its heading, the four lines above the prize,
    /// the prize in large letters, the line under it, what the signature is
    /// given for and the initials on the association's seal.
    std::string_view heading;
    std::array<std::string_view, 4> praise;
    std::string_view prize;
    std::string_view closing;
    std::string_view signedFor;
    std::string_view seal;

    /// The world map: the ports whose names differ from the German ones; the
    /// same as the catalog's names for them, and no wider than the German.
    std::span<const PortName> ports;
};

/// The game's own German words.
const Labels& germanLabels();
/// Every set the build draws, the German one first.
std::span<const Labels* const> labelSets();

/// The name the map writes for a port, given its German name.
std::string_view shownPortName(const Labels& labels, std::string_view german);

/// Throws, naming the text, when `width` pixels of it do not fit into `room`.
void requireRoom(std::string_view text, int width, int room);

}  // namespace sevantik::art
