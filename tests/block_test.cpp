// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "screen/picture.h"
#include "language_scope.h"
#include "test_console.h"

namespace sevantik {
namespace {

using testing::TestConsole;

// Checks the two ways a Block travels: from the screen by grabBlock and back by putBlock, and
// through pictureFileBytes into a file and back by loadPicture. The block tests compare sizes,
// bytes and pixels in both display modes, since each mode packs its pixels differently. The file
// tests run inside a temporary folder made the current one, because loadPicture is given bare file
// names. Loading must either restore the same bytes or throw a FatalError that names the file and
// leave the block empty.
struct SizeCase {
    DisplayMode mode;
    int x1, y1, x2, y2;
    std::size_t bytes;
    int widthWord;
};

// A block is 4 bytes of header plus its rows, padded to whole bytes. The 8 by 9 pointer takes 2
// bytes a row at 2 bits a pixel, 4 + 9 * 2 = 22, and 4 bytes a row in four planes, 4 + 9 * 4 = 40.
// The width word counts bits in a plane: 16 for Cga, 8 for Ega.
TEST(Block, SizesAndWidthWords) {
    const SizeCase cases[] = {
        {DisplayMode::Cga, 241, 26, 248, 34, 22, 16},  // the pointer image
        {DisplayMode::Ega, 241, 26, 248, 34, 40, 8},
        {DisplayMode::Cga, 0, 0, 319, 199, 16004, 640},  // a full screen
        {DisplayMode::Ega, 0, 0, 319, 199, 32004, 320},
        {DisplayMode::Cga, 19, 24, 73, 86, 4 + 63 * 14, 110},  // icon 1: 55 pixels pad to 14 bytes
        {DisplayMode::Ega, 19, 24, 73, 86, 4 + 63 * 28, 55},
    };
    for (const auto& c : cases) {
        TestConsole t(c.mode);
        // This capacity is no plain byte limit in every mode: the full Ega screen is expected to
        // fit with its 32004 bytes.
        Block block(c.mode, 16012);
        t.screen().grabBlock(c.x1, c.y1, c.x2, c.y2, block);
        EXPECT_EQ(block.bytes().size(), c.bytes);
        EXPECT_EQ(block.widthWord(), c.widthWord);
        // Both corners belong to the area, hence the + 1. The width in pixels is the same in both
        // modes although the width words differ.
        EXPECT_EQ(block.pixelWidth(), c.x2 - c.x1 + 1);
        EXPECT_EQ(block.height(), c.y2 - c.y1 + 1);
    }
}

TEST(Block, ByteLayoutOfEachMode) {
    // One row of pixels 0..9 (clamped to 0..3 in four colours).
    TestConsole cga(DisplayMode::Cga), ega(DisplayMode::Ega);
    for (int x = 0; x < 10; ++x) {
        cga.screen().setPixel(x, 0, x % 4);
        ega.screen().setPixel(x, 0, x);
    }
    Block c(DisplayMode::Cga, 100), e(DisplayMode::Ega, 100);
    // The header is two words, low byte first: the width word, then the height. Ten pixels give
    // 20, 0 here and 10, 0 in the other mode, both followed by 1, 0 for one row. Pixels 0 1 2 3
    // are the bits 00 01 10 11, which is 0x1B.
    cga.screen().grabBlock(0, 0, 9, 0, c);
    ega.screen().grabBlock(0, 0, 9, 0, e);
    // 2 bits a pixel, leftmost highest: 0 1 2 3 | 0 1 2 3 | 0 1 (padded)
    EXPECT_EQ(c.bytes(), (std::vector<std::uint8_t>{20, 0, 1, 0, 0x1B, 0x1B, 0x10}));
    // Planes of bits 0..3, two bytes each for ten pixels.
    //  bit 0: pixels 1 3 5 7 9 -> 01010101 01000000
    //  bit 1: pixels 2 3 6 7   -> 00110011 00000000
    //  bit 2: pixels 4 5 6 7   -> 00001111 00000000
    //  bit 3: pixels 8 9       -> 00000000 11000000
    EXPECT_EQ(e.bytes(), (std::vector<std::uint8_t>{10, 0, 1, 0, 0x55, 0x40, 0x33, 0x00, 0x0F, 0x00, 0x00, 0xC0}));
}

TEST(Block, PutOverwritesAndXorRestores) {
    for (auto mode : {DisplayMode::Ega, DisplayMode::Cga}) {
        TestConsole t(mode);
        Screen& s = t.screen();
        for (int y = 0; y < 200; ++y) {
            // One step to the right adds 7 modulo 16, so in 16 colours an image put back a pixel
            // off would not match.
            for (int x = 0; x < 320; ++x) s.setPixel(x, y, (x * 7 + y * 3) % 16);
        }
        Block pointer(mode, 47);
        s.grabBlock(241, 26, 248, 34, pointer);
        const auto before = t.machine.pixels();
        s.putBlock(100, 50, pointer, PutMode::Xor);
        // Without this check a putBlock that draws nothing would pass the next one. The second Xor
        // restores because (a ^ b) ^ b is a.
        EXPECT_NE(t.machine.pixels(), before);
        s.putBlock(100, 50, pointer, PutMode::Xor);
        EXPECT_EQ(t.machine.pixels(), before);

        // The source area is intact again by now, so it serves as the reference. Column 10 is no
        // multiple of 8, so the image has to be shifted across byte borders.
        s.putBlock(10, 20, pointer, PutMode::Overwrite);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 8; ++x) EXPECT_EQ(t.pixel(10 + x, 20 + y), t.pixel(241 + x, 26 + y));
        }
    }
}

class PictureFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("sevantik-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        // The current folder belongs to the whole process, so the old one is kept for TearDown.
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // Back first, then delete: otherwise the process would stand in a removed folder, and the
        // next SetUp could not ask for its current path.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    static void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir_, old_;
};

TEST_F(PictureFile, LoadsWhatWasSaved) {
    TestConsole t(DisplayMode::Cga);
    t.screen().fillBox(0, 0, 40, 30, 2);
    // The line in a second colour keeps the picture from being uniform, so misplaced rows or bytes
    // would show.
    t.screen().drawLine(0, 0, 40, 30, 1);
    Block saved(DisplayMode::Cga, 4237);
    t.screen().grabBlock(0, 0, 40, 30, saved);
    write("aed.cga", pictureFileBytes(saved));

    // A fresh block, so its bytes can have come from nowhere but the file.
    Block loaded(DisplayMode::Cga, 4237);
    loadPicture("aed.cga", loaded);
    EXPECT_EQ(loaded.bytes(), saved.bytes());

    // Bytes after the announced ones, as an end-of-file mark, are no harm.
    auto marked = pictureFileBytes(saved);
    marked.push_back(0x1A);
    write("aed.cga", marked);
    Block again(DisplayMode::Cga, 4237);
    loadPicture("aed.cga", again);
    EXPECT_EQ(again.bytes(), saved.bytes());
}

