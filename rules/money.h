// SPDX-License-Identifier: GPL-3.0-or-later
// Money as the player sees it: DM in the accounts, millions ("Mio") on the screens.
//
// Each kind of value is held so that the worked figures of the game come out
// to the digit. Cash and the amounts summed during a quarter are whole DM in
// a double: every product and sum of whole numbers stays exact below 2^53 DM,
// where a float would already lose single marks above 16.7 million. Statement
// lines and freight premiums are shown and charged as whole hundredths of a
// million, so they are held as that whole number (Mio): 0.52 Mio is exactly
// 520,000 DM, where 0.52f * 1e6 is 519,999.96875 and the double 4.03 * 1e6 is
// 4,030,000.0000000005, either of which shifts a floor on the status line by
// a hundredth. Converting a Mio to DM multiplies whole numbers, so cash stays
// whole. The two display functions return the floored figure as a double,
// which the number texts then write.
#pragma once

#include <compare>
#include <cstdint>

namespace sevantik {

/// Cash in Mio with two decimals, rounded down to 10,000 DM: 1,000,000 -> 1.00, -500,001 -> -0.51.
double formatMio2(double cashDm);
/// Cash in Mio with one decimal, rounded down to 100,000 DM.
double formatMio1(double cashDm);

/// An amount in millions of DM held exactly as whole hundredths.
struct Mio {
    std::int64_t hundredths = 0;

    static constexpr Mio fromHundredths(std::int64_t h) { return Mio{h}; }
    /// A DM amount rounded down to whole hundredths of a million: floor(dm / 10000).
    static Mio fromDm(double dm);

    /// The amount in DM, exact.
    constexpr double dm() const { return static_cast<double>(hundredths) * 10000.0; }
    /// The figure a screen shows, e.g. 0.52.
    constexpr double value() const { return static_cast<double>(hundredths) / 100.0; }

    friend constexpr auto operator<=>(Mio, Mio) = default;
};

}  // namespace sevantik
