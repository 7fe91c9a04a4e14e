// SPDX-License-Identifier: GPL-3.0-or-later
// The generated title, ship sheet and award as the game uses them: loaded
// from their files, put on the screen, with the ship images cut out; the
// German set and the English one in en/ alike, and the two sets side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

#include <zlib.h>

#include "platform/headless_machine.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace sevantik {
namespace {

struct Box {
    int x1, y1, x2, y2;
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
};

/// What a rectangle of the screen holds.
struct Contents {
    int pixels = 0;
    int nonBlack = 0;
    std::set<int> colours;
    double drawnShare() const { return pixels ? double(nonBlack) / pixels : 0; }
};

Contents contents(const Screen& screen, const Box& b) {
    Contents c;
    for (int y = b.y1; y <= b.y2; ++y) {
        for (int x = b.x1; x <= b.x2; ++x) {
            const int colour = screen.pixel(x, y);
            ++c.pixels;
            c.nonBlack += colour != 0;
            c.colours.insert(colour);
        }
    }
    return c;
}

struct ModeCase {
    DisplayMode mode;
    const char* set;
    const char* sheet;
    const char* title;
    const char* award;
    std::size_t fullScreenWords;
};

void PrintTo(const ModeCase& m, std::ostream* out) { *out << m.sheet; }

const ModeCase kModes[] = {
    {DisplayMode::Ega, "German", "BPIC.ega", "aed.ega", "dpic.ega", 16012},
    {DisplayMode::Cga, "German", "BPIC.CGA", "aed.cga", "dpic.cga", 8012},
    {DisplayMode::Ega, "English", "en/BPIC.ega", "en/aed.ega", "en/dpic.ega", 16012},
    {DisplayMode::Cga, "English", "en/BPIC.CGA", "en/aed.cga", "en/dpic.cga", 8012},
};

constexpr std::size_t kTitleWords = 4237;

struct ShipImage {
    int type;
    Box rect;
    std::size_t cgaWords, egaWords;
};

const ShipImage kShipImages[] = {
    {1, {185, 158, 318, 195}, 653, 1299}, {2, {191, 33, 315, 75}, 695, 1383}, {3, {1, 97, 151, 134}, 729, 1451},
    {4, {169, 93, 317, 134}, 805, 1603},  {5, {3, 42, 181, 75}, 772, 1571},   {6, {2, 153, 177, 196}, 975, 1943},
};

class Pictures : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override { screen_.setMode(GetParam().mode); }

    /// Loads a picture and puts it at (x, y); returns its block for its size.
    Block show(const char* file, std::size_t capacityWords, int x = 0, int y = 0) {
        Block block(GetParam().mode, capacityWords);
        loadPicture(file, block);
        screen_.putBlock(x, y, block, PutMode::Overwrite);
        return block;
    }

    HeadlessMachine machine_;
    Screen screen_{machine_};
};

TEST_P(Pictures, FilesFitTheirBlocksAndPlaces) {
    for (const char* file : {GetParam().sheet, GetParam().award}) {
        SCOPED_TRACE(file);
        Block block(GetParam().mode, GetParam().fullScreenWords);
        ASSERT_NO_THROW(loadPicture(file, block));
        EXPECT_EQ(block.pixelWidth(), kScreenWidth);
        EXPECT_EQ(block.height(), kScreenHeight);
    }
    // Put at (48, 60), the title must end on the screen.
    Block title(GetParam().mode, kTitleWords);
    ASSERT_NO_THROW(loadPicture(GetParam().title, title));
    EXPECT_LE(title.pixelWidth(), 272);
    EXPECT_LE(title.height(), 140);
}

TEST_P(Pictures, TheOtherModesFilesAreRefused) {
    // Copied over a file of this mode, one of the other would show as garbage.
    const ModeCase& other = *std::find_if(std::begin(kModes), std::end(kModes), [](const ModeCase& m) {
        return m.mode != GetParam().mode && std::string(m.set) == GetParam().set;
    });
    const std::pair<const char*, std::size_t> files[] = {
        {other.sheet, GetParam().fullScreenWords}, {other.title, kTitleWords}, {other.award, GetParam().fullScreenWords}};
    for (const auto& [file, words] : files) {
        Block block(GetParam().mode, words);
        try {
            loadPicture(file, block);
            ADD_FAILURE() << file << " loaded";
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find("(the other mode's file)"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(block.empty());
    }
}

TEST_P(Pictures, SheetHoldsSixDifferentShipsThatFitTheirImages) {
    show(GetParam().sheet, GetParam().fullScreenWords);
    for (const ShipImage& ship : kShipImages) {
        SCOPED_TRACE("type " + std::to_string(ship.type));
        const Contents c = contents(screen_, ship.rect);
        EXPECT_GE(c.colours.size(), 3u);
        EXPECT_GT(c.drawnShare(), 0.2);
        Block image(GetParam().mode, GetParam().mode == DisplayMode::Ega ? ship.egaWords : ship.cgaWords);
        EXPECT_NO_THROW(screen_.grabBlock(ship.rect.x1, ship.rect.y1, ship.rect.x2, ship.rect.y2, image));
    }
    // Compared over the size all six share, from the bottom-left corner where
    // stern and waterline are: a ship drawn twice would match itself.
    const int width = 125, height = 34;
    for (const ShipImage& a : kShipImages) {
        for (const ShipImage& b : kShipImages) {
            if (a.type >= b.type) continue;
            int differing = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    differing +=
                        screen_.pixel(a.rect.x1 + x, a.rect.y2 - y) != screen_.pixel(b.rect.x1 + x, b.rect.y2 - y);
                }
            }
            EXPECT_GT(differing, width * height / 10) << "types " << a.type << " and " << b.type;
        }
    }
}

