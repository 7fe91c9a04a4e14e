// SPDX-License-Identifier: GPL-3.0-or-later
// PNG images from anywhere, imported as the title and as a full-screen picture
// in both modes. An image the converter takes must load as a picture and show
// exactly the colours it was made from.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "screen/picture.h"
#include "tools/picture_convert.h"

using namespace sevantik;

namespace {

// Nearly every mutation breaks a chunk checksum, and libpng stops there; with
// the checksums made right the mutations reach the image header and the data.
void mendChecksums(std::vector<std::uint8_t>& png) {
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::size_t length =
            std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 | std::size_t{png[at + 2]} << 8 | png[at + 3];
        if (length > png.size() - at - 12) return;
        const uLong crc = crc32(0, png.data() + at + 4, static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i)
            png[at + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += length + 12;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> png(data, data + size);
    mendChecksums(png);
    RgbImage image;
    std::string error;
    if (!readPngBytes(png, "fuzz.png", image, error)) return 0;
    for (const char* name : {"aed.ega", "aed.cga", "APIC.ega", "BPIC.CGA"}) {
        std::vector<std::uint8_t> file;
        if (!pictureFileOfImage(image, name, file, error)) continue;
        const DisplayMode mode = *modeOfPictureName(name);
        Block block(mode, pictureLimits(name, mode).capacityWords);
        parsePicture(name, file, block);  // throws, and so stops the run, if the import made a bad file
        const IndexedImage shown = blockImage(block);
        if (shown.width != image.width || shown.height != image.height) __builtin_trap();
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            if (shown.palette.at(shown.pixels[i]) != image.pixels[i]) __builtin_trap();
        }
    }
    return 0;
}