// Each file is made from a good picture with one thing wrong, so that the message can be tied to
// that one fault.
TEST_F(PictureFile, BadFilesEndWithAMessageAndLoadNothing) {
    TestConsole t(DisplayMode::Ega);
    Block big(DisplayMode::Ega, 16012);
    t.screen().grabBlock(0, 0, 319, 199, big);
    auto full = pictureFileBytes(big);
    write("APIC.ega", full);
    write("short.ega", std::vector<std::uint8_t>(full.begin(), full.end() - 1));
    auto damaged = full;
    // The block starts after 7 bytes of file header, and its height after the 2 bytes of the width
    // word. The low byte of 200 becomes 255, and 255 rows of 160 bytes are 40800, more than the
    // 32000 there are.
    damaged[7 + 2] = 0xFF;  // a height the bytes cannot hold
    write("damaged.ega", damaged);
    auto padded = full;
    padded.resize(7 + 65536);  // one byte more than a header can announce
    write("long.ega", padded);
    write("huge.ega", full);
    std::filesystem::resize_file("huge.ega", std::uintmax_t{2} << 30);  // sparse: quick to make, never to be read
    auto unmarked = full;
    unmarked[0] = 0;
    write("unmarked.ega", unmarked);
    std::filesystem::create_directory("folder.ega");
    // Opening a pipe for reading waits for a writer, so the loader must look at the type first or
    // this test hangs.
    ASSERT_EQ(::mkfifo("pipe.ega", 0600), 0);
    write("locked.ega", full);
    std::filesystem::permissions("locked.ega", std::filesystem::perms::none);
    // 41 pixels of 16 colours: a width word no 4-colour block has.
    t.screen().grabBlock(0, 0, 40, 9, big);
    // Ega writes the width word 41, while Cga's is twice the pixel width and so even: that is how
    // the wrong mode can be told.
    write("odd.cga", pictureFileBytes(big));

    struct Case {
        const char* name;
        std::size_t capacity;
        const char* problem;
        DisplayMode mode = DisplayMode::Ega;
    };
    const Case cases[] = {
        {"nowhere.ega", 16012, "missing"},
        {"short.ega", 16012, "shorter than its header says"},
        {"APIC.ega", 4237, "larger than its picture store"},
        {"damaged.ega", 16012, "damaged"},
        {"long.ega", 16012, "longer than a picture file can be"},
        {"huge.ega", 16012, "longer than a picture file can be"},
        {"unmarked.ega", 16012, "not a picture file"},
        {"folder.ega", 16012, "cannot be read: Is a directory"},
        {"pipe.ega", 16012, "cannot be read: not a regular file"},
        {"locked.ega", 16012, "cannot be read: Permission denied"},
        {"odd.cga", 8012, "a picture of 16 colours, not of 4", DisplayMode::Cga},
    };
    for (const auto& c : cases) {
        if (std::string(c.name) == "locked.ega" && ::geteuid() == 0) continue;  // root reads it anyway
        // A new block for each case, so that the check for emptiness below speaks of this load
        // alone.
        Block target(c.mode, c.capacity);
        try {
            loadPicture(c.name, target);
            // Not fatal, so the remaining files are still tried.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const FatalError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
        EXPECT_TRUE(target.empty()) << c.name;
    }
}

// A language's pictures lie in the folder of its code; a picture it has
// none of is the German one.
TEST_F(PictureFile, ALanguageTakesItsOwnPictureWhereItHasOne) {
    TestConsole t(DisplayMode::Cga);
    Block german(DisplayMode::Cga, 4237), english(DisplayMode::Cga, 4237);
    // Grabbed before the box is filled, so the two pictures differ and the loaded bytes tell which
    // file was read.
    t.screen().grabBlock(0, 0, 40, 30, german);
    t.screen().fillBox(0, 0, 40, 30, 3);
    t.screen().grabBlock(0, 0, 40, 30, english);
    write("aed.cga", pictureFileBytes(german));
    write("dpic.cga", pictureFileBytes(german));
    std::filesystem::create_directory("en");
    write("en/aed.cga", pictureFileBytes(english));
    // A single byte is no picture. The German dpic.cga is good, so a loader that fell back on any
    // failure, not just on a missing file, would load it and fail the test.
    write("en/dpic.cga", {0});
    const struct {
        const char* language;
        const char* name;
        const Block* shows;
    } cases[] = {
        {"de", "aed.cga", &german},
        {"en", "aed.cga", &english},
        {"en", "nowhere.cga", nullptr},  // missing in both, named as the German one
        {"en", "dpic.cga", nullptr},  // the English one is broken, and named
    };
    for (const auto& c : cases) {
        testing::LanguageScope in(c.language);
        Block loaded(DisplayMode::Cga, 4237);
        try {
            loadPicture(c.name, loaded);
            // Fatal, because the next line dereferences the pointer.
            ASSERT_NE(c.shows, nullptr) << c.language << " " << c.name;
            EXPECT_EQ(loaded.bytes(), c.shows->bytes()) << c.language << " " << c.name;
        } catch (const FatalError& e) {
            EXPECT_EQ(c.shows, nullptr) << e.what();
            const std::string file =
                std::string(c.name) == "dpic.cga" ? "picture file en/dpic.cga: " : "picture file nowhere.cga: ";
            // Position 0 means that the message begins with the file's name. A picture missing in
            // both folders is named without en/, a broken one with it.
            EXPECT_EQ(std::string(e.what()).find(file), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace sevantik