TEST_P(Pictures, SheetShowsAButtonInEveryBandTheGameHitTests) {
    show(GetParam().sheet, GetParam().fullScreenWords);
    // The bands are strict bounds: x < 82 or x > 235, 18 < y < 30 and so on.
    const Box bands[] = {
        {0, 19, 81, 29},   {236, 19, 319, 29},    // types 5 and 2
        {0, 80, 81, 90},   {236, 80, 319, 90},    // types 3 and 4
        {0, 139, 81, 150}, {236, 139, 319, 150},  // types 6 and 1
        {0, 0, 319, 16},                          // back to the main screen
    };
    for (const Box& band : bands) {
        SCOPED_TRACE("band at y " + std::to_string(band.y1));
        const Contents c = contents(screen_, band);
        EXPECT_GT(c.drawnShare(), 0.6) << "a button fills its band";
        EXPECT_GE(c.colours.size(), 2u) << "and carries a name";
    }
    // No button reaches into a ship image, which would be cut out with it.
    for (const ShipImage& ship : kShipImages) {
        for (const Box& band : bands) {
            const bool apart =
                band.x2 < ship.rect.x1 || ship.rect.x2 < band.x1 || band.y2 < ship.rect.y1 || ship.rect.y2 < band.y1;
            EXPECT_TRUE(apart) << "type " << ship.type << ", band at y " << band.y1;
        }
    }
}

TEST_P(Pictures, TitleShowsTheSameUnderTheTitlePalette) {
    const Block title = show(GetParam().title, kTitleWords, 48, 60);
    const Contents c = contents(screen_, {48, 60, 48 + title.pixelWidth() - 1, 60 + title.height() - 1});
    EXPECT_GE(c.colours.size(), 3u);
    EXPECT_GT(c.drawnShare(), 0.3);
    if (GetParam().mode == DisplayMode::Ega) {
        // While the title shows, colours 2, 4 and 6 are displayed as 10, 12 and 14.
        for (int remapped : {2, 4, 6}) EXPECT_EQ(c.colours.count(remapped), 0u) << "colour " << remapped;
    }
}

TEST_P(Pictures, AwardLeavesTheDateLinesOnBlack) {
    show(GetParam().award, GetParam().fullScreenWords);
    // Text rows 22 and 23 from column 8 to the right edge.
    const Contents lines = contents(screen_, {56, 168, 319, 183});
    EXPECT_EQ(lines.nonBlack, 0);
    EXPECT_GT(contents(screen_, {0, 0, 319, 167}).drawnShare(), 0.15) << "the certificate itself";
}

INSTANTIATE_TEST_SUITE_P(BothModesBothSets, Pictures, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& p) {
                             return std::string(p.param.set) + (p.param.mode == DisplayMode::Ega ? "Ega" : "Cga");
                         });

/// A picture file's bytes, from where the game finds it.
std::string fileBytes(const std::string& name) {
    std::ifstream in(findPicture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PictureFile {
    const char* name;
    DisplayMode mode;
    std::size_t words;
    bool carriesWords;        ///< the title's name is the same in every language
    std::uint32_t germanCrc;  ///< the German file's CRC-32
};

const PictureFile kFiles[] = {
    {"aed.ega", DisplayMode::Ega, kTitleWords, false, 0xdfe728dd},
    {"aed.cga", DisplayMode::Cga, kTitleWords, false, 0x06076621},
    {"APIC.ega", DisplayMode::Ega, 16012, true, 0x4f715758},
    {"APIC.cga", DisplayMode::Cga, 8012, true, 0x3d4a652b},
    {"w_karte.ega", DisplayMode::Ega, 16012, true, 0xfbb0f615},
    {"w_karte.CGA", DisplayMode::Cga, 8012, true, 0x88d44625},
    {"BPIC.ega", DisplayMode::Ega, 16012, true, 0x5fd4568a},
    {"BPIC.CGA", DisplayMode::Cga, 8012, true, 0x15f0ec96},
    {"dpic.ega", DisplayMode::Ega, 16012, true, 0xf40ac784},
    {"dpic.cga", DisplayMode::Cga, 8012, true, 0xa574ac44},
};

TEST(PictureSets, EnglishFilesHaveTheGermanShapeAndDifferWhereTheyCarryWords) {
    for (const PictureFile& f : kFiles) {
        SCOPED_TRACE(f.name);
        const std::string english = std::string("en/") + f.name;
        Block germanBlock(f.mode, f.words), englishBlock(f.mode, f.words);
        ASSERT_NO_THROW(loadPicture(f.name, germanBlock));
        ASSERT_NO_THROW(loadPicture(english, englishBlock));
        EXPECT_EQ(englishBlock.pixelWidth(), germanBlock.pixelWidth());
        EXPECT_EQ(englishBlock.height(), germanBlock.height());
        EXPECT_EQ(fileBytes(english) != fileBytes(f.name), f.carriesWords);
    }
}

TEST(PictureSets, GermanFilesAreAsTheyWere) {
    // Whatever another language needs of the drawing, the German pictures
    // stay the game's own, bit for bit. Other processors may round the
    // drawing's arithmetic otherwise, so the sums hold for x86-64.
#if !defined(__x86_64__)
    GTEST_SKIP() << "the sums are those of x86-64 builds";
#endif
    for (const PictureFile& f : kFiles) {
        const std::string bytes = fileBytes(f.name);
        ASSERT_FALSE(bytes.empty()) << f.name;
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())), f.germanCrc)
            << f.name;
    }
}

}  // namespace
}  // namespace sevantik
