// SPDX-License-Identifier: GPL-3.0-or-later
// The world map behind the route table: real coastlines, the home port and
// the fourteen trading ports with their names.
#include "tools/pictures/world_map.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "tools/pictures/coastline_data.h"
#include "tools/pictures/pictures.h"

namespace sevantik::art {

namespace {

using namespace world_map;

/// The colour numbers of the map's parts in one mode.
struct Colours {
    int sea, grid, land, coast, desert, ice;
    int marker, markerCore, home, label, homeLabel, outline;
    int roseLight, roseDark;
};

Colours coloursFor(DisplayMode mode) {
    if (mode == DisplayMode::Ega) {
        return {.sea = 1,
                .grid = 0,
                .land = 2,
                .coast = 10,
                .desert = 6,
                .ice = 7,
                .marker = 12,
                .markerCore = 15,
                .home = 14,
                .label = 15,
                .homeLabel = 14,
                .outline = 0,
                .roseLight = 15,
                .roseDark = 7};
    }
    // Read through cgaInks(): black sea dotted with cyan, cyan land edged in
    // white, deserts of cyan and magenta, magenta markers.
    return {.sea = 1,
            .grid = 3,
            .land = 3,
            .coast = 15,
            .desert = 6,
            .ice = 7,
            .marker = 5,
            .markerCore = 15,
            .home = 15,
            .label = 15,
            .homeLabel = 15,
            .outline = 0,
            .roseLight = 15,
            .roseDark = 5};
}

/// The 4-colour reading of the map's colours: the sea a screen of cyan dots on
/// black, so that the map stands out from the black around it.
InkTable cgaInks() {
    using Mix = Ink::Mix;
    InkTable inks = defaultInks();
    inks[1] = {0, 1, Mix::Quarter};
    inks[6] = {1, 2, Mix::Checker};
    return inks;
}

/// How much desert a place is, from 0 (green) to 1: the great dry belts as
/// soft ellipses, so that the drawn land fades from one into the other.
double dryness(double lat, double lon) {
    struct Belt {
        double lat, lon, latRadius, lonRadius;
    };
    static constexpr Belt belts[] = {
        {23, 8, 8.5, 26},     // Sahara
        {23, 47, 8, 10},      // Arabia
        {29, 62, 5, 12},      // Iran and the Thar
        {42, 60, 4.5, 9},     // the deserts east of the Caspian
        {41, 97, 4.5, 18},    // Taklamakan and Gobi
        {33, 87, 3.5, 10},    // Tibet
        {-25, 130, 7.5, 13},  // the Australian interior
        {-24, 19, 5, 5.5},    // Kalahari and Namib
        {31, -110, 6, 6},     // the North American south-west
        {8, 46, 4, 5},        // the Horn of Africa
        {-24, -69, 5, 2},     // Atacama
        {-45, -68, 5, 3},     // Patagonia
    };
    double most = 0;
    for (const Belt& b : belts) {
        const double d = std::hypot((lat - b.lat) / b.latRadius, (lon - b.lon) / b.lonRadius);
        most = std::max(most, std::clamp((1.25 - d) / 0.5, 0.0, 1.0));
    }
    return most;
}

/// Ordered dither threshold of a pixel, in (0, 1).
double threshold(int x, int y) {
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (bayer[y & 3][x & 3] + 0.5) / 16;
}

std::vector<Point> projected(const CoastRing& ring) {
    std::vector<Point> points;
    points.reserve(ring.count);
    for (std::size_t i = ring.first; i < ring.first + ring.count; ++i) {
        points.push_back(project(kCoastPoints[i][1] / 100.0, kCoastPoints[i][0] / 100.0));
    }
    return points;
}

/// Greenland is drawn as ice: it is the one land ring whose bounds hold its
/// middle (72 N, 42 W).
bool isGreenland(const CoastRing& ring) {
    double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
    for (std::size_t i = ring.first; i < ring.first + ring.count; ++i) {
        west = std::min(west, kCoastPoints[i][0] / 100.0);
        east = std::max(east, kCoastPoints[i][0] / 100.0);
        south = std::min(south, kCoastPoints[i][1] / 100.0);
        north = std::max(north, kCoastPoints[i][1] / 100.0);
    }
    return ring.kind == CoastRing::Land && west < -42 && east > -42 && south < 72 && north > 72;
}

enum Ground { Sea, Land, Ice };

/// What lies under each pixel; lakes, coming after the land, are cut out of it as sea.
Canvas groundMap() {
    Canvas ground;
    for (std::size_t r = 0; r < kCoastRingCount; ++r) {
        const CoastRing& ring = kCoastRings[r];
        ground.fillPolygon(projected(ring), ring.kind == CoastRing::Lake ? Sea : isGreenland(ring) ? Ice : Land);
    }
    return ground;
}

void drawSeaAndLand(Canvas& c, const Colours& k) {
    const Canvas ground = groundMap();
    const auto sea = [&](int x, int y) { return y >= kTop && y <= kBottom && ground.pixel(x, y) == Sea; };
    for (int y = kTop; y <= kBottom; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            double lat = 0, lon = 0;
            unproject(x, y, lat, lon);
            const int kind = ground.pixel(x, y);
            if (kind == Sea) {
                // Every 30 degrees a dotted line of the graticule, on the open sea only.
                const bool onParallel = pixelOf(project(std::round(lat / 30) * 30, lon).y) == y;
                const bool onMeridian = pixelOf(project(lat, std::round(lon / 30) * 30).x) == x;
                c.setPixel(x, y, (onParallel && x % 3 == 0) || (onMeridian && y % 3 == 0) ? k.grid : k.sea);
                continue;
            }
            const bool shore = sea(x - 1, y) || sea(x + 1, y) || sea(x, y - 1) || sea(x, y + 1);
            if (kind == Ice) {
                c.setPixel(x, y, shore ? k.coast : k.ice);
            } else if (shore) {
                c.setPixel(x, y, k.coast);
            } else {
                c.setPixel(x, y, dryness(lat, lon) > threshold(x, y) ? k.desert : k.land);
            }
        }
    }
}

/// A compass rose on the empty south-east Pacific, centred on a crossing of
/// the graticule and set off from the sea by a dark rim.
void drawCompassRose(Canvas& c, const Colours& k) {
    const Point crossing = project(-30, -90);
    const Point centre{std::floor(crossing.x) + 0.5, std::floor(crossing.y) + 0.5};
    const auto at = [&](double degrees, double radius) {
        const double a = degrees * M_PI / 180;
        return Point{centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
    };
    // Drawn apart first, so that the rim can follow its outline; colour 0 is
    // free there because neither side of a point is black.
    Canvas rose;
    constexpr double kLong = 12.5;
    for (const auto& [first, length, base] : {std::tuple{45, 7.5, 3.0}, std::tuple{0, kLong, 4.0}}) {
        for (int d = first; d < 360; d += 90) {  // the short points under the long ones, each lit on one side
            rose.fillPolygon({centre, at(d, length), at(d - 45, base)}, k.roseLight);
            rose.fillPolygon({centre, at(d, length), at(d + 45, base)}, k.roseDark);
        }
    }
    const int reach = static_cast<int>(kLong) + 2;
    const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    for (int y = cy - reach; y <= cy + reach; ++y) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (rose.pixel(x, y) != 0) {
                c.setPixel(x, y, rose.pixel(x, y));
                continue;
            }
            for (int n = 0; n < 9; ++n) {
                if (rose.pixel(x + n % 3 - 1, y + n / 3 - 1) != 0) {
                    c.setPixel(x, y, k.outline);
                    break;
                }
            }
        }
    }
    const Point north = at(0, kLong);
    c.outlinedText(static_cast<int>(north.x) - 3, static_cast<int>(north.y) - 10, "N", k.label, k.outline);
}

