// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: draws the game's pictures and writes the ten picture files,
// the German set in OUTDIR and every other language's in its folder there
// (OUTDIR/en for English).
//   make_pictures OUTDIR [PREVIEWDIR]   (PREVIEWDIR: every picture also as a PNG)
// Writes the program's desktop icon, sevantik.png, into OUTDIR too, and
// sevantik-N.png at the sizes of the icon themes and of a web app's manifest.
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/headless_machine.h"
#include "platform/png_file.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "tools/picture_convert.h"
#include "tools/pictures/icon.h"
#include "tools/pictures/pictures.h"

namespace sevantik::art {

/// The artwork as a block of the mode: shown on a screen of that mode and cut out.
Block renderArtwork(const Artwork& art, DisplayMode mode, std::size_t capacityWords) {
    HeadlessMachine machine;
    Screen screen(machine);
    screen.setMode(mode);
    for (int y = art.y1; y <= art.y2; ++y) {
        for (int x = art.x1; x <= art.x2; ++x)
            screen.setPixel(x, y, shownIn(mode, art.canvas.pixel(x, y), x, y, art.inks));
    }
    Block block(mode, capacityWords);
    screen.grabBlock(art.x1, art.y1, art.x2, art.y2, block);
    return block;
}

}  // namespace sevantik::art

int main(int argc, char** argv) {
    using namespace sevantik;
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_pictures OUTDIR [PREVIEWDIR]\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const std::filesystem::path previewDir = argc == 3 ? argv[2] : "";
    for (const art::Labels* labels : art::labelSets()) {
        const std::filesystem::path dir = outDir / labels->folder;
        const std::filesystem::path previews = previewDir.empty() ? previewDir : previewDir / labels->folder;
        std::filesystem::create_directories(dir);
        if (!previews.empty()) std::filesystem::create_directories(previews);
        for (const auto& info : art::pictureTable()) {
            for (DisplayMode mode : {DisplayMode::Ega, DisplayMode::Cga}) {
                const bool ega = mode == DisplayMode::Ega;
                const std::string name = ega ? info.egaFile : info.cgaFile;
                try {
                    const Block block = art::renderArtwork(info.draw(mode, *labels), mode,
                                                           ega ? info.egaCapacityWords : info.cgaCapacityWords);
                    const auto bytes = pictureFileBytes(block);
                    std::string error;
                    if (!writeFileAtomically((dir / name).string(),
                                             {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error)) {
                        throw std::runtime_error(error);
                    }
                    if (!previews.empty() &&
                        !writePng((previews / (name + ".png")).string(), blockImage(block), error)) {
                        throw std::runtime_error(error);
                    }
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "make_pictures: %s: %s\n", (dir / name).string().c_str(), e.what());
                    return 1;
                }
            }
        }
    }
    std::string error;
    const IndexedImage icon = art::drawIcon();
    if (!writePng((outDir / "sevantik.png").string(), icon, error)) {
        std::fprintf(stderr, "make_pictures: sevantik.png: %s\n", error.c_str());
        return 1;
    }
    std::vector<int> sizes(std::begin(art::kIconSizes), std::end(art::kIconSizes));
    sizes.insert(sizes.end(), std::begin(art::kWebIconSizes), std::end(art::kWebIconSizes));
    for (const int size : sizes) {
        const std::string name = "sevantik-" + std::to_string(size) + ".png";
        if (!writePng((outDir / name).string(), art::iconAt(icon, size), error)) {
            std::fprintf(stderr, "make_pictures: %s: %s\n", name.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
