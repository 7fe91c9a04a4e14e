// SPDX-License-Identifier: GPL-3.0-or-later
// How a computer shipowner plays: its strength sets how well it reckons,
// its character what it likes to do with its money. The character comes
// from the game's seed and the slot, so that computers of one game differ
// and a kept game gives each the same one again.
#pragma once

#include <cstdint>

namespace sevantik {

enum class Character {
    Speculator = 1,  ///< keeps its money in the shares that promise most
    Magnate,         ///< builds the largest fleet it can
    Trader,          ///< buys and sells ships at auction
    Cautious,        ///< keeps a reserve and stays out of debt
};
inline constexpr int kCharacters = 4;

/// The character of the computer in `slot` of the game of `gameSeed`: the
/// computers of one game each have another.
Character characterOf(std::uint64_t gameSeed, int slot);

struct Style {
    bool roughRoutes = false;    ///< a paying port by chance, not the best
    bool weighsFreight = false;  ///< a contract only when it pays more than the legs it takes
    bool forecasts = false;      ///< counts a pending forecast in prices
    bool holdsForecastRise = false;
    enum class Orders { Affordable, Kombi, BestReturn } orders = Orders::Affordable;
    int fleet = 2;  ///< ships in service and on order it orders up to
    /// Of a ship's price the cash must hold before it orders one (a beginner
    /// fears the shipyard's credit); 0 for the down payment alone.
    double upFront = 0;
    /// Share of the cash above the reserve that goes into shares, and whose.
    double shareQuota = 0;
    bool choosesShares = false;  ///< the best expected gain, not only its own
    double ownShareWeight = 1;   ///< what its own shares' course counts for beside others'
    double reserveMio = 0;       ///< cash it keeps out of shares
    /// Debt costs nothing, so a strong player keeps its shares when a
    /// delivery leaves the cash below nothing, and forgoes the contract
    /// offers it would need cash for.
    bool carriesDebt = false;
    /// A ship that earns less than this of its book value a quarter is put
    /// up for sale when a better one is wanted; one that loses money always.
    double weakReturn = 0;
    double bidFactor = 0;        ///< of the ship's book value a bid may reach
    double bidProfitQuarters = 0;  ///< and quarters of its expected profit on top
    bool looksAhead = false;     ///< plays its money through the quarters ahead
};

const Style& styleOf(int strength, Character character);

}  // namespace sevantik
