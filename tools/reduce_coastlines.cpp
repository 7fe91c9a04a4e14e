// SPDX-License-Identifier: GPL-3.0-or-later
// One-off tool: turns the GSHHG coastlines into the small table of rings that
// the world map is drawn from. It is run by hand, never by the build, and its
// output (tools/pictures/coastline_data.cpp) is kept in the repository:
//
//   apt-get install gmt-gshhg-low libnetcdf-dev
//   g++ -std=c++20 -O2 -I. tools/reduce_coastlines.cpp platform/atomic_file.cpp -lnetcdf -o /tmp/reduce_coastlines
//   /tmp/reduce_coastlines /usr/share/gmt-gshhg/binned_GSHHS_l.nc tools/pictures/coastline_data.cpp
//
// The netCDF files cut every shoreline into pieces that lie inside bins of a
// grid, each point stored relative to its bin's south-west corner. Pieces of
// one shoreline meet at exactly the same point on a bin edge, so joining them
// end to start gives back the whole closed shoreline.
#include <netcdf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace {

// What the map needs: a little more than the visible window, so that clipped
// edges stay outside it; points kept where they bend by more than about a
// third of a pixel; nothing smaller than about a pixel.
constexpr double kWest = -135, kEast = 165, kSouth = -52, kNorth = 78;
constexpr double kToleranceDegrees = 0.3;
constexpr double kMinLandArea = 0.7;  // square degrees
constexpr double kMinLakeArea = 2.0;

constexpr int kLand = 1, kLake = 2;

struct Ring {
    int level = 0;
    std::vector<double> lon, lat;
};

class NetCdf {
public:
    explicit NetCdf(const char* path) {
        if (nc_open(path, NC_NOWRITE, &id_) != NC_NOERR) throw std::runtime_error(std::string("cannot open ") + path);
    }
    ~NetCdf() { nc_close(id_); }
    NetCdf(const NetCdf&) = delete;
    NetCdf& operator=(const NetCdf&) = delete;

    std::vector<int> ints(const char* name) const {
        int var = 0;
        std::vector<int> out(length(name, var));
        check(nc_get_var_int(id_, var, out.data()), name);
        return out;
    }
    std::vector<short> shorts(const char* name) const {
        int var = 0;
        std::vector<short> out(length(name, var));
        check(nc_get_var_short(id_, var, out.data()), name);
        return out;
    }
    std::vector<signed char> bytes(const char* name) const {
        int var = 0;
        std::vector<signed char> out(length(name, var));
        check(nc_get_var_schar(id_, var, out.data()), name);
        return out;
    }

private:
    static void check(int status, const char* name) {
        if (status != NC_NOERR) throw std::runtime_error(std::string("cannot read ") + name);
    }
    std::size_t length(const char* name, int& var) const {
        check(nc_inq_varid(id_, name, &var), name);
        int dim = 0;
        check(nc_inq_vardimid(id_, var, &dim), name);
        std::size_t n = 0;
        check(nc_inq_dimlen(id_, dim, &n), name);
        return n;
    }
    int id_ = 0;
};

