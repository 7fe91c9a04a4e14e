// SPDX-License-Identifier: GPL-3.0-or-later
// The generated world map as the route screen shows it: put with exclusive or
// on a cleared screen, then checked for real geography and readable ports.
#include "tools/pictures/world_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "language_scope.h"
#include "platform/headless_machine.h"
#include "rules/rule_tables.h"
#include "screen/font.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "texts/catalog.h"

namespace sevantik {
namespace {

using art::world_map::kPorts;
using art::world_map::project;

struct ModeCase {
    DisplayMode mode;
    const char* file;
    std::size_t words;
    int white;
    int marker;  ///< the ring around a trading port's white centre
    int home;    ///< the ring around Hamburg's
};

const ModeCase kModes[] = {
    {DisplayMode::Ega, "w_karte.ega", 16012, 15, 12, 14},
    {DisplayMode::Cga, "w_karte.CGA", 8012, 3, 2, 3},
};

void PrintTo(const ModeCase& m, std::ostream* out) { *out << m.file; }

struct Pixel {
    int x, y;
};

Pixel pixelAt(double lat, double lon) {
    const art::Point p = project(lat, lon);
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

class WorldMap : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        screen_.setMode(GetParam().mode);
        screen_.clear();
        Block picture(GetParam().mode, GetParam().words);
        loadPicture(GetParam().file, picture);
        ASSERT_EQ(picture.pixelWidth(), kScreenWidth);
        ASSERT_EQ(picture.height(), kScreenHeight);
        screen_.putBlock(0, 0, picture, PutMode::Xor);
    }

    int at(int x, int y) const { return screen_.pixel(x, y); }

    /// Sea is dark: blue or black in 16 colours; in 4 colours mostly black
    /// (a dotted screen), where no land colour has any black at all.
    bool isSea(Pixel p) const {
        int black = 0, blue = 0;
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                const int c = at(p.x + dx, p.y + dy);
                black += c == 0;
                blue += c == 1;
            }
        }
        return GetParam().mode == DisplayMode::Ega ? black + blue == 4 : black >= 2;
    }
    bool isLand(Pixel p) const {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                const int c = at(p.x + dx, p.y + dy);
                if (c == 0 || (GetParam().mode == DisplayMode::Ega && c == 1)) return false;
            }
        }
        return true;
    }

    HeadlessMachine machine_;
    Screen screen_{machine_};
};

TEST_P(WorldMap, LeavesTheRowsOfTheTextsBlack) {
    // The account line (text row 1) and the route table (rows 19 to 25) are
    // written over the map; anything drawn there would show through the XOR.
    for (int y = 0; y < kScreenHeight; ++y) {
        if (y >= 8 && y <= 143) continue;
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(at(x, y), 0) << "at " << x << ", " << y;
    }
    // The map itself reaches the rows next to the texts: every 2 x 2 square
    // there holds some colour (the 4-colour sea is a screen of single dots).
    for (int edge : {8, 142}) {
        int drawn = 0;
        for (int x = 0; x < kScreenWidth; x += 2) {
            drawn += at(x, edge) || at(x + 1, edge) || at(x, edge + 1) || at(x + 1, edge + 1);
        }
        EXPECT_EQ(drawn, kScreenWidth / 2) << "rows " << edge << " and " << edge + 1;
    }
}

TEST_P(WorldMap, LandAndSeaLieWhereTheyAreOnEarth) {
    struct Place {
        const char* name;
        double lat, lon;
        bool land;
    };
    const Place places[] = {
        {"the middle of the Atlantic", 30, -40, false},
        {"the eastern Pacific", -5, -100, false},
        {"the Caribbean", 15, -75, false},
        {"the Mediterranean", 34.5, 18, false},
        {"the Caspian Sea", 42, 50.5, false},
        {"the Bay of Bengal", 15, 88, false},
        {"the Indian Ocean", -20, 80, false},
        {"the South China Sea", 10, 112, false},
        {"the Great Plains", 40, -100, true},
        {"the Amazon", -5, -60, true},
        {"central Africa", 5, 20, true},
        {"the Sahara", 18, 5, true},
        {"central Asia", 45, 80, true},
        {"India", 20, 78, true},
        {"Siberia", 62, 100, true},
        {"Australia", -25, 135, true},
        {"Madagascar", -19, 46.5, true},
    };
    for (const Place& place : places) {
        const Pixel p = pixelAt(place.lat, place.lon);
        if (place.land) {
            EXPECT_TRUE(isLand(p)) << place.name << " at " << p.x << ", " << p.y << " should be land";
        } else {
            EXPECT_TRUE(isSea(p)) << place.name << " at " << p.x << ", " << p.y << " should be sea";
        }
    }
}

