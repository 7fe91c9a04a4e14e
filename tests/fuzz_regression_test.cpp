// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile inputs for the readers of outside files, through the same entry
// points the fuzz targets use: picture files, PNG images and input scripts.
// Each is refused with a message or read within its bounds. Inputs a fuzzer
// found go into these tables too.
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "platform/script.h"
#include "screen/picture.h"
#include "tools/picture_convert.h"

namespace sevantik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each damaged file must be refused for its own reason and leave the block empty. The two files at
// the end of the table mark the other side of the limits: one pixel is the smallest picture that
// loads in either mode.
TEST(HostileInput, PictureFiles) {
    struct Case {
        const char* what;
        DisplayMode mode;
        // The size of the store the picture is loaded into. It alone can decide: the one-pixel
        // 16-colour picture is refused by a store of 3 words and a picture of the same size loads
        // into one of 16012.
        std::size_t capacityWords;
        Bytes file;
        // Part of the expected message, not the whole of it, so the wording around it may change.
        const char* problem;  ///< "" when the file loads
    };
    const DisplayMode ega = DisplayMode::Ega, cga = DisplayMode::Cga;
    const Case cases[] = {
        {"empty file", ega, 16012, {}, "shorter than its header"},
        {"header cut short", cga, 8012, {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x05}, "shorter than its header"},
        {"length past the end", cga, 8012, {0xFD, 0, 0xB8, 0, 0, 0x10, 0, 0x02, 0, 0x01, 0, 0}, "header says"},
        {"huge announced length", ega, 16012, {0xFD, 0, 0xB8, 0, 0, 0xFF, 0xFF, 0x01, 0}, "header says"},
        {"no data", ega, 16012, {0xFD, 0, 0xB8, 0, 0, 0, 0}, "no block header"},
        {"half a block header", ega, 16012, {0xFD, 0, 0xB8, 0, 0, 3, 0, 0x01, 0, 0x01}, "no block header"},
        {"zero-sized block", ega, 16012, {0xFD, 0, 0xB8, 0, 0, 4, 0, 0, 0, 0, 0}, "not a picture size"},
        {"no rows", cga, 8012, {0xFD, 0, 0xB8, 0, 0, 5, 0, 0x02, 0, 0, 0, 0xFF}, "not a picture size"},
        {"width word 1 is no 4-colour pixel",
         cga,
         8012,
         {0xFD, 0, 0xB8, 0, 0, 5, 0, 1, 0, 1, 0, 0xFF},
         "not a picture size"},
        {"wider than the screen", ega, 16012, {0xFD, 0, 0xB8, 0, 0, 4, 0, 0x41, 0x01, 1, 0}, "not a picture size"},
        {"huge announced block", cga, 8012, {0xFD, 0, 0xB8, 0, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF}, "not a picture size"},
        {"full screen without its rows",
         ega,
         16012,
         {0xFD, 0, 0xB8, 0, 0, 4, 0, 0x40, 0x01, 0xC8, 0},
         "rows are shorter"},
        {"larger than its store", ega, 3, {0xFD, 0, 0xB8, 0, 0, 8, 0, 1, 0, 1, 0, 0, 0, 0, 0}, "picture store"},
        {"smallest 16-colour block", ega, 16012, {0xFD, 0, 0xB8, 0, 0, 8, 0, 1, 0, 1, 0, 0x80, 0, 0x80, 0}, ""},
        {"smallest 4-colour block", cga, 8012, {0xFD, 0, 0xB8, 0, 0, 5, 0, 2, 0, 1, 0, 0xC0}, ""},
    };
    for (const Case& c : cases) {
        // A new block for each case, so that finding it empty after a refusal says something about
        // this file and not about an earlier one.
        Block block(c.mode, c.capacityWords);
        try {
            parsePicture(c.what, c.file, block);
            // Reached only when nothing was thrown, so a case that names a problem fails here.
            EXPECT_EQ(*c.problem, '\0') << c.what << " loaded";
            const IndexedImage image = blockImage(block);
            ASSERT_EQ(image.pixels.size(), 1u) << c.what;
            // Neither expected colour is 0, so a pixel left blank would not pass for one that was
            // read from the file.
            EXPECT_EQ(image.pixels[0], c.mode == ega ? 5 : 3) << c.what;
        } catch (const FatalError& e) {
            // An empty text is found in every string. For a file that should have loaded, a phrase
            // that no message holds is searched for instead, so that an unexpected refusal fails
            // the test.
            EXPECT_NE(std::string(e.what()).find(*c.problem ? c.problem : "nothing was expected"), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_TRUE(block.empty()) << c.what;
        }
    }
}

// Writes a chunk as PNG lays it out: length, four-letter type, data, checksum, with numbers
// highest byte first, so 13 becomes 0, 0, 0, 13. The length counts the data alone, while the
// checksum covers type and data but not the length. With correct checksums, a hostile image is
// refused for the defect it was built with.
void appendChunk(Bytes& png, const char* type, const Bytes& data) {
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(length >> shift));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0, png.data() + start, static_cast<uInt>(png.size() - start));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(crc >> shift));
}

