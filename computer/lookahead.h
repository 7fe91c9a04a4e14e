// SPDX-License-Identifier: GPL-3.0-or-later
// The master's look ahead: its own company played through the quarters to
// come on what it sees, at expected values, under one plan of what to do
// with its money. The rules' share price (the company's value in Mio, its
// own shares counted at last quarter's price) is worked the same way, so a
// plan that holds the company's own shares shows the rise they feed.
#pragma once

#include <optional>

#include "computer/estimates.h"
#include "computer/view.h"

namespace sevantik {

struct Plan {
    std::optional<ShipDesign> order;  ///< ordered now, paid and delivered as the shipyard does
    int shares = 0;                   ///< the company whose shares the spare cash buys each quarter, 0 for none
    double reserveMio = 0;            ///< cash kept out of shares
};

struct Outlook {
    int quarters = 0;  ///< until the price passes the top; past the horizon when it does not
    double price = 0;  ///< the share price at the horizon, or when it passes
};

/// The course of the company under `plan` over `horizon` quarters.
Outlook project(const View& view, const Plan& plan, int horizon, bool forecasts);
/// Whether `a` reaches the top sooner than `b`, or else stands higher.
bool better(const Outlook& a, const Outlook& b);

/// What a share of company c may be expected to gain in a quarter, in DM:
/// the passive companies' drift at this level, the shipyard's none, a
/// shipowner's its recent course.
double expectedPriceMove(const View& view, int c);

}  // namespace sevantik