/// Every closed shoreline of land and lakes, in degrees, longitudes unwrapped
/// so that a ring never jumps by 360.
std::vector<Ring> readRings(const char* path) {
    const NetCdf file(path);
    const int binMinutes = file.ints("Bin_size_in_minutes").at(0);
    const int binsAcross = file.ints("N_bins_in_360_longitude_range").at(0);
    const int binsDown = file.ints("N_bins_in_180_degree_latitude_range").at(0);
    const auto firstSegment = file.ints("Id_of_first_segment_in_a_bin");
    const auto segmentCount = file.shorts("N_segments_in_a_bin");
    const auto packed = file.ints("Embedded_npts_levels_exit_entry_for_a_segment");
    const auto firstPoint = file.ints("Id_of_first_point_in_a_segment");
    const auto shoreline = file.ints("Id_of_GSHHS_ID");
    const auto antarctic = file.bytes("Embedded_ANT_flag");
    const auto relLon = file.shorts("Relative_longitude_from_SW_corner_of_bin");
    const auto relLat = file.shorts("Relative_latitude_from_SW_corner_of_bin");
    const double binDegrees = binMinutes / 60.0;
    constexpr long kSteps = 65535;  // one bin edge in the relative units
    const long around = binsAcross * kSteps;

    // A piece in whole relative units from (0 E, 90 S): exact, so pieces meet exactly.
    struct Piece {
        int level;
        std::vector<long> x, y;
        bool used = false;
    };
    std::map<int, std::vector<Piece>> byShoreline;
    for (int bin = 0; bin < static_cast<int>(firstSegment.size()); ++bin) {
        const long column = bin % binsAcross, rowFromSouth = binsDown - 1 - bin / binsAcross;
        for (int s = firstSegment[bin]; s < firstSegment[bin] + segmentCount[bin]; ++s) {
            const int points = packed[s] >> 9, level = (packed[s] >> 6) & 7;
            if (antarctic[s] || (level != kLand && level != kLake)) continue;
            Piece piece{level, {}, {}};
            for (int i = 0; i < points; ++i) {
                const int p = firstPoint[s] + i;
                piece.x.push_back(column * kSteps + static_cast<std::uint16_t>(relLon[p]));
                piece.y.push_back(rowFromSouth * kSteps + static_cast<std::uint16_t>(relLat[p]));
            }
            byShoreline[shoreline[s]].push_back(std::move(piece));
        }
    }

    std::vector<Ring> rings;
    int broken = 0;
    const auto key = [around](long x, long y) { return std::pair{((x % around) + around) % around, y}; };
    for (auto& [id, pieces] : byShoreline) {
        std::map<std::pair<long, long>, std::size_t> startingAt;
        for (std::size_t i = 0; i < pieces.size(); ++i) startingAt[key(pieces[i].x.front(), pieces[i].y.front())] = i;
        for (std::size_t first = 0; first < pieces.size(); ++first) {
            if (pieces[first].used) continue;
            std::vector<long> x, y;
            std::size_t at = first;
            bool closed = false;
            while (!pieces[at].used) {
                Piece& piece = pieces[at];
                piece.used = true;
                x.insert(x.end(), piece.x.begin(), piece.x.end());
                y.insert(y.end(), piece.y.begin(), piece.y.end());
                const auto start = key(pieces[first].x.front(), pieces[first].y.front());
                const auto end = key(piece.x.back(), piece.y.back());
                if (end == start) {
                    closed = true;
                    break;
                }
                const auto next = startingAt.find(end);
                if (next == startingAt.end()) break;
                at = next->second;
            }
            if (!closed) {
                ++broken;
                continue;
            }
            Ring ring;
            ring.level = pieces[first].level;
            double previous = 0;
            for (std::size_t i = 0; i + 1 < x.size(); ++i) {  // the last point repeats the first
                double lon = static_cast<double>(x[i]) * binDegrees / kSteps;
                if (i > 0) lon += 360 * std::round((previous - lon) / 360);
                previous = lon;
                ring.lon.push_back(lon);
                ring.lat.push_back(static_cast<double>(y[i]) * binDegrees / kSteps - 90);
            }
            // Pieces that join along bin edges leave repeated points.
            Ring clean{ring.level, {}, {}};
            for (std::size_t i = 0; i < ring.lon.size(); ++i) {
                if (!clean.lon.empty() && clean.lon.back() == ring.lon[i] && clean.lat.back() == ring.lat[i]) continue;
                clean.lon.push_back(ring.lon[i]);
                clean.lat.push_back(ring.lat[i]);
            }
            if (clean.lon.size() >= 3) rings.push_back(std::move(clean));
        }
    }
    std::fprintf(stderr, "reduce_coastlines: %zu shorelines joined, %d left open\n", rings.size(), broken);
    return rings;
}

double area(const Ring& r) {
    double twice = 0;
    for (std::size_t i = 0; i < r.lon.size(); ++i) {
        const std::size_t j = (i + 1) % r.lon.size();
        twice += r.lon[i] * r.lat[j] - r.lon[j] * r.lat[i];
    }
    return std::abs(twice) / 2;
}

double distanceToLine(const Ring& r, std::size_t p, std::size_t a, std::size_t b) {
    const double dx = r.lon[b] - r.lon[a], dy = r.lat[b] - r.lat[a];
    const double px = r.lon[p] - r.lon[a], py = r.lat[p] - r.lat[a];
    const double length = std::hypot(dx, dy);
    if (length == 0) return std::hypot(px, py);
    return std::abs(px * dy - py * dx) / length;
}

void markKept(const Ring& r, std::size_t a, std::size_t b, std::vector<bool>& keep) {
    if (b <= a + 1) return;
    std::size_t farthest = a;
    double most = 0;
    for (std::size_t i = a + 1; i < b; ++i) {
        const double d = distanceToLine(r, i, a, b);
        if (d > most) {
            most = d;
            farthest = i;
        }
    }
    if (most <= kToleranceDegrees) return;
    keep[farthest] = true;
    markKept(r, a, farthest, keep);
    markKept(r, farthest, b, keep);
}

/// Douglas-Peucker on a closed ring, split at the point farthest from the first.
Ring simplify(const Ring& r) {
    const std::size_t n = r.lon.size();
    std::size_t far = 0;
    double most = -1;
    for (std::size_t i = 1; i < n; ++i) {
        const double d = std::hypot(r.lon[i] - r.lon[0], r.lat[i] - r.lat[0]);
        if (d > most) {
            most = d;
            far = i;
        }
    }
    // Walk the ring once more past the end so that the second half closes on point 0.
    Ring loop = r;
    loop.lon.push_back(r.lon[0]);
    loop.lat.push_back(r.lat[0]);
    std::vector<bool> keep(n + 1, false);
    keep[0] = keep[far] = keep[n] = true;
    markKept(loop, 0, far, keep);
    markKept(loop, far, n, keep);
    Ring out{r.level, {}, {}};
    for (std::size_t i = 0; i < n; ++i) {
        if (!keep[i]) continue;
        out.lon.push_back(r.lon[i]);
        out.lat.push_back(r.lat[i]);
    }
    return out;
}