/// An 8-bit RGB PNG of one colour whose data holds the first `rows` of its rows.
Bytes rgbPng(std::uint32_t width, std::uint32_t height, std::array<std::uint8_t, 3> colour, std::uint32_t rows) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(value >> shift));
    // Eight bits per channel, colour type 2 for RGB, then the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    // The header announces the full height whatever `rows` is. With fewer rows the compressed
    // stream is still well formed and only ends too early.
    Bytes raw;
    for (std::uint32_t y = 0; y < rows; ++y) {
        raw.push_back(0);  // no filter
        // A row takes 1 + 3 × width bytes, so 193 for a width of 64.
        for (std::uint32_t x = 0; x < width; ++x) raw.insert(raw.end(), colour.begin(), colour.end());
    }
    // compress() needs room for the worst case and then sets the size to what it used. Without the
    // resize below, the chunk would carry unused bytes after the stream.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

// An image can be refused at two stages: when the PNG is read, or when it is made into a picture
// file. The white single pixel shows the second: it imports as aed.ega but has the wrong size for
// APIC.ega.
TEST(HostileInput, PngImages) {
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::array<std::uint8_t, 3> black{0, 0, 0}, white{0xFF, 0xFF, 0xFF};
    struct Case {
        const char* what;
        Bytes png;
        // The name is part of the case: it selects the colour mode and the limits on the picture's
        // size.
        const char* pictureFile;
        const char* problem;  ///< "" when the image imports
    };
    const Case cases[] = {
        {"empty file", {}, "aed.ega", "as a PNG image"},
        {"signature alone", signature, "aed.ega", "as a PNG image"},
        {"zero width", rgbPng(0, 1, black, 1), "aed.ega", "as a PNG image"},
        {"huge announced size", rgbPng(100000, 1, black, 0), "aed.ega", "unusable size"},
        {"largest size, one row of data", rgbPng(4096, 4096, black, 1), "aed.ega", "cannot read"},
        {"rows missing", rgbPng(64, 64, white, 10), "aed.cga", "cannot read"},
        {"one pixel, 16 colours", rgbPng(1, 1, white, 1), "aed.ega", ""},
        {"one pixel, 4 colours", rgbPng(1, 1, white, 1), "aed.cga", ""},
        {"one pixel for a full screen", rgbPng(1, 1, white, 1), "APIC.ega", "wrong size"},
        {"full screen", rgbPng(320, 200, black, 200), "BPIC.CGA", ""},
    };
    for (const Case& c : cases) {
        RgbImage image;
        std::string error;
        std::vector<std::uint8_t> file;
        const bool imported =
            readPngBytes(c.png, "hostile.png", image, error) && pictureFileOfImage(image, c.pictureFile, file, error);
        if (*c.problem != '\0') {
            EXPECT_FALSE(imported) << c.what;
            EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
            continue;
        }
        ASSERT_TRUE(imported) << c.what << ": " << error;
        const DisplayMode mode = *modeOfPictureName(c.pictureFile);
        // The store gets the capacity that belongs to this picture name, so an import that made
        // too large a file would be caught by the load below.
        Block block(mode, pictureLimits(c.pictureFile, mode).capacityWords);
        ASSERT_NO_THROW(parsePicture(c.pictureFile, file, block)) << c.what;
        // The size must survive the way through the file, even for one pixel in 4 colours, where
        // the picture file's own width word is 2 and not 1.
        EXPECT_EQ(block.pixelWidth(), image.width) << c.what;
        EXPECT_EQ(block.height(), image.height) << c.what;
    }
}

// One bad line refuses the whole script, and the message must name that line, counted from 1. The
// scripts that read cover a missing last newline, a carriage return before the newline, and blank
// or comment lines, which give no events.
TEST(HostileInput, InputScripts) {
    struct Case {
        // A std::string and not a C string, because one case holds a zero byte and needs its
        // length given.
        std::string script;
        const char* problem;  ///< "" when the script reads
        // Compared only when the script reads. "type" gives one event per character, not per byte:
        // two characters of three bytes each make 2 events.
        std::size_t events;
    };
    const Case cases[] = {
        {"click\n", "line 1", 0},
        {"key Enter\nclick left\n", "line 2", 0},
        {"mouse 1\n", "line 1", 0},
        {"wait 99999999999999999999\n", "line 1", 0},
        {"wait -1\n", "line 1", 0},
        {"mouse 0x10 5\n", "line 1", 0},
        {"key\n", "line 1", 0},
        {"type \xC3\n", "line 1", 0},     // a character cut short
        {"key \xE2\x82\n", "line 1", 0},  // the same in three bytes
        {std::string("\0\n", 2), "line 1", 0},
        {"click 5 6 7\n", "line 1", 0},
        {"press left right\n", "line 1", 0},
        {"type\n", "", 0},
        {"key Enter\r\nwait 5", "", 2},
        {" \t\n\n#\n\t# key Nothing\n", "", 0},
        {"type \xE2\x96\x88\xE2\x96\x88\n", "", 2},  // a character the code page has, in three bytes
    };
    for (const Case& c : cases) {
        std::istringstream in(c.script);
        try {
            const auto events = parseScript(in);
            EXPECT_EQ(*c.problem, '\0') << c.script << " was read";
            EXPECT_EQ(events.size(), c.events) << c.script;
        } catch (const FatalError& e) {
            // As with the picture files, an empty problem is replaced by a phrase that cannot
            // match, so refusing a good script is a failure.
            EXPECT_NE(std::string(e.what()).find(*c.problem ? c.problem : "nothing was expected"), std::string::npos)
                << c.script << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace sevantik
