// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed strategies the computer shipowners are measured against. They
// are written apart from the computer, so that a fault in its planning
// cannot hide in its yardstick, and they play only through the rules, as a
// human does at the screens: what they reach alone against the passive
// companies is known from scripted play and checks the measurement itself.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "computer/policy.h"
#include "rules/game_state.h"

namespace sevantik::strength {

enum class Reference {
    EndsTurns,           ///< never opens a screen
    StartShip,           ///< sails the start ship by margin, sells all goods, takes good freight
    Greedy,              ///< and orders the best ship it can afford as soon as it can
    Patient,             ///< and saves for Kombi-Schiffe of the fewest cabins
    StartShipOwnShares,  ///< the start ship, spare cash into the company's own shares
    PatientOwnShares,    ///< the patient one, spare cash into its own shares
    /// Kombi-Schiffe of 200 cabins with the most cargo the credit allows, all
    /// spare cash in its own shares, debt carried, goods held before a
    /// forecast rise, and bids up to a ship's book value and three quarters
    /// of a quarter's profit.
    Strategist,
    TrendShares,  ///< the strategist, its cash in whichever company's shares trend best
    Overbidder,   ///< patient with own shares, raising every bid its money allows
};
inline constexpr std::array kReferences{Reference::EndsTurns,          Reference::StartShip,
                                        Reference::Greedy,             Reference::Patient,
                                        Reference::StartShipOwnShares, Reference::PatientOwnShares,
                                        Reference::Strategist,         Reference::TrendShares,
                                        Reference::Overbidder};

/// Short name for the tool's cells, e.g. "patient+shares".
std::string_view referenceName(Reference reference);
/// What it does, for the tables.
std::string_view referenceLabel(Reference reference);

std::unique_ptr<TurnPolicy> makeReference(Reference reference);

// The estimates they plan by, from what a shipowner sees: world prices,
// port levels and the ship's own figures.

/// The expected DM one leg of `ship` at port 1..16 adds to the quarter:
/// fares, the load bought at the port's level of the world price and valued
/// at the world price, less fees, wages and the load's storage. Maintenance
/// is left out; it is the same wherever the ship sails.
double legMargin(const GameState& state, const ShipParticulars& ship, int port);
/// The same with the load valued at the price expected next quarter
/// (expectedPrice with the forecast counted).
double forecastLegMargin(const GameState& state, const ShipParticulars& ship, int port);
/// The port 1..15 the ship may call at with the best leg margin, and that
/// margin; `forecast` plans by forecastLegMargin.
std::pair<int, double> bestLeg(const GameState& state, const ShipParticulars& ship, bool forecast = false);
/// The world price a tonne of `good` can be expected to fetch next turn: the
/// market's drift, and a pending forecast by its chance of coming true at the level.
double expectedPrice(const GameState& state, int good);
/// The rise a quarter can be expected to bring company c's share price, per
/// DM of its price: a passive company's by its average climb at the level, a
/// shipowner's by its last two quarters (0 while it has no course yet).
double shareTrend(const GameState& state, int c);

}  // namespace sevantik::strength
