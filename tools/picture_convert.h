// SPDX-License-Identifier: GPL-3.0-or-later
// Turns picture files into PNG images and back, so that the artwork can be
// edited in any paint program.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/png_file.h"
#include "screen/block.h"

namespace sevantik {

/// The mode a picture file's name gives: ".ega" 16 colours, ".cga" 4 colours (either case).
std::optional<DisplayMode> modeOfPictureName(const std::string& fileName);

/// What a picture file of this name must be: its block capacity and the most
/// pixels it may have. Names the game does not read get a full screen.
struct PictureLimits {
    std::size_t capacityWords;
    int maxWidth;
    int maxHeight;
    bool fullScreen;  ///< must be exactly 320 x 200
};
PictureLimits pictureLimits(const std::string& fileName, DisplayMode mode);

/// A block's pixels as an image in the colours of its mode.
IndexedImage blockImage(const Block& block);

/// Writes a picture file as an indexed PNG in its mode's colours. False with a message when it cannot.
bool exportPicture(const std::string& pictureFile, const std::string& pngFile, std::string& error);
/// Writes a picture file from a PNG; refuses, leaving the file as it was, an
/// image of the wrong size, with colours outside the mode or transparent
/// pixels, or larger than the block can hold. A failed write changes nothing either.
bool importPicture(const std::string& pngFile, const std::string& pictureFile, std::string& error);
/// The bytes importPicture writes for an image read from a PNG; false, with the reason, where it refuses.
bool pictureFileOfImage(const RgbImage& image, const std::string& pictureFile, std::vector<std::uint8_t>& file,
                        std::string& error);

}  // namespace sevantik
