// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/picture_convert.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/headless_machine.h"
#include "platform/png_file.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace sevantik {

namespace {

// Converts between the game's picture files and PNG images, with the file name deciding the mode
// and the size limits. Both directions go through a Screen on a HeadlessMachine: export puts the
// loaded block on it and reads the pixels back, import sets the pixels and grabs them as a block,
// so the block's layout stays the concern of the screen code. Failures come back as false with a
// message in error. An import writes its file only after every check has passed.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int colourCount(DisplayMode mode) { return mode == DisplayMode::Ega ? 16 : 4; }

std::array<std::uint8_t, 3> modeColour(DisplayMode mode, int c) {
    return mode == DisplayMode::Ega ? egaColour(c) : cgaColour(c);
}

std::string hex(const Rgb& c) {
    // Seven characters and the closing null fill the buffer exactly: "#FF00AA".
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", c[0], c[1], c[2]);
    return buffer;
}

}  // namespace

std::optional<DisplayMode> modeOfPictureName(const std::string& fileName) {
    // Only the last extension counts: "APIC.EGA" is an EGA picture, "apic.ega.png" is none.
    const std::string ext = lower(std::filesystem::path(fileName).extension().string());
    if (ext == ".ega") return DisplayMode::Ega;
    if (ext == ".cga") return DisplayMode::Cga;
    return std::nullopt;
}

PictureLimits pictureLimits(const std::string& fileName, DisplayMode mode) {
    // Compares the bare name, without folder, extension or case, so a copy in another folder keeps
    // its limits.
    const std::string base = lower(std::filesystem::path(fileName).stem().string());
    if (base == "aed") return {4237, 272, 140, false};
    const bool known = base == "apic" || base == "bpic" || base == "w_karte" || base == "dpic";
    // Capacities are in 16-bit words. 320 x 200 pixels at 4 bits are 32000 bytes, and 16012 words
    // hold 32024; at 2 bits they are 16000 of 16024.
    return {mode == DisplayMode::Ega ? std::size_t{16012} : std::size_t{8012}, kScreenWidth, kScreenHeight, known};
}

IndexedImage blockImage(const Block& block) {
    HeadlessMachine machine;
    Screen screen(machine);
    // The screen must be in the block's own mode, or its colour numbers would not fit the palette
    // built below.
    screen.setMode(block.mode());
    screen.putBlock(0, 0, block, PutMode::Overwrite);
    IndexedImage image;
    image.width = block.pixelWidth();
    image.height = block.height();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) image.pixels.push_back(static_cast<std::uint8_t>(screen.pixel(x, y)));
    }
    // The palette goes in order of colour number, so a pixel's value is also its palette index.
    for (int c = 0; c < colourCount(block.mode()); ++c) image.palette.push_back(modeColour(block.mode(), c));
    return image;
}

bool exportPicture(const std::string& pictureFile, const std::string& pngFile, std::string& error) {
    const auto mode = modeOfPictureName(pictureFile);
    if (!mode) {
        error = pictureFile + ": the name must end in .ega or .cga";
        return false;
    }
    Block block(*mode, pictureLimits(pictureFile, *mode).capacityWords);
    try {
        loadPicture(pictureFile, block);
    } catch (const FatalError& e) {
        error = e.what();
        return false;
    }
    return writePng(pngFile, blockImage(block), error);
}

bool importPicture(const std::string& pngFile, const std::string& pictureFile, std::string& error) {
    // Tested before the PNG is read, so a wrong name is reported first. pictureFileOfImage tests
    // again because it can be called by itself.
    if (!modeOfPictureName(pictureFile)) {
        error = pictureFile + ": the name must end in .ega or .cga";
        return false;
    }
    RgbImage image;
    if (!readPng(pngFile, image, error)) return false;
    std::vector<std::uint8_t> file;
    if (!pictureFileOfImage(image, pictureFile, file, error)) return false;
    return writeFileAtomically(pictureFile, {reinterpret_cast<const char*>(file.data()), file.size()}, error);
}

bool pictureFileOfImage(const RgbImage& image, const std::string& pictureFile, std::vector<std::uint8_t>& file,
                        std::string& error) {
    const auto mode = modeOfPictureName(pictureFile);
    if (!mode) {
        error = pictureFile + ": the name must end in .ega or .cga";
        return false;
    }
    const PictureLimits limits = pictureLimits(pictureFile, *mode);
    const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    // The exact size comes first, so that a known picture that is too small is refused as well;
    // the test after it only catches images that are too large.
    if (limits.fullScreen && (image.width != kScreenWidth || image.height != kScreenHeight)) {
        error = "wrong size: " + pictureFile + " must be 320 x 200 pixels, the image is " + size;
        return false;
    }
    if (image.width > limits.maxWidth || image.height > limits.maxHeight) {
        error = "wrong size: " + pictureFile + " may be at most " + std::to_string(limits.maxWidth) + " x " +
                std::to_string(limits.maxHeight) + " pixels, the image is " + size;
        return false;
    }
    // Width and height within the limits do not yet mean that the block fits: for "aed", 272 x 140
    // pixels at 2 bits are 9520 bytes, while 4237 words hold 8474.
    const std::size_t bytes = Block::sizeBytes(*mode, image.width, image.height);
    if (bytes > limits.capacityWords * 2) {
        error = "too large: " + size + " pixels take " + std::to_string(bytes) + " bytes in this mode, " + pictureFile +
                " holds " + std::to_string(limits.capacityWords * 2);
        return false;
    }
    HeadlessMachine machine;
    Screen screen(machine);
    screen.setMode(*mode);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb& rgb = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            int colour = -1;
            // Wants an exact match and does not round to the nearest colour. The search stops at
            // the first hit, and -1 left over means none.
            for (int c = 0; c < colourCount(*mode) && colour < 0; ++c) {
                if (modeColour(*mode, c) == rgb) colour = c;
            }
            if (colour < 0) {
                error = "colour outside the mode: " + hex(rgb) + " at (" + std::to_string(x) + ", " +
                        std::to_string(y) + ") is none of the " + std::to_string(colourCount(*mode)) + " colours of " +
                        pictureFile;
                return false;
            }
            screen.setPixel(x, y, colour);
        }
    }
    Block block(*mode, limits.capacityWords);
    // The corners are inclusive: an image 320 wide is grabbed from 0 to 319.
    screen.grabBlock(0, 0, image.width - 1, image.height - 1, block);
    file = pictureFileBytes(block);
    return true;
}

}  // namespace sevantik
