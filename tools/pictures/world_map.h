// SPDX-License-Identifier: GPL-3.0-or-later
// Where things lie on the world map: its projection and the ports on it.
// Header-only, so that the tests can find land, sea and ports in the
// picture without linking the artwork.
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "tools/pictures/canvas.h"

namespace sevantik::art::world_map {

// Plate carrée: degrees map straight to pixels, the same in both directions
// (on the old screens' tall pixels that reads like a gentle Mercator). The
// window is chosen so that every port and the ocean room for its name fit
// between the account line (y 0..7) and the route table (y 144 on): 115 W to
// 160 E, 70 N to about 47 S. The coastline data reach a little beyond that
// (135 W to 165 E, 78 N to 52 S); a wider window needs them reduced anew.
constexpr double kWest = -115, kEast = 160;
constexpr double kNorth = 70;
constexpr int kTop = 8, kBottom = 143;
constexpr double kPixelsPerDegree = kScreenWidth / (kEast - kWest);

/// The position on the screen; the point lies in pixel (floor x, floor y).
inline Point project(double lat, double lon) {
    return {(lon - kWest) * kPixelsPerDegree, kTop + (kNorth - lat) * kPixelsPerDegree};
}

/// The latitude and longitude at the centre of a pixel.
inline void unproject(int x, int y, double& lat, double& lon) {
    lon = kWest + (x + 0.5) / kPixelsPerDegree;
    lat = kNorth - (y + 0.5 - kTop) / kPixelsPerDegree;
}

inline int pixelOf(double v) { return static_cast<int>(std::floor(v)); }

/// A port's marker is drawn around its pixel, this many pixels to each side.
constexpr int kMarkerReach = 2;

struct MapPort {
    std::string_view name;  ///< as in the game's port table, without its padding
    double lat, lon;
    int labelX, labelY;  ///< top left of the name in the 8 x 8 font
};

// Honduras is charted at Puerto Cortés, Caracas at its port La Guaira, Perth
// at Fremantle; Peking is the city itself.
constexpr std::array<MapPort, 15> kPorts{{
    {"Hamburg", 53.55, 9.99, 86, 23},
    {"New York", 40.70, -74.01, 53, 35},
    {"Houston", 29.75, -95.30, 0, 58},
    {"Honduras", 15.84, -87.94, 0, 82},
    {"Caracas", 10.60, -66.93, 60, 72},
    {"Rio", -22.90, -43.17, 87, 112},
    {"Accra", 5.55, -0.20, 100, 87},
    {"Kapstadt", -33.92, 18.42, 88, 125},
    {"Mombasa", -4.04, 39.67, 184, 90},
    {"Bahrein", 26.22, 50.58, 133, 55},
    {"Bombay", 18.94, 72.84, 168, 72},
    {"Kalkutta", 22.57, 88.36, 206, 52},
    {"Perth", -32.05, 115.75, 224, 123},
    {"Hongkong", 22.30, 114.17, 256, 68},
    {"Peking", 39.90, 116.40, 262, 31},
}};

}  // namespace sevantik::art::world_map
