// SPDX-License-Identifier: GPL-3.0-or-later
// The generated main picture as the game uses it: loaded from its file, put
// on the screen, with the icons and the keyboard pointer cut out of it; the
// German set and the English one in en/ alike.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/headless_machine.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace sevantik {
namespace {

// Loads each main picture file in its colour mode, puts it on a headless screen and checks the
// areas that are cut out of it. SetUp() does the loading before each test, so the tests grab
// blocks and read pixels from the screen, not from the file. Four cases pair two colour modes with
// two sets of files; the block sizes and the white depend on the mode alone.
struct ModeCase {
    DisplayMode mode;
    const char* set;
    const char* file;
    std::size_t pictureWords;
    std::size_t iconWords;
    std::size_t pointerWords;
    int white;
};

// googletest finds this function by its name and signature and prints the file name for a case,
// not the raw bytes of the struct.
void PrintTo(const ModeCase& m, std::ostream* out) { *out << m.file; }

const ModeCase kModes[] = {
    {DisplayMode::Ega, "German", "APIC.ega", 16012, 889, 47, 15},
    {DisplayMode::Cga, "German", "APIC.cga", 8012, 448, 24, 3},
    {DisplayMode::Ega, "English", "en/APIC.ega", 16012, 889, 47, 15},
    {DisplayMode::Cga, "English", "en/APIC.cga", 8012, 448, 24, 3},
};

struct Box {
    int x1, y1, x2, y2;
};

// Both corners belong to the box: 19 to 73 is 55 pixels, 92 to 145 only 54, and 24 to 86 is 63
// rows.
constexpr std::array<Box, 8> kIcons{{
    {19, 24, 73, 86},
    {92, 24, 145, 86},
    {166, 24, 220, 86},
    {241, 24, 295, 86},
    {19, 111, 73, 173},
    {92, 111, 145, 173},
    {166, 111, 220, 173},
    {241, 111, 295, 173},
}};

// 8 x 9 pixels inside the box of icon 4, so a change to that icon's top left corner can change the
// pointer too.
constexpr Box kPointer{241, 26, 248, 34};

class MainPicture : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        screen_.setMode(GetParam().mode);
        Block picture(GetParam().mode, GetParam().pictureWords);
        loadPicture(GetParam().file, picture);
        // A fatal failure in SetUp() keeps the test body from running on a picture of the wrong
        // size.
        ASSERT_EQ(picture.pixelWidth(), kScreenWidth);
        ASSERT_EQ(picture.height(), kScreenHeight);
        screen_.putBlock(0, 0, picture, PutMode::Overwrite);
    }

    // Declared before the screen, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    HeadlessMachine machine_;
    Screen screen_{machine_};
};

TEST_P(MainPicture, IconsAreDrawingsDistinctFromEachOther) {
    const ModeCase& m = GetParam();
    std::vector<std::vector<int>> icons;
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        const Box& b = kIcons[i];
        Block block(m.mode, m.iconWords);
        EXPECT_NO_THROW(screen_.grabBlock(b.x1, b.y1, b.x2, b.y2, block)) << "icon " << i + 1;
        std::set<int> colours;
        std::vector<int> pixels;
        // The 54 x 63 pixels every icon has, to compare them with each other.
        for (int y = b.y1; y < b.y1 + 63; ++y) {
            for (int x = b.x1; x < b.x1 + 54; ++x) {
                pixels.push_back(screen_.pixel(x, y));
                colours.insert(pixels.back());
            }
        }
        EXPECT_GE(colours.size(), m.mode == DisplayMode::Ega ? 5u : 3u) << "icon " << i + 1 << " is hardly drawn";
        icons.push_back(std::move(pixels));
    }
    // Shared frames are fine; the pictures inside must tell the icons apart.
    for (std::size_t a = 0; a < icons.size(); ++a) {
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            std::size_t differing = 0;
            for (std::size_t k = 0; k < icons[a].size(); ++k) differing += icons[a][k] != icons[b][k];
            // Each icon gives 54 * 63 = 3402 pixels in the same order, so a pair must differ in
            // more than 680 places.
            EXPECT_GT(differing, icons[a].size() / 5) << "icons " << a + 1 << " and " << b + 1 << " look alike";
        }
    }
}

TEST_P(MainPicture, PointerIsAWhiteArrowOnBlack) {
    const ModeCase& m = GetParam();
    Block pointer(m.mode, m.pointerWords);
    ASSERT_NO_THROW(screen_.grabBlock(kPointer.x1, kPointer.y1, kPointer.x2, kPointer.y2, pointer));
    int white = 0, black = 0;
    for (int y = kPointer.y1; y <= kPointer.y2; ++y) {
        for (int x = kPointer.x1; x <= kPointer.x2; ++x) {
            const int c = screen_.pixel(x, y);
            ASSERT_TRUE(c == 0 || c == m.white)
                << "colour " << c << " at " << x << "," << y << " would tint the screen under the pointer";
            (c == 0 ? black : white) += 1;
        }
    }
    EXPECT_EQ(screen_.pixel(kPointer.x1, kPointer.y1), m.white) << "the tip is the top-left pixel";
    EXPECT_EQ(screen_.pixel(kPointer.x2, kPointer.y1), 0);
    EXPECT_EQ(screen_.pixel(kPointer.x2, kPointer.y2 - 3), 0);
    // The box has 72 pixels, so the two minimums leave 32 free for the arrow's exact shape.
    EXPECT_GE(white, 15);
    EXPECT_GE(black, 25);
}

INSTANTIATE_TEST_SUITE_P(BothModesBothSets, MainPicture, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& p) {
                             // Gives names such as GermanEga. The file name would not do, since a
                             // test name may not hold a slash or a dot.
                             return std::string(p.param.set) + (p.param.mode == DisplayMode::Ega ? "Ega" : "Cga");
                         });

}  // namespace
}  // namespace sevantik
