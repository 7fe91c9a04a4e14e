// SPDX-License-Identifier: GPL-3.0-or-later
// PNG images, for screenshots and for editing the pictures in a paint program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sevantik {

using Rgb = std::array<std::uint8_t, 3>;

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< palette indices, row by row
    std::vector<Rgb> palette;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  ///< row by row
};

/// Writes an indexed PNG, whole or not at all; false with a message in `error` when it cannot.
bool writePng(const std::string& path, const IndexedImage& image, std::string& error);
/// Reads any opaque PNG as RGB, each sample as stored (no gamma; 16-bit
/// samples by their high byte). False with a message in `error` when it is
/// none, or a pixel is transparent or names a colour past its palette.
bool readPng(const std::string& path, RgbImage& image, std::string& error);
/// The same from a PNG file's bytes already in memory; `name` only names it in the message.
bool readPngBytes(const std::vector<std::uint8_t>& bytes, const std::string& name, RgbImage& image, std::string& error);

}  // namespace sevantik
