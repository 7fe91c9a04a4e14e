// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files from anywhere: each input is loaded in both modes, into the
// title's store and a full screen's; whatever loads must draw and save again.
#include <cstdint>
#include <vector>

#include "screen/picture.h"
#include "tools/picture_convert.h"

using namespace sevantik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> content(data, data + size);
    for (const DisplayMode mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        for (const std::size_t capacity :
             {std::size_t{4237}, mode == DisplayMode::Ega ? std::size_t{16012} : std::size_t{8012}}) {
            Block block(mode, capacity);
            try {
                parsePicture("fuzz", content, block);
            } catch (const FatalError&) {
                if (!block.empty()) __builtin_trap();  // a refused file must leave the block as it was
                continue;
            }
            const IndexedImage image = blockImage(block);
            if (image.pixels.size() != static_cast<std::size_t>(block.pixelWidth() * block.height())) __builtin_trap();
            Block again(mode, capacity);
            parsePicture("saved", pictureFileBytes(block), again);
            if (again.bytes() != block.bytes()) __builtin_trap();
        }
    }
    return 0;
}