Point markerOf(const MapPort& port) {
    const Point at = project(port.lat, port.lon);
    return {std::floor(at.x), std::floor(at.y)};
}

/// A thin line from a marker to a name that does not sit right beside it,
/// ending at the nearest point of the name's box.
void drawLeader(Canvas& c, const MapPort& port, std::string_view name, const Colours& k) {
    const Point m = markerOf(port);
    const double right = port.labelX + Canvas::textWidth(name) - 1, bottom = port.labelY + 7;
    const Point end{std::clamp(m.x, double(port.labelX), right), std::clamp(m.y, double(port.labelY), bottom)};
    const double gap = std::max(std::abs(end.x - m.x), std::abs(end.y - m.y)) - kMarkerReach - 1;
    if (gap > 2) c.line(m, end, k.label);
}

void drawPorts(Canvas& c, const Colours& k, const Labels& labels) {
    // The names were placed for the German map: another may be no wider.
    const auto name = [&labels](const MapPort& port) {
        const std::string_view shown = shownPortName(labels, port.name);
        requireRoom(shown, Canvas::textWidth(shown), Canvas::textWidth(port.name));
        return shown;
    };
    for (const MapPort& port : kPorts) drawLeader(c, port, name(port), k);
    for (const MapPort& port : kPorts) {
        const Point m = markerOf(port);
        const int x = static_cast<int>(m.x), y = static_cast<int>(m.y);
        const bool home = port.name == "Hamburg";
        c.fillBox(x - kMarkerReach, y - kMarkerReach, x + kMarkerReach, y + kMarkerReach, k.outline);
        c.fillBox(x - 1, y - 1, x + 1, y + 1, home ? k.home : k.marker);
        c.setPixel(x, y, k.markerCore);
    }
    for (const MapPort& port : kPorts) {
        c.outlinedText(port.labelX, port.labelY, name(port), port.name == "Hamburg" ? k.homeLabel : k.label, k.outline);
    }
}

}  // namespace

Artwork drawWorldMap(DisplayMode mode, const Labels& labels) {
    Artwork art;
    const Colours k = coloursFor(mode);
    drawSeaAndLand(art.canvas, k);
    drawCompassRose(art.canvas, k);
    drawPorts(art.canvas, k, labels);
    if (mode == DisplayMode::Cga) art.inks = cgaInks();
    return art;
}

}  // namespace sevantik::art
