#include "platform/png_file.h"

#include <png.h>

#include <cstring>

#include "platform/atomic_file.h"

namespace sevantik {

bool writePng(const std::string& path, const IndexedImage& image, std::string& error) {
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
            png.format = PNG_FORMAT_RGB_COLORMAP;
            png.colormap_entries = static_cast<png_uint_32>(image.palette.size());
            if (png_image_write_to_stdio(&png, out, 0, image.pixels.data(), image.width, image.palette.data())) {
                return true;
            }
            why = png.message;
            png_image_free(&png);
            return false;
        },
        error);
}

bool readPng(const std::string& path, RgbImage& image, std::string& error) {
    // The simplified interface of libpng needs no error jumps across C++ objects.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = "cannot read " + path + " as a PNG image: " + png.message;
        png_image_free(&png);
        return false;
    }
    if (png.width == 0 || png.height == 0 || png.width > 4096 || png.height > 4096) {
        error = path + " has an unusable size";
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    RgbImage result;
    result.width = static_cast<int>(png.width);
    result.height = static_cast<int>(png.height);
    result.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, result.pixels.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    image = std::move(result);
    return true;
}

}  // namespace sevantik
