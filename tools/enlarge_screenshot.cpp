// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: enlarges a headless screenshot by whole pixels, so that the
// published screenshots look as the window shows the game, not as a stamp.
//   enlarge_screenshot IN.png OUT.png ACROSS DOWN
#include <charconv>
#include <cstdio>
#include <map>
#include <string>

#include "platform/png_file.h"

namespace {

int factor(const char* text) {
    int value = 0;
    const std::string s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size() && value >= 1 && value <= 10 ? value : 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sevantik;
    const int across = argc == 5 ? factor(argv[3]) : 0;
    const int down = argc == 5 ? factor(argv[4]) : 0;
    if (across == 0 || down == 0) {
        std::fprintf(stderr, "usage: enlarge_screenshot IN.png OUT.png ACROSS DOWN (1 to 10 each)\n");
        return 2;
    }
    RgbImage in;
    std::string error;
    if (!readPng(argv[1], in, error)) {
        std::fprintf(stderr, "enlarge_screenshot: %s\n", error.c_str());
        return 1;
    }
    // The game's screenshots have at most 16 colours: the enlarged one keeps
    // them as a palette, which keeps the file as small as the original.
    IndexedImage out;
    out.width = in.width * across;
    out.height = in.height * down;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    std::map<Rgb, std::uint8_t> index;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const Rgb& colour = in.pixels[static_cast<std::size_t>(y / down) * in.width + x / across];
            auto found = index.find(colour);
            if (found == index.end()) {
                if (out.palette.size() == 256) {
                    std::fprintf(stderr, "enlarge_screenshot: %s has more than 256 colours\n", argv[1]);
                    return 1;
                }
                found = index.emplace(colour, static_cast<std::uint8_t>(out.palette.size())).first;
                out.palette.push_back(colour);
            }
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = found->second;
        }
    }
    if (!writePng(argv[2], out, error)) {
        std::fprintf(stderr, "enlarge_screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
