// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/block.h"

#include <stdexcept>

namespace sevantik {

namespace {

// Reads a block's size from the two words at the head of its bytes and works out how many bytes
// such a picture needs. New bytes enter only through assign, which runs checkLayout, so the size
// methods read a header already checked. word tests no bounds itself: its callers first make sure
// of four bytes.
int word(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

int pixelsOfWidthWord(DisplayMode mode, int widthWord) { return mode == DisplayMode::Cga ? widthWord / 2 : widthWord; }

}  // namespace

int Block::widthWord() const { return empty() ? 0 : word(bytes_, 0); }
int Block::pixelWidth() const { return pixelsOfWidthWord(mode_, widthWord()); }
int Block::height() const { return empty() ? 0 : word(bytes_, 2); }

std::size_t Block::rowBytes(DisplayMode mode, int pixelWidth) {
    const auto w = static_cast<std::size_t>(pixelWidth);
    // Each of the four planes is padded by itself: 9 pixels take 4 * 2 = 8 bytes, but (18 + 7) / 8
    // = 3 in the 4-colour mode.
    return mode == DisplayMode::Cga ? (2 * w + 7) / 8 : 4 * ((w + 7) / 8);
}

std::size_t Block::sizeBytes(DisplayMode mode, int pixelWidth, int height) {
    return 4 + static_cast<std::size_t>(height) * rowBytes(mode, pixelWidth);
}

const char* Block::checkLayout(DisplayMode mode, const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4) return "it holds no block header";
    const int width = pixelsOfWidthWord(mode, word(bytes, 0));
    const int height = word(bytes, 2);
    if (width <= 0 || height <= 0 || width > kScreenWidth || height > kScreenHeight) {
        return "its block size is not a picture size";
    }
    if (sizeBytes(mode, width, height) > bytes.size()) return "its pixel rows are shorter than its size";
    return "";
}

void Block::assign(std::vector<std::uint8_t> bytes) {
    if (bytes.size() > capacityBytes()) throw std::length_error("block larger than its store");
    // Checked before the move, so a refused block leaves the old one in place.
    if (*checkLayout(mode_, bytes) != '\0') throw std::invalid_argument(checkLayout(mode_, bytes));
    bytes_ = std::move(bytes);
}

}  // namespace sevantik
