// SPDX-License-Identifier: GPL-3.0-or-later
// The shorelines the world map is drawn from: closed rings of longitude and
// latitude in hundredths of a degree, reduced from GSHHG by tools/reduce_coastlines.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sevantik::art {

struct CoastRing {
    enum Kind { Land, Lake };
    Kind kind;
    std::size_t first;  ///< index of the ring's first point in kCoastPoints
    std::size_t count;
};

/// {longitude, latitude}; longitudes run on past 180 where a coast crosses it.
extern const std::int16_t kCoastPoints[][2];
/// Land rings first, the largest first, then the lakes.
extern const CoastRing kCoastRings[];
extern const std::size_t kCoastRingCount;

}  // namespace sevantik::art
