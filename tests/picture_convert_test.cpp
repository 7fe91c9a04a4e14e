// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/picture_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>
#include <zlib.h>

#include "file_limit.h"
#include "platform/headless_machine.h"
#include "platform/png_file.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace sevantik {
namespace {

namespace fs = std::filesystem;

/// A PNG put together byte by byte, to hold what a paint program may write:
/// any bit depth and colour type, palettes that run short, transparency.
struct RawPng {
    // Palette and tRNS default to empty, and write() leaves out the chunk of whichever is empty,
    // so a plain RGB or grey case lists just its samples.
    RawPng(int w, int h, int bits, int type, std::vector<unsigned> all, std::vector<Rgb> colours = {},
           std::vector<std::uint8_t> tRNS = {})
        : width(w), height(h), depth(bits), colourType(type), samples(std::move(all)), palette(std::move(colours)),
          transparency(std::move(tRNS)) {}

    int width, height, depth;
    int colourType;                 // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGB and alpha
    std::vector<unsigned> samples;  // row by row, every channel of every pixel
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> transparency;  // the tRNS chunk as stored

    // Writes the signature, IHDR, the optional PLTE and tRNS, one IDAT and IEND. Nothing is
    // checked on the way, which lets a case store an index past its palette. The caller must give
    // width * height * channels samples, each below 2 to the power of depth, because the packing
    // below doesn't mask them.
    void write(const std::string& file) const {
        const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
        const std::size_t perRow = static_cast<std::size_t>(width * channels);
        std::vector<std::uint8_t> rows;
        for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
            rows.push_back(0);  // no filter
            // Both start afresh in every row, since a PNG row always begins on a whole byte.
            unsigned bits = 0, used = 0;
            for (std::size_t i = 0; i < perRow; ++i) {
                const unsigned v = samples[y * perRow + i];
                // Sixteen-bit samples go out high byte first and bypass the bit packing, which
                // holds at most one byte.
                if (depth == 16) {
                    rows.push_back(static_cast<std::uint8_t>(v >> 8));
                    rows.push_back(static_cast<std::uint8_t>(v));
                    continue;
                }
                // The first sample ends up in the highest bits: the 2-bit greys 0, 1, 2, 3 become
                // 00 01 10 11, the byte 0x1B. Depths 1, 2, 4 and 8 divide 8, so used meets 8
                // exactly and never steps over it.
                bits = (bits << depth) | v;
                used += static_cast<unsigned>(depth);
                if (used == 8) {
                    rows.push_back(static_cast<std::uint8_t>(bits));
                    bits = used = 0;
                }
            }
            // A row that ends inside a byte is moved up to the high bits and padded with zeros.
            // Three 2-bit samples, for example, leave used at 6 and are shifted by 2.
            if (used) rows.push_back(static_cast<std::uint8_t>(bits << (8 - used)));
        }
        // compressBound gives the worst case, so the buffer can't be too short. packedSize goes
        // into compress as the capacity and comes back as the length in use, which the resize then
        // applies.
        std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
        uLongf packedSize = static_cast<uLongf>(packed.size());
        compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
        packed.resize(packedSize);

        std::string out = "\x89PNG\r\n\x1A\n";
        // Appends one chunk: data length, four-letter type, data, CRC. The length counts the data
        // alone, while the CRC covers type and data; start is therefore taken after the length has
        // been written.
        const auto chunk = [&out](const char* type, const std::vector<std::uint8_t>& data) {
            const auto be32 = [&out](std::uint32_t v) {
                // PNG stores its integers with the most significant byte first.
                for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
            };
            be32(static_cast<std::uint32_t>(data.size()));
            const std::size_t start = out.size();
            out += type;
            out.append(data.begin(), data.end());
            be32(static_cast<std::uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start))));
        };
        // Only the lowest byte of width and height is filled in, so an image may be at most 255
        // pixels each way. The three closing zeros are the compression method, the filter method
        // and no interlacing.
        chunk("IHDR", {0, 0, 0, static_cast<std::uint8_t>(width), 0, 0, 0, static_cast<std::uint8_t>(height),
                       static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0, 0});
        // The order matters to PNG readers: PLTE has to come before tRNS, and both before IDAT.
        if (!palette.empty()) {
            std::vector<std::uint8_t> entries;
            for (const Rgb& c : palette) entries.insert(entries.end(), c.begin(), c.end());
            chunk("PLTE", entries);
        }
        if (!transparency.empty()) chunk("tRNS", transparency);
        chunk("IDAT", packed);
        chunk("IEND", {});
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // write() returns.
        std::ofstream(file, std::ios::binary) << out;
    }
};

