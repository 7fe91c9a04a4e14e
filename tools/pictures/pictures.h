// SPDX-License-Identifier: GPL-3.0-or-later
// The five pictures of the game and where the game cuts them.
#pragma once

#include <string>

#include "tools/pictures/canvas.h"
#include "tools/pictures/labels.h"

namespace sevantik::art {

/// One picture drawn for one mode: the canvas holds it at its place on the
/// screen, and `x1..y2` is the rectangle that becomes the picture's block.
struct Artwork {
    Canvas canvas;
    InkTable inks = defaultInks();
    int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
};

/// The name of the game and a ship, put at (48, 60) on white (16 colours,
/// where colour numbers 2, 4 and 6 are then shown as 10, 12 and 14) or on
/// black (4 colours); at most 272 x 140 pixels and 4237 words.
Artwork drawTitle(DisplayMode mode, const Labels& labels);
/// The main screen: eight icons and the keyboard pointer inside icon 4.
Artwork drawMainPicture(DisplayMode mode, const Labels& labels);
/// The six ship types with their names and a way back at the top.
Artwork drawShipSheet(DisplayMode mode, const Labels& labels);
/// The world with Hamburg and the trading ports, put with exclusive or on a
/// cleared screen; rows 1 and 19 to 25 are covered by text. The ports keep
/// the names of the game's world in every language.
Artwork drawWorldMap(DisplayMode mode, const Labels& labels);
/// The award certificate; rows 22 and 23 from column 8 carry the date lines.
Artwork drawAward(DisplayMode mode, const Labels& labels);

struct PictureInfo {
    const char* egaFile;
    const char* cgaFile;
    std::size_t egaCapacityWords;
    std::size_t cgaCapacityWords;
    Artwork (*draw)(DisplayMode, const Labels&);
};

/// Every picture file, in the order the game loads them.
const PictureInfo (&pictureTable())[5];

}  // namespace sevantik::art
