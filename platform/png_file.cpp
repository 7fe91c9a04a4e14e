// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/atomic_file.h"

namespace sevantik {

namespace {

/// What one read of a PNG file needs across libpng's error jumps.
struct PngReader {
    // Borrowed: readPngStream's own handle closes it, after this reader is gone.
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Set between the two steps, once the header has given the height; the row pointers themselves
    // belong to readPngStream.
    png_bytepp rows = nullptr;
    char message[200] = "";
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::size_t rowBytes = 0;

    // Runs on every way out of readPngStream. Destroying the read struct also frees info, and with
    // it the palette and transparency arrays that readPngStream only points into.
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// libpng requires that an error handler never return. The text is copied first, cut to 199
// characters if need be, because it may lie in a stack frame that the jump discards.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

/// libpng reports an error by a long jump back to here; a step keeps no C++
/// objects of its own, so that nothing is skipped that needs destroying.
bool guarded(PngReader& r, void (*step)(PngReader&)) {
    // setjmp gives 0 when first called and 1 when onPngError jumps back. The jump target holds
    // only while this call is on the stack, so each step sets its own.
    if (setjmp(png_jmpbuf(r.png))) return false;
    step(r);
    return true;
}

void readHeader(PngReader& r) {
    png_init_io(r.png, r.file);
    // readPngStream has already read the eight signature bytes; without this libpng would look for
    // them again and fail.
    png_set_sig_bytes(r.png, 8);
    png_read_info(r.png, r.info);
    int interlace = 0;
    png_get_IHDR(r.png, r.info, &r.width, &r.height, &r.bitDepth, &r.colourType, &interlace, nullptr, nullptr);
    // The samples are taken as stored: no gamma, no expansion.
    png_set_interlace_handling(r.png);
    // The row size is valid for the output only after this update. Rows are whole bytes: 10 pixels
    // of one bit take 2.
    png_read_update_info(r.png, r.info);
    r.rowBytes = png_get_rowbytes(r.png, r.info);
}

void readRows(PngReader& r) {
    png_read_image(r.png, r.rows);
    // Reading on to the end chunk makes a file that is damaged or cut off after its pixels fail
    // too.
    png_read_end(r.png, nullptr);
}

int channelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;  // grey, palette
    }
}

/// Sample `i` of a row at the file's bit depth.
unsigned sample(const png_byte* row, std::size_t i, int depth) {
    // PNG stores the high byte first: 0x12, 0x34 is 0x1234.
    if (depth == 16) return unsigned(row[2 * i] << 8) | row[2 * i + 1];
    if (depth == 8) return row[i];
    // Small samples are packed with the leftmost in the high bits. At depth 2, sample 5 starts at
    // bit 10, so it is in byte 1, shifted down by 8 - 2 - 2 = 4 and masked with 3.
    const std::size_t bit = i * static_cast<std::size_t>(depth);
    return (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
}

/// A sample as 8 bits: 16-bit samples by their high byte, small ones scaled exactly.
std::uint8_t eightBits(unsigned value, int depth) {
    if (depth == 16) return static_cast<std::uint8_t>(value >> 8);
    // 255 divides evenly by 1, 3, 15 and 255, so nothing is rounded: at depth 2 the value 2
    // becomes 170. Palette indices must not come through here.
    return static_cast<std::uint8_t>(value * 255 / ((1u << depth) - 1));
}

}  // namespace

bool writePng(const std::string& path, const IndexedImage& image, std::string& error) {
    // The signs are checked before the casts, so that a negative size cannot turn into a huge one.
    // The pixel count must match because libpng gets a bare pointer and reads width times height
    // entries from it.
    if (image.palette.empty() || image.palette.size() > 256 || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        error = "not an indexed image";
        return false;
    }
    return writeFileAtomically(
        path,
        [&image](std::FILE* out, std::string& why) {
            // The simplified interface of libpng needs no error jumps across C++ objects.
            png_image png;
            std::memset(&png, 0, sizeof png);
            png.version = PNG_IMAGE_VERSION;
            png.width = static_cast<png_uint_32>(image.width);
            png.height = static_cast<png_uint_32>(image.height);
            // In this format the pixels are indices into the colour map, and each palette entry is
            // read as three bytes: red, green, blue.
            png.format = PNG_FORMAT_RGB_COLORMAP;
            png.colormap_entries = static_cast<png_uint_32>(image.palette.size());
            // The row stride is the width, as the rows follow each other without padding.
            if (png_image_write_to_stdio(&png, out, 0, image.pixels.data(), image.width, image.palette.data())) {
                return true;
            }
            why = png.message;
            png_image_free(&png);
            return false;
        },
        error);
}

namespace {

/// Reads a PNG from an open stream; `path` names it in the messages.
bool readPngStream(std::FILE* stream, const std::string& path, RgbImage& image, std::string& error) {
    // Takes over the stream and closes it on every return. Declared before the PngReader, it is
    // destroyed after it, so libpng never holds a closed stream.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(stream, std::fclose);
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        error = "cannot read " + path +
                (std::ferror(file.get()) ? ": " + std::string(std::strerror(errno))
                                         : std::string(" as a PNG image: not a PNG file"));
        return false;
    }
    PngReader r;
    r.file = file.get();
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onPngError, onPngWarning);
    if (r.png) r.info = png_create_info_struct(r.png);
    // info also stays null when the read struct could not be made, so one test covers both
    // failures.
    if (!r.info) {
        error = "cannot read " + path + ": out of memory";
        return false;
    }
    if (!guarded(r, readHeader)) {
        error = "cannot read " + path + " as a PNG image: " + r.message;
        return false;
    }
    // Checked before anything is allocated by these numbers: the largest image let through, 4096
    // by 4096 with four 16-bit samples, takes 128 MiB.
    if (r.width > 4096 || r.height > 4096) {
        error = path + " has an unusable size";
        return false;
    }
    // These vectors live here and not in readRows, where an error jump would skip their
    // destructors.
    std::vector<png_byte> data(r.rowBytes * r.height);
    std::vector<png_bytep> rows(r.height);
    for (png_uint_32 y = 0; y < r.height; ++y) rows[y] = data.data() + y * r.rowBytes;
    r.rows = rows.data();
    if (!guarded(r, readRows)) {
        error = "cannot read " + path + ": " + r.message;
        return false;
    }