// Gives each test an empty scratch folder and removes it afterwards. The process number in its
// name keeps test processes running side by side out of each other's files.
class Converter : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sevantik-convert-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Reads a whole file. One that can't be opened gives an empty vector rather than an error, so
    // callers first assert that the conversion succeeded.
    static std::vector<char> bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// A picture file of a mode with a pattern in every colour of the mode.
    void writePicture(const std::string& file, DisplayMode mode, int width, int height) {
        HeadlessMachine machine;
        Screen screen(machine);
        screen.setMode(mode);
        for (int y = 0; y < height; ++y) {
            // Stripes three pixels wide that move on by one colour in each row: at y = 0, x = 0 to
            // 2 is colour 0 and x = 3 to 5 colour 1; at y = 1 the row starts with colour 1. The
            // modulus keeps the numbers within the mode's 16 or 4 colours.
            for (int x = 0; x < width; ++x) screen.setPixel(x, y, (x / 3 + y) % (mode == DisplayMode::Ega ? 16 : 4));
        }
        // Room for a full 320 x 200 screen in 16 colours; a picture in four colours needs about
        // half, so one capacity serves both modes.
        Block block(mode, 16012);
        // The corners are inclusive, hence the - 1.
        screen.grabBlock(0, 0, width - 1, height - 1, block);
        const auto data = pictureFileBytes(block);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<long>(data.size()));
    }

    /// An indexed PNG filled with one RGB colour.
    void writeImage(const std::string& file, int width, int height, Rgb colour) {
        // Every pixel has index 0, the one entry of the palette.
        IndexedImage image{
            width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0), {colour}};
        std::string error;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(writePng(file, image, error)) << error;
    }

    fs::path dir_;
};

TEST_F(Converter, RoundTripIsExactInBothModes) {
    const std::pair<const char*, DisplayMode> files[] = {
        {"APIC.ega", DisplayMode::Ega}, {"BPIC.CGA", DisplayMode::Cga}, {"aed.ega", DisplayMode::Ega}};
    for (const auto& [name, mode] : files) {
        // The title has a tighter limit than the full-screen pictures: 200 x 84 pixels at 4 bits
        // are 4200 words, which stays within its 4237.
        const bool title = std::string(name) == "aed.ega";
        writePicture(path(name), mode, title ? 200 : 320, title ? 84 : 200);
        std::string error;
        ASSERT_TRUE(exportPicture(path(name), path("out.png"), error)) << error;
        const auto original = bytes(path(name));
        // With the source gone, the bytes compared below can only come from the import. That is
        // why the original is read into memory first.
        fs::remove(path(name));
        ASSERT_TRUE(importPicture(path("out.png"), path(name), error)) << error;
        EXPECT_EQ(bytes(path(name)), original) << name;
    }
}

TEST_F(Converter, BuiltPicturesOfBothSetsGoToPngAndBackUnchanged) {
    const char* names[] = {"aed.ega",  "aed.cga",     "APIC.ega",    "APIC.cga", "BPIC.ega",
                           "BPIC.CGA", "w_karte.ega", "w_karte.CGA", "dpic.ega", "dpic.cga"};
    for (const char* set : {"", "en/"}) {
        for (const char* name : names) {
            const std::string built = findPicture(std::string(set) + name).string();
            SCOPED_TRACE(built);
            std::string error;
            ASSERT_TRUE(exportPicture(built, path("out.png"), error)) << error;
            // The target is the bare name in the scratch folder, without en/, so the English round
            // writes over the German files of the same name. The import is told nothing but this
            // name, from which it has to work out the mode.
            ASSERT_TRUE(importPicture(path("out.png"), path(name), error)) << error;
            EXPECT_EQ(bytes(path(name)), bytes(built));
        }
    }
}

