// SPDX-License-Identifier: GPL-3.0-or-later
// The soak: whole games on the headless machine, from the start-up on, each
// played by a seeded random player in a configuration drawn from its seed,
// with the state's invariants checked at every screen change. A broken
// invariant, a hang or a run that sinks into the stack ends it with the
// seed and the event count, so the run can be replayed.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "game/game.h"

namespace sevantik::soak {

struct Options {
    /// The first run's seed; each further run takes the next one.
    std::uint64_t seed = 1;
    /// Input events in all; the run that reaches them is cut there.
    std::uint64_t events = 10000;
    /// A game still going after this many events is cut, so that every configuration comes up.
    std::uint64_t eventsPerRun = 40000;
    /// Wall seconds without a single wait for input that count as a hang; 0 for no watchdog.
    double watchdogSeconds = 0;
};

inline constexpr std::size_t kScreenKinds = static_cast<std::size_t>(ScreenId::Stop) + 1;

struct Figures {
    std::uint64_t runs = 0;
    std::uint64_t events = 0;  ///< input events handed to the game
    std::uint64_t screens = 0;  ///< transfers between screens
    std::uint64_t turns = 0;  ///< the human shipowners'
    std::uint64_t computerTurns = 0;
    std::uint64_t quarters = 0;
    std::uint64_t games = 0;  ///< runs that reached the certificate and ended with Escape
    std::uint64_t cut = 0;    ///< runs cut at the event limit
    std::array<std::uint64_t, kScreenKinds> visits{};
    // What the players did.
    std::uint64_t orders = 0;
    std::uint64_t sales = 0;  ///< ships sold at auction
    std::uint64_t shareTrades = 0;
    std::uint64_t goodsSales = 0;
    std::uint64_t freightContracts = 0;
    std::uint64_t largestFleet = 0;  ///< the most ships any company held
    // The configurations the start-up settled.
    std::uint64_t egaRuns = 0;
    std::uint64_t mouseRuns = 0;
    std::array<std::uint64_t, 5> playerRuns{};  ///< [1..4]
    std::array<std::uint64_t, 4> levelRuns{};   ///< [1..3]
    std::array<std::uint64_t, kComputerStrengths + 1> computerRuns{};  ///< runs with computer shipowners, by strength [1..4]
    /// The widest spread of the stack seen at the waits of one run, in bytes.
    std::uint64_t stackSpread = 0;
    double virtualHours = 0;
    double seconds = 0;  ///< wall time

    void add(const Figures& other);
};

/// A broken invariant, with where to replay it: the run's seed and the events up to it.
struct Failure : std::runtime_error {
    Failure(std::uint64_t runSeed, std::uint64_t runEvents, const std::string& what);
    std::uint64_t seed;
    std::uint64_t events;  ///< events handed over in that run
};

/// The stack may spread this far between the waits of one run.
inline constexpr std::uint64_t kMaxStackSpread = 64 * 1024;
/// A screen that takes this many events without handing over has trapped the player.
inline constexpr std::uint64_t kMaxEventsOnOneScreen = 20000;

/// Plays runs from `options.seed` on until `options.events` are used; throws Failure.
Figures run(const Options& options);

/// The figures as "name value" lines.
void print(std::ostream& out, const Figures& figures);

}  // namespace sevantik::soak
