#include "tools/picture_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

#include "file_limit.h"
#include "platform/headless_machine.h"
#include "platform/png_file.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace sevantik {
namespace {

namespace fs = std::filesystem;

class Converter : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sevantik-convert-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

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
            for (int x = 0; x < width; ++x) screen.setPixel(x, y, (x / 3 + y) % (mode == DisplayMode::Ega ? 16 : 4));
        }
        Block block(mode, 16012);
        screen.grabBlock(0, 0, width - 1, height - 1, block);
        const auto data = pictureFileBytes(block);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<long>(data.size()));
    }

    /// An indexed PNG filled with one RGB colour.
    void writeImage(const std::string& file, int width, int height, Rgb colour) {
        IndexedImage image{
            width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0), {colour}};
        std::string error;
        ASSERT_TRUE(writePng(file, image, error)) << error;
    }

    fs::path dir_;
};

TEST_F(Converter, RoundTripIsExactInBothModes) {
    const std::pair<const char*, DisplayMode> files[] = {
        {"APIC.ega", DisplayMode::Ega}, {"BPIC.CGA", DisplayMode::Cga}, {"aed.ega", DisplayMode::Ega}};
    for (const auto& [name, mode] : files) {
        const bool title = std::string(name) == "aed.ega";
        writePicture(path(name), mode, title ? 200 : 320, title ? 84 : 200);
        std::string error;
        ASSERT_TRUE(exportPicture(path(name), path("out.png"), error)) << error;
        const auto original = bytes(path(name));
        fs::remove(path(name));
        ASSERT_TRUE(importPicture(path("out.png"), path(name), error)) << error;
        EXPECT_EQ(bytes(path(name)), original) << name;
    }
}

TEST_F(Converter, RefusesAndWritesNothing) {
    writeImage(path("small.png"), 100, 50, {0, 0, 0});
    writeImage(path("orange.png"), 320, 200, {255, 128, 0});
    writeImage(path("blue.png"), 320, 200, {0x00, 0x00, 0xAA});  // one of the 16 colours, not of the 4
    writeImage(path("wide.png"), 272, 80, {0xFF, 0xFF, 0xFF});   // fits 272 x 140 but not 4237 words in 16 colours
    struct Case {
        const char* png;
        const char* file;
        const char* reason;
    };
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
        EXPECT_FALSE(fs::exists(path(c.file))) << c.file;
    }
    // The same width fits in four colours.
    std::string error;
    EXPECT_TRUE(importPicture(path("wide.png"), path("aed.cga"), error)) << error;
}

TEST_F(Converter, AFailedWriteLeavesTheOldFile) {
    writePicture(path("APIC.ega"), DisplayMode::Ega, 320, 200);
    std::string error;
    ASSERT_TRUE(exportPicture(path("APIC.ega"), path("new.png"), error)) << error;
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
            testing::FileSizeLimit limit(100);  // as on a full disk
            EXPECT_FALSE(c.run(error));
        }
        EXPECT_NE(error.find("File too large"), std::string::npos) << error;
        EXPECT_EQ(bytes(path(c.target)), std::vector<char>(c.old, c.old + std::strlen(c.old)));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4) << "no temporary left";
    }
}

TEST_F(Converter, ExportOfABadFileSaysWhy) {
    std::ofstream(path("APIC.ega"), std::ios::binary) << "\xFD\x00\x00";
    std::string error;
    EXPECT_FALSE(exportPicture(path("APIC.ega"), path("out.png"), error));
    EXPECT_NE(error.find("APIC.ega"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("out.png")));
}

}  // namespace
}  // namespace sevantik