TEST_F(Converter, RefusesAndWritesNothing) {
    writeImage(path("small.png"), 100, 50, {0, 0, 0});
    writeImage(path("orange.png"), 320, 200, {255, 128, 0});
    writeImage(path("blue.png"), 320, 200, {0x00, 0x00, 0xAA});  // one of the 16 colours, not of the 4
    // At 4 bits a pixel, 272 x 80 makes 5440 words, past the limit. At 2 bits it makes 2720, which
    // is why the same image is accepted as aed.cga at the end.
    writeImage(path("wide.png"), 272, 80, {0xFF, 0xFF, 0xFF});   // fits 272 x 140 but not 4237 words in 16 colours
    struct Case {
        const char* png;
        const char* file;
        const char* reason;
    };
    // The file name decides what is allowed: blue.png has the right size and fails only because
    // dpic.cga has four colours.
    const Case cases[] = {
        {"small.png", "APIC.ega", "wrong size"},
        {"small.png", "w_karte.CGA", "wrong size"},
        {"orange.png", "dpic.ega", "colour outside the mode"},
        {"blue.png", "dpic.cga", "colour outside the mode"},
        {"wide.png", "aed.ega", "too large"},
        {"small.png", "picture.png", "must end in .ega or .cga"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(importPicture(path(c.png), path(c.file), error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Each case has a target name of its own, so a file found here could only have been left
        // by the refused import.
        EXPECT_FALSE(fs::exists(path(c.file))) << c.file;
    }
    // The same width fits in four colours.
    std::string error;
    EXPECT_TRUE(importPicture(path("wide.png"), path("aed.cga"), error)) << error;
}

/// The eight 16-colour numbers the raw images below show, left to right, top to bottom.
const int kColours[8] = {0, 1, 7, 8, 15, 14, 6, 9};

// Gives 24 samples, red, green and blue for each of the eight colours. The callback turns an 8-bit
// value into the stored sample, so one list serves several depths.
std::vector<unsigned> rgbSamples(unsigned (*sample)(std::uint8_t)) {
    std::vector<unsigned> samples;
    for (int c : kColours) {
        for (std::uint8_t v : egaColour(c)) samples.push_back(sample(v));
    }
    return samples;
}

// An ordinary indexed image is imported first as the reference. The two-row raw images show the
// same eight colours in other encodings and must give the very same picture file.
TEST_F(Converter, ImportTakesEachSampleAsStored) {
    // The same eight colours as an 8-bit indexed image, the way a paint program exports them.
    IndexedImage indexed{4, 2, {}, {}};
    for (int c : kColours) indexed.pixels.push_back(static_cast<std::uint8_t>(c));
    // The palette holds all 16 colours in order, so a pixel's index is its colour number.
    for (int c = 0; c < 16; ++c) indexed.palette.push_back(egaColour(c));
    std::string error;
    ASSERT_TRUE(writePng(path("indexed.png"), indexed, error)) << error;
    ASSERT_TRUE(importPicture(path("indexed.png"), path("expected.ega"), error)) << error;

    struct Case {
        const char* what;
        RawPng png;
    };
    // 0xAA is stored as 0xAAAA in the first case and as 0xAA37 in the second, and both must be
    // read as 0xAA. The high byte alone has to count: scaling 0xFF37 down by 257 would give 254
    // instead of 255, which is none of the 16 colours.
    const Case cases[] = {
        {"16-bit samples, each byte repeated", {4, 2, 16, 2, rgbSamples([](std::uint8_t v) { return v * 257u; })}},
        {"16-bit samples, a stray low byte",
         {4, 2, 16, 2, rgbSamples([](std::uint8_t v) { return v * 256u + 0x37; })}},
        {"RGB with an opaque alpha channel", {4, 2, 8, 6, [] {
             std::vector<unsigned> s;
             for (int c : kColours) {
                 for (std::uint8_t v : egaColour(c)) s.push_back(v);
                 s.push_back(255);
             }
             return s;
         }()}},
        {"four greys of 2 bits in the top row", {4, 1, 2, 0, {0, 1, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.png.write(path("raw.png"));
        ASSERT_TRUE(importPicture(path("raw.png"), path("picture.ega"), error)) << error;
        // The one-row grey image doesn't show the eight colours of the reference, so it is
        // exported again and checked by its RGB values.
        if (c.png.height == 2) {
            EXPECT_EQ(bytes(path("picture.ega")), bytes(path("expected.ega")));
        } else {
            // 0, 85, 170 and 255: black, dark grey, light grey, white.
            ASSERT_TRUE(exportPicture(path("picture.ega"), path("back.png"), error)) << error;
            RgbImage back;
            ASSERT_TRUE(readPng(path("back.png"), back, error)) << error;
            EXPECT_EQ(back.pixels, (std::vector<Rgb>{egaColour(0), egaColour(8), egaColour(7), egaColour(15)}));
        }
    }
}

TEST_F(Converter, ImportRefusesWhatWouldShowAsAnotherColour) {
    const std::vector<unsigned> opaque = rgbSamples([](std::uint8_t v) { return unsigned{v}; });
    // Builds eight RGBA pixels, opaque except for the one numbered pixel. Pixels count row by row
    // in a width of 4, so number 5 is (1, 1). Opaque is the highest value of the depth, 255 or
    // 65535, and colours are widened by 257 for 16 bits.
    const auto withAlpha = [&](int depth, std::size_t pixel, unsigned alpha) {
        std::vector<unsigned> s;
        for (std::size_t i = 0; i < 8; ++i) {
            for (std::size_t k = 0; k < 3; ++k) s.push_back(opaque[3 * i + k] * (depth == 16 ? 257 : 1));
            s.push_back(i == pixel ? alpha : (1u << depth) - 1);
        }
        return s;
    };
    struct Case {
        const char* what;
        RawPng png;
        const char* reason;
    };
    // tRNS means something different for each colour type. For a palette it is one alpha per
    // entry, so {255, 0} makes entry 1 transparent, first used by the fifth pixel, (0, 1). For RGB
    // it is one colour in three 16-bit values, here light grey, the third of the eight colours.
    // For grey it is one 16-bit value, here 1, the second pixel. The reasons therefore check the
    // position as well as the cause.
    const Case cases[] = {
        {"an index past the palette",
         {4, 2, 4, 3, {0, 1, 0, 1, 1, 0, 1, 5}, {{0, 0, 0}, {0xFF, 0xFF, 0xFF}}},
         "pixel (3, 1) has palette index 5, past the 2 colours of the palette"},
        {"a transparent pixel", {4, 2, 8, 6, withAlpha(8, 2, 0)}, "pixel (2, 0) is transparent"},
        {"a half transparent pixel", {4, 2, 16, 6, withAlpha(16, 5, 0x8000)}, "pixel (1, 1) is partly transparent"},
        {"a transparent palette entry",
         {4, 2, 8, 3, {0, 0, 0, 0, 1, 0, 0, 0}, {{0, 0, 0}, {0xFF, 0xFF, 0xFF}}, {255, 0}},
         "pixel (0, 1) is transparent"},
        {"a transparent colour", {4, 2, 8, 2, opaque, {}, {0, 0xAA, 0, 0xAA, 0, 0xAA}},
         "pixel (2, 0) is transparent"},
        {"a transparent grey", {4, 1, 2, 0, {0, 1, 2, 3}, {}, {0, 1}}, "pixel (1, 0) is transparent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.png.write(path("raw.png"));
        std::string error;
        EXPECT_FALSE(importPicture(path("raw.png"), path("picture.ega"), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("raw.png"), std::string::npos) << error;
        // No case may create picture.ega, so one left behind would also fail the cases after it.
        EXPECT_FALSE(fs::exists(path("picture.ega")));
    }
}

TEST_F(Converter, AFailedWriteLeavesTheOldFile) {
    writePicture(path("APIC.ega"), DisplayMode::Ega, 320, 200);
    std::string error;
    ASSERT_TRUE(exportPicture(path("APIC.ega"), path("new.png"), error)) << error;
    // The good picture moves aside to be the export's source, which frees its name for the old
    // content that the failing import must not touch.
    fs::rename(path("APIC.ega"), path("new.ega"));
    std::ofstream(path("APIC.ega")) << "old picture";
    std::ofstream(path("old.png")) << "old image";
    struct Case {
        const char* what;
        std::function<bool(std::string&)> run;
        const char* target;
        const char* old;
    };
    const Case cases[] = {
        {"import", [&](std::string& e) { return importPicture(path("new.png"), path("APIC.ega"), e); }, "APIC.ega",
         "old picture"},
        {"export", [&](std::string& e) { return exportPicture(path("new.ega"), path("old.png"), e); }, "old.png",
         "old image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner block ends the limiter's life before the checks run, so it covers nothing
            // but the conversion.
            testing::FileSizeLimit limit(100);  // as on a full disk
            EXPECT_FALSE(c.run(error));
        }
        // This is the system's text for EFBIG, so the message has to pass on the cause the system
        // gave.
        EXPECT_NE(error.find("File too large"), std::string::npos) << error;
        EXPECT_EQ(bytes(path(c.target)), std::vector<char>(c.old, c.old + std::strlen(c.old)));
        // The four are APIC.ega, new.ega, new.png and old.png; a fifth would be a half-written
        // file left in the folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4) << "no temporary left";
    }
}

TEST_F(Converter, ExportOfABadFileSaysWhy) {
    std::ofstream(path("APIC.ega"), std::ios::binary) << "\xFD\x00\x00";
    std::string error;
    // A refused export must name the picture at fault and leave no PNG behind.
    EXPECT_FALSE(exportPicture(path("APIC.ega"), path("out.png"), error));
    EXPECT_NE(error.find("APIC.ega"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("out.png")));
}

}  // namespace
}  // namespace sevantik