    png_colorp palette = nullptr;
    int paletteSize = 0;
    // An RGB file may carry a suggested palette as well; it is ignored.
    if (r.colourType == PNG_COLOR_TYPE_PALETTE) png_get_PLTE(r.png, r.info, &palette, &paletteSize);
    png_bytep paletteAlpha = nullptr;
    int alphaEntries = 0;
    png_color_16p transparent = nullptr;
    // For a palette image this gives one alpha per entry, for grey and RGB a single colour that
    // counts as transparent.
    if (!png_get_tRNS(r.png, r.info, &paletteAlpha, &alphaEntries, &transparent)) transparent = nullptr;
    const int channels = channelsOf(r.colourType);
    const bool alphaChannel = r.colourType & PNG_COLOR_MASK_ALPHA;
    if (r.colourType == PNG_COLOR_TYPE_PALETTE || alphaChannel) transparent = nullptr;

    // Filled aside and moved out at the end, so a failed read leaves the caller's image as it was.
    RgbImage result;
    result.width = static_cast<int>(r.width);
    result.height = static_cast<int>(r.height);
    result.pixels.resize(std::size_t{r.width} * r.height);
    for (png_uint_32 y = 0; y < r.height; ++y) {
        for (png_uint_32 x = 0; x < r.width; ++x) {
            // Samples are counted across the row: in an RGB image, green of pixel 2 is sample 2 *
            // 3 + 1 = 7.
            const auto at = [&](int c) { return sample(rows[y], std::size_t{x} * channels + c, r.bitDepth); };
            const auto where = [&] { return path + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") "; };
            Rgb& rgb = result.pixels[std::size_t{y} * r.width + x];
            // A pixel passes when the two are equal; each case below sets them on its own scale.
            unsigned alpha = 1, opaque = 1;
            if (r.colourType == PNG_COLOR_TYPE_PALETTE) {
                const unsigned index = at(0);
                // The bit depth can allow more indices than the palette has: 4 bits reach 15 even
                // with 10 colours.
                if (index >= static_cast<unsigned>(paletteSize)) {
                    error = where() + "has palette index " + std::to_string(index) + ", past the " +
                            std::to_string(paletteSize) + " colours of the palette";
                    return false;
                }
                rgb = {palette[index].red, palette[index].green, palette[index].blue};
                // The alpha list may be shorter than the palette; entries past its end are opaque.
                if (paletteAlpha && index < static_cast<unsigned>(alphaEntries)) {
                    alpha = paletteAlpha[index];
                    opaque = 255;
                }
            } else if (r.colourType & PNG_COLOR_MASK_COLOR) {
                rgb = {eightBits(at(0), r.bitDepth), eightBits(at(1), r.bitDepth), eightBits(at(2), r.bitDepth)};
                // Compared at the file's own depth, since 0x1200 and 0x1234 would be the same once
                // cut to 8 bits.
                if (transparent && at(0) == transparent->red && at(1) == transparent->green &&
                    at(2) == transparent->blue) {
                    alpha = 0;
                }
            } else {
                const std::uint8_t grey = eightBits(at(0), r.bitDepth);
                rgb = {grey, grey, grey};
                if (transparent && at(0) == transparent->gray) alpha = 0;
            }
            if (alphaChannel) {
                // Alpha is the last sample of a pixel, after one grey or three colours.
                alpha = at(channels - 1);
                opaque = (1u << r.bitDepth) - 1;
            }
            // Transparent pixels would import as whatever colour they hide.
            if (alpha != opaque) {
                error = where() + (alpha == 0 ? "is transparent" : "is partly transparent");
                return false;
            }
        }
    }
    image = std::move(result);
    return true;
}

}  // namespace

bool readPng(const std::string& path, RgbImage& image, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // From here the stream belongs to readPngStream, which closes it on failure too.
    return readPngStream(file, path, image, error);
}

// The bytes need to last only for this call, as the stream over them is closed before it returns;
// `name` only labels the messages.
bool readPngBytes(const std::vector<std::uint8_t>& bytes, const std::string& name, RgbImage& image, std::string& error) {
    // The same reader over the bytes: a stream on memory, never a file.
    std::FILE* file = bytes.empty() ? nullptr
                                    : ::fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!file) {
        error = "cannot read " + name + " as a PNG image: " + (bytes.empty() ? "empty" : std::strerror(errno));
        return false;
    }
    return readPngStream(file, name, image, error);
}

}  // namespace sevantik