TEST_P(WorldMap, MarksEveryPortWhereItLies) {
    // Where the ports are on earth, kept apart from the map's own table.
    struct Port {
        const char* name;
        double lat, lon;
    };
    const Port ports[] = {
        {"Hamburg", 53.55, 10.0},  {"New York", 40.7, -74.0}, {"Houston", 29.76, -95.37}, {"Honduras", 15.8, -87.9},
        {"Caracas", 10.55, -66.9}, {"Rio", -22.9, -43.2},     {"Accra", 5.56, -0.2},      {"Kapstadt", -33.92, 18.42},
        {"Mombasa", -4.05, 39.67}, {"Bahrein", 26.22, 50.59}, {"Bombay", 18.96, 72.82},   {"Kalkutta", 22.57, 88.36},
        {"Perth", -32.0, 115.8},   {"Hongkong", 22.3, 114.2}, {"Peking", 39.9, 116.4},
    };
    const ModeCase& m = GetParam();
    for (const Port& port : ports) {
        const Pixel p = pixelAt(port.lat, port.lon);
        const int ring = std::string(port.name) == "Hamburg" ? m.home : m.marker;
        // The marker's white centre within a pixel of the true position, a ring around it.
        bool found = false;
        for (int cy = p.y - 1; cy <= p.y + 1 && !found; ++cy) {
            for (int cx = p.x - 1; cx <= p.x + 1 && !found; ++cx) {
                if (at(cx, cy) != m.white) continue;
                found = true;
                for (int n = 0; n < 9; ++n) {
                    if (n != 4) found = found && at(cx + n % 3 - 1, cy + n / 3 - 1) == ring;
                }
            }
        }
        EXPECT_TRUE(found) << port.name << " has no marker at " << p.x << ", " << p.y;
    }
}

TEST_P(WorldMap, ShowsEveryPortNameInFull) {
    // Every lit pixel of every name is in the label colour: nothing drawn later
    // (another name, a marker, a leader line) has cut into it. Each language's
    // map writes a port as the game's screens do, its catalog's name.
    const ModeCase& m = GetParam();
    for (const char* code : {"de", "en"}) {
        testing::LanguageScope scope(code);
        Screen screen(machine_);
        screen.setMode(m.mode);
        screen.clear();
        Block picture(m.mode, m.words);
        loadPicture(m.file, picture);
        screen.putBlock(0, 0, picture, PutMode::Xor);
        for (std::size_t p = 0; p < kPorts.size(); ++p) {
            std::string name = translate(portTable()[p + 1].name);
            name.erase(name.find_last_not_of(' ') + 1);
            const int colour = p == 0 && m.mode == DisplayMode::Ega ? 14 : m.white;
            int wrong = 0;
            for (std::size_t i = 0; i < name.size(); ++i) {
                const Glyph& g = kFont[static_cast<unsigned char>(name[i])];
                for (int row = 0; row < 8; ++row) {
                    for (int bit = 0; bit < 8; ++bit) {
                        if (g[static_cast<std::size_t>(row)] & (0x80 >> bit)) {
                            const int x = kPorts[p].labelX + 8 * static_cast<int>(i) + bit;
                            wrong += screen.pixel(x, kPorts[p].labelY + row) != colour;
                        }
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << code << ": " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, WorldMap, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& mode) {
                             return std::string(mode.param.mode == DisplayMode::Ega ? "Ega" : "Cga");
                         });

TEST(WorldMapLayout, NamesAreThoseOfThePortTableAndStandClear) {
    // Port numbers 1 to 15 of the game's table, without their padding.
    const char* names[] = {"Hamburg", "New York", "Houston", "Honduras", "Caracas", "Rio",      "Accra", "Kapstadt",
                           "Mombasa", "Bahrein",  "Bombay",  "Kalkutta", "Perth",   "Hongkong", "Peking"};
    ASSERT_EQ(std::size(names), kPorts.size());
    struct Box {
        int x1, y1, x2, y2;
        bool meets(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
    };
    // A name with its one-pixel outline, a marker with its dark rim.
    std::vector<Box> labels, markers;
    for (std::size_t i = 0; i < kPorts.size(); ++i) {
        const auto& port = kPorts[i];
        EXPECT_EQ(port.name, names[i]);
        const int width = 8 * static_cast<int>(port.name.size());
        labels.push_back({port.labelX - 1, port.labelY - 1, port.labelX + width, port.labelY + 8});
        const Pixel p = pixelAt(port.lat, port.lon);
        const int r = art::world_map::kMarkerReach;
        markers.push_back({p.x - r, p.y - r, p.x + r, p.y + r});
    }
    for (std::size_t i = 0; i < kPorts.size(); ++i) {
        const Box& l = labels[i];
        // The outline may run off the screen's sides, never into the text rows.
        EXPECT_TRUE(l.x1 >= -1 && l.x2 <= kScreenWidth && l.y1 >= 8 && l.y2 <= 143) << names[i] << " leaves the map";
        for (std::size_t j = 0; j < kPorts.size(); ++j) {
            EXPECT_FALSE(l.meets(markers[j])) << names[i] << " covers the marker of " << names[j];
            if (j > i) {
                EXPECT_FALSE(l.meets(labels[j])) << names[i] << " runs into " << names[j];
            }
        }
    }
}

}  // namespace
}  // namespace sevantik
