// SPDX-License-Identifier: GPL-3.0-or-later
// What a ship costs. The price formula mixes Mio with fractions of a cent per
// tonne, so it is worked in whole ten-thousandths of a million (100 DM):
// 27 + 0.025 x 250 + 0.0015 x 6000 is exactly 422,500 units, where the same
// sum in binary reals can land a hair below 42.25 and lose a tenth.
#pragma once

#include <cstdint>

namespace sevantik {

/// base + 0.025 cabins + 0.0015 tonnes, in units of 100 DM (exact).
constexpr std::int64_t shipPriceUnits(int basePrice, int cabins, int cargo) {
    return 10000LL * basePrice + 250LL * cabins + 15LL * cargo;
}
/// The same in Mio, unrounded.
constexpr double unroundedShipPrice(int basePrice, int cabins, int cargo) {
    return static_cast<double>(shipPriceUnits(basePrice, cabins, cargo)) / 10000.0;
}
/// The shipyard's price: cut to whole tenths of a million.
constexpr int shipPriceTenths(int basePrice, int cabins, int cargo) {
    const std::int64_t units = shipPriceUnits(basePrice, cabins, cargo);
    return static_cast<int>(units >= 0 ? units / 1000 : -((-units + 999) / 1000));
}
/// What the delivery charges: 80 % of the unrounded price, in DM.
constexpr double deliveryCostDm(int basePrice, int cabins, int cargo) {
    return static_cast<double>(shipPriceUnits(basePrice, cabins, cargo) * 80);
}

}  // namespace sevantik
