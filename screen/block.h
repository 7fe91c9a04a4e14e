// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of pixels kept in memory, in the byte layout of its display mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace sevantik {

/// How a block's pixels combine with the screen's.
enum class PutMode { Overwrite, Xor };

/// Words of 16 bits, little-endian: the width in bits of one row of one plane
/// (pixels x 2 in the 4-colour mode, x 1 in the 16-colour mode), the height,
/// then the rows top to bottom. A 4-colour row packs 2 bits a pixel, leftmost
/// in the highest bits; a 16-colour row holds the planes of colour bits 0..3
/// one after another, 1 bit a pixel. Rows are padded to whole bytes.
class Block {
public:
    Block(DisplayMode mode, std::size_t capacityWords) : mode_(mode), capacityWords_(capacityWords) {}

    DisplayMode mode() const { return mode_; }
    std::size_t capacityWords() const { return capacityWords_; }
    std::size_t capacityBytes() const { return capacityWords_ * 2; }
    bool empty() const { return bytes_.size() < 4; }
    /// The stored bytes: width word, height word, pixel rows.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    int widthWord() const;
    int pixelWidth() const;
    int height() const;

    /// Takes the bytes of a block; throws std::length_error when they exceed
    /// the capacity and std::invalid_argument when they are not a whole block.
    void assign(std::vector<std::uint8_t> bytes);
    /// Frees the pixels; the capacity stays.
    void release() { bytes_.clear(); }

    /// Bytes one row takes in a mode.
    static std::size_t rowBytes(DisplayMode mode, int pixelWidth);
    /// Bytes a block of this size takes, header included.
    static std::size_t sizeBytes(DisplayMode mode, int pixelWidth, int height);
    /// The problem with these bytes as a block of this mode, or "" when they are one.
    static const char* checkLayout(DisplayMode mode, const std::vector<std::uint8_t>& bytes);

private:
    DisplayMode mode_;
    std::size_t capacityWords_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace sevantik
