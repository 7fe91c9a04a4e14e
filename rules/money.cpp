// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/money.h"

#include <cmath>

namespace sevantik {

// Floors before the last division, so debts round away from zero: -1 DM gives -0.01, -0.1 or -1
// hundredth.
double formatMio2(double cashDm) { return std::floor(cashDm / 10000.0) / 100.0; }

double formatMio1(double cashDm) { return std::floor(cashDm / 100000.0) / 10.0; }

Mio Mio::fromDm(double dm) { return Mio{static_cast<std::int64_t>(std::floor(dm / 10000.0))}; }

}  // namespace sevantik