/// Sutherland-Hodgman against one edge of the window; `inside` and `cut` see (lon, lat).
template <class Inside, class Cut>
Ring clipEdge(const Ring& r, Inside inside, Cut cut) {
    Ring out{r.level, {}, {}};
    const std::size_t n = r.lon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const bool a = inside(r.lon[i], r.lat[i]), b = inside(r.lon[j], r.lat[j]);
        if (a) {
            out.lon.push_back(r.lon[i]);
            out.lat.push_back(r.lat[i]);
        }
        if (a != b) {
            double lon = 0, lat = 0;
            cut(r.lon[i], r.lat[i], r.lon[j], r.lat[j], lon, lat);
            out.lon.push_back(lon);
            out.lat.push_back(lat);
        }
    }
    return out;
}

Ring clip(Ring r) {
    const auto atLon = [](double edge) {
        return [edge](double x1, double y1, double x2, double y2, double& x, double& y) {
            x = edge;
            y = y1 + (edge - x1) * (y2 - y1) / (x2 - x1);
        };
    };
    const auto atLat = [](double edge) {
        return [edge](double x1, double y1, double x2, double y2, double& x, double& y) {
            y = edge;
            x = x1 + (edge - y1) * (x2 - x1) / (y2 - y1);
        };
    };
    r = clipEdge(
        r, [](double x, double) { return x >= kWest; }, atLon(kWest));
    if (r.lon.size() >= 3)
        r = clipEdge(
            r, [](double x, double) { return x <= kEast; }, atLon(kEast));
    if (r.lon.size() >= 3)
        r = clipEdge(
            r, [](double, double y) { return y >= kSouth; }, atLat(kSouth));
    if (r.lon.size() >= 3)
        r = clipEdge(
            r, [](double, double y) { return y <= kNorth; }, atLat(kNorth));
    return r;
}

/// The ring moved by whole turns of the earth to where most of it lies in the window.
Ring placeInWindow(Ring r) {
    const auto [west, east] = std::minmax_element(r.lon.begin(), r.lon.end());
    double best = 0, bestOverlap = -1;
    for (int turn = -2; turn <= 2; ++turn) {
        const double shift = 360.0 * turn;
        const double overlap = std::min(*east + shift, kEast) - std::max(*west + shift, kWest);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = shift;
        }
    }
    for (double& lon : r.lon) lon += best;
    return r;
}

short hundredths(double degrees) { return static_cast<short>(std::lround(degrees * 100)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: reduce_coastlines binned_GSHHS_X.nc OUT.cpp\n");
        return 2;
    }
    try {
        std::vector<Ring> kept;
        for (Ring& ring : readRings(argv[1])) {
            const double full = area(ring);
            if (full < (ring.level == kLand ? kMinLandArea : kMinLakeArea)) continue;
            Ring r = clip(placeInWindow(simplify(ring)));
            if (r.lon.size() < 3 || area(r) < kMinLandArea / 2) continue;
            kept.push_back(std::move(r));
        }
        // Land first, the largest first; the lakes are cut out of it afterwards.
        std::stable_sort(kept.begin(), kept.end(), [](const Ring& a, const Ring& b) {
            return a.level != b.level ? a.level < b.level : area(a) > area(b);
        });

        std::ostringstream out;
        std::size_t total = 0;
        for (const Ring& r : kept) total += r.lon.size();
        out << "// SPDX-License-Identifier: LGPL-3.0-or-later\n"
            << "// Generated by tools/reduce_coastlines.cpp from the GSHHG coastlines (low\n"
               "// resolution, version 2.3.7, LGPL-3+; Debian package gmt-gshhg-low). Do not edit.\n"
               "// A table of points, as long as the coastlines need: data, not code.\n"
               "#include \"tools/pictures/coastline_data.h\"\n\n"
               "namespace sevantik::art {\n\n"
               "const std::int16_t kCoastPoints[][2] = {\n";
        for (const Ring& r : kept) {
            for (std::size_t i = 0; i < r.lon.size(); ++i) {
                out << (i % 6 == 0 ? "    " : " ") << '{' << hundredths(r.lon[i]) << ", " << hundredths(r.lat[i])
                    << "},";
                if (i % 6 == 5 || i + 1 == r.lon.size()) out << '\n';
            }
        }
        out << "};\n\nconst CoastRing kCoastRings[] = {\n";
        std::size_t first = 0;
        for (const Ring& r : kept) {
            out << "    {" << (r.level == kLand ? "CoastRing::Land" : "CoastRing::Lake") << ", " << first << ", "
                << r.lon.size() << "},\n";
            first += r.lon.size();
        }
        out << "};\n\nconst std::size_t kCoastRingCount = " << kept.size() << ";\n\n}  // namespace sevantik::art\n";
        std::string error;
        if (!sevantik::writeFileAtomically(argv[2], out.str(), error)) throw std::runtime_error(error);
        std::fprintf(stderr, "reduce_coastlines: %zu rings, %zu points\n", kept.size(), total);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reduce_coastlines: %s\n", e.what());
        return 1;
    }
    return 0;
}
