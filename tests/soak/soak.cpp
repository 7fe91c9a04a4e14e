// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/soak.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "app/screens.h"
#include "game/start_up.h"
#include "screen/screen_text.h"
#include "tests/soak/invariants.h"
#include "tests/soak/random_player.h"

namespace sevantik::soak {

namespace {

// Plays seeded games one after another until the event total is used up, and adds up what happened
// in them. Each run derives its configuration from its seed and then drives the game screen by
// screen. Whenever the game waits for input, the machine's idle hook comes back into the run,
// which lets the random player queue the next batch of events. After each screen the state is
// checked, and the first broken rule is thrown as a failure carrying the seed. One watchdog thread
// spans all runs and is fed from that same hook.
constexpr std::array<const char*, kScreenKinds> kScreenNames{
    "StartCycle",  "NextPlayer",  "QuarterNotice", "Expenses",    "Income",      "TurnNotices",       "FoundingNotice",
    "DeliveryNotice", "MainScreen", "FreightOffer", "RouteScreen", "Shipyard",   "ShipMarket",        "ShareMarket",
    "WorldMarket", "GoodsMarket", "QuarterProcessing", "ShareBoard", "Award",    "ComputerTurn", "ShipAuction",
    "ComputerSummary", "Stop"};

// Indexes by the enum's value, so the table must keep the order of ScreenId. An entry missing from
// the table would leave a null pointer at its end.
const char* nameOf(ScreenId id) { return kScreenNames[static_cast<std::size_t>(id)]; }

/// The configuration a seed asks for.
RunConfig configOf(std::uint64_t seed) {
    // The mixed seed is read like a number with digits of base 2, 5, 4, 3 and 2, each divisor
    // being the product of the bases before it. 1483 gives no EGA, a mouse (741 % 5 = 1), one
    // player (148 % 4 = 0), level 2 (37 % 3 = 1) and a diligent player (12 % 2 = 0). Changing a
    // base or the order gives every seed another configuration, so noted seeds no longer replay.
    const std::uint64_t z = mixedSeed(seed);
    RunConfig c;
    c.ega = z % 2 == 0;
    c.mouse = z / 2 % 5 < 3;
    c.players = static_cast<int>(z / 10 % 4) + 1;
    c.level = static_cast<int>(z / 40 % 3) + 1;
    c.diligent = z / 120 % 2 == 0;
    // Three runs in four with fewer than four humans play against computer shipowners.
    const std::uint64_t w = z / 240;
    // Humans and computers together stay within four. With four humans the first condition fails
    // before the modulo by 4 - players could divide by zero. For 1483, w is 6: 6 % 4 is not 0, so
    // there are 1 + 1 % 3 = 2 computers, of strength 6 / 12 + 1 = 1.
    c.computers = c.players < 4 && w % 4 != 0 ? 1 + static_cast<int>(w / 4 % static_cast<std::uint64_t>(4 - c.players)) : 0;
    c.strength = static_cast<int>(w / 12 % kComputerStrengths) + 1;
    return c;
}

/// Ends the process when the game stops waiting for input altogether: a loop
/// that never idles cannot be caught from inside.
class Watchdog {
public:
    explicit Watchdog(double seconds) : seconds_(seconds) {
        // With 0 seconds no thread starts. Starting it in the body rather than the initialiser
        // list means that every member watch() uses already exists.
        if (seconds_ > 0) thread_ = std::thread([this] { watch(); });
    }
    ~Watchdog() {
        {
            // Set under the mutex, so the change cannot fall between the watcher's test of stop_
            // and its going to sleep, where the wake-up would be lost. The lock is released before
            // the join, because the watcher needs it to return.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Called at every wait for input. Only the change of the tick count shows life; seed and
    // events are kept for the message. Relaxed order is enough, since no other data is published
    // through these atomics.
    void tick(std::uint64_t seed, std::uint64_t events) {
        seed_.store(seed, std::memory_order_relaxed);
        events_.store(events, std::memory_order_relaxed);
        ticks_.fetch_add(1, std::memory_order_relaxed);
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        std::uint64_t seen = ticks_.load();
        auto since = std::chrono::steady_clock::now();
        // wait_for returns the predicate's value: false after a second without a stop, which leads
        // to another look, and true once the destructor asks for the end. A hang is therefore
        // noticed up to about a second after the limit.
        while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
            const std::uint64_t now = ticks_.load();
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count() > seconds_) {
                std::fprintf(stderr, "soak: seed %llu hangs after %llu events: no wait for input in %.0f s\n",
                             static_cast<unsigned long long>(seed_.load()),
                             static_cast<unsigned long long>(events_.load()), seconds_);
                // The stuck thread cannot be unwound from here, so the whole process ends. The
                // seed and events printed are those of the last wait that was reached.
                std::abort();
            }
        }
    }

    double seconds_;
    std::atomic<std::uint64_t> ticks_{0}, seed_{0}, events_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

// A negative age marks a ship still being built. Slots count from 1, and the bound holds even if
// shipCount exceeds the slots.
int shipsBuilding(const Player& p) {
    int n = 0;
    for (int s = 1; s <= std::min(p.shipCount, kShipSlots); ++s) n += p.ships[static_cast<std::size_t>(s)].ageMonths < 0;
    return n;
}

// Counts the legs set to the freight port over all ship slots, whatever shipCount says. noteDeeds
// compares the count before and after an offer to see whether a contract was taken.
int freightLegs(const Player& p) {
    int n = 0;
    for (const Ship& ship : p.ships) n += static_cast<int>(std::count(ship.route.begin(), ship.route.end(), kFreightPort));
    return n;
}

/// One game from the start-up on, with its own machine.
class Run {
public:
    // The members are initialised in the order of their declaration, so config_ must stay above
    // machine_ and player_, which are built from it.
    Run(std::uint64_t seed, std::uint64_t budget, Watchdog& watchdog)
        : seed_(seed),
          budget_(budget),
          watchdog_(watchdog),
          config_(configOf(seed)),
          machine_({}, config_.mouse),
          console_(machine_),
          random_(0),
          game_(console_, random_, seed),
          player_(machine_, game_, config_, seed) {
        // Installed last, when everything idle() touches exists. The hook holds this object's
        // address, so a Run must stay where it was built.
        machine_.setIdleHook([this] { idle(); });
    }

    Figures play() {
        figures_.runs = 1;
        try {
            // The start-up runs with screen_ still empty, which is how idle() knows to have the
            // player answer questions instead of playing a screen.
            Transfer next = StartUp::run(game_);
            noteConfiguration();
            check("the start-up", next, nullptr);
            while (next.to != ScreenId::Stop) {
                const Transfer from = next;
                screen_ = from.to;
                // A full copy, since runScreen changes the state in place and both noteDeeds and
                // the trade checks need the values from before.
                const GameState before = game_.state;
                next = runScreen(game_, from);
                // Only the count of events already handed over is cleared. What is left of the
                // current batch is added later and counts towards the next screen.
                sinceTransfer_ = 0;
                ++figures_.screens;
                ++figures_.visits[static_cast<std::size_t>(from.to)];
                noteDeeds(from.to, before);
                check(nameOf(from.to), next, &before);
                if (next.to == ScreenId::Stop && from.to == ScreenId::Award) ++figures_.games;
            }
        } catch (const ScriptFinished&) {
            // Reached when the game asks for input after idle() has left the script empty at the
            // budget. A Failure is not caught here and ends the whole soak.
            ++figures_.cut;
        }
        figures_.events = events_;
        figures_.stackSpread = high_ - low_;
        figures_.virtualHours = static_cast<double>(machine_.milliseconds()) / 3.6e6;
        return figures_;
    }

private:
    // The current batch may be only partly used up, so the sum is an upper bound, hence "within"
    // in the message.
    [[noreturn]] void fail(const std::string& what) const { throw Failure(seed_, events_ + batch_, what); }

    void idle() {
        // Comes before every return and failure, so each wait counts as a sign of life, even while
        // a batch is still being worked off.
        watchdog_.tick(seed_, events_);
        // The frame address, not a local's: the sanitizers may keep locals off the stack.
        const auto depth = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        // Both bounds move before they are subtracted. The first wait sets them to the same
        // address, for a spread of 0; without that the unsigned difference of the starting values
        // would be meaningless.
        low_ = std::min(low_, depth);
        high_ = std::max(high_, depth);
        if (high_ - low_ > kMaxStackSpread)
            fail("the stack spread to " + std::to_string(high_ - low_) + " bytes between waits");
        // While events are still queued there is nothing to decide. Once the script is done, the
        // whole batch counts as handed over.
        if (!machine_.scriptDone()) return;
        events_ += batch_;
        sinceTransfer_ += batch_;
        batch_ = 0;
        if (sinceTransfer_ > kMaxEventsOnOneScreen)
            fail(std::to_string(sinceTransfer_) + " events on " + (screen_ ? nameOf(*screen_) : "the start-up") +
                 " without a screen change");
        // The budget is tested only between batches, so a run can overshoot it: at 39990 of 40000
        // a batch of 25 ends the run at 40015.
        if (events_ >= budget_) return;  // the empty script ends the run
        const std::vector<std::string> rows = screenRows(machine_.pixels());
        const bool grid = rows.size() == 25 && std::all_of(rows.begin(), rows.end(),
                                                           [](const std::string& r) { return r.size() == 40; });
        if (!grid) fail("the screen text is not 25 rows of 40 cells");
        batch_ = static_cast<std::uint64_t>(player_.act(rows, screen_ ? &*screen_ : nullptr));
    }

    void check(const char* from, Transfer next, const GameState* before) {
        // A negative ship count is raised to 0 first, as the cast to unsigned would turn it into a
        // huge fleet.
        for (const Player& p : game_.state.players)
            figures_.largestFleet = std::max<std::uint64_t>(figures_.largestFleet, static_cast<std::uint64_t>(std::max(p.shipCount, 0)));
        std::string broke = checkState(game_.state);
        // Here screen_ is still the screen just left, not the next one. The comparisons run only
        // on a state that passed checkState, so the first breakage is the one reported.
        if (broke.empty() && before && (screen_ == ScreenId::GoodsMarket || screen_ == ScreenId::ShareMarket))
            broke = checkTrade(*before, game_.state, *screen_);
        if (broke.empty() && before && screen_ == ScreenId::ComputerTurn) broke = checkOwnTurn(*before, game_.state);
        if (!broke.empty()) fail(std::string("after ") + from + " (next " + nameOf(next.to) + "): " + broke);
    }

    void noteConfiguration() {
        // Read from the game and not from config_, because the player's stray input can make the
        // start-up settle on something else than was asked for.
        figures_.egaRuns += game_.screen().mode() == DisplayMode::Ega;
        figures_.mouseRuns += game_.input().state.mousePresent != 0;
        const GameState& s = game_.state;
        if (s.playerCount >= 1 && s.playerCount <= 4) ++figures_.playerRuns[static_cast<std::size_t>(s.playerCount)];
        if (s.level >= 1 && s.level <= 3) ++figures_.levelRuns[static_cast<std::size_t>(s.level)];
        // The first company after the humans stands for all computer shipowners: with two humans,
        // company 3. The clamp keeps the index inside the slots for any playerCount.
        const int strength = s.computerStrength[static_cast<std::size_t>(std::clamp(s.playerCount + 1, 0, kCompanySlots))];
        if (s.computerCount > 0 && strength >= 1 && strength <= kComputerStrengths) ++figures_.computerRuns[static_cast<std::size_t>(strength)];
    }

    void noteDeeds(ScreenId screen, const GameState& before) {
        // The shipowner from before the screen, since the screen may already have passed the turn
        // on. Most deeds below add a comparison's result, so a visit counts once however many
        // ships or goods changed.
        const int p = before.currentPlayer;
        if (p < 1 || p > kCompanySlots) return;
        const Player &b = before.players[static_cast<std::size_t>(p)], &a = game_.state.players[static_cast<std::size_t>(p)];
        switch (screen) {
        case ScreenId::GoodsMarket:
            figures_.goodsSales += a.goodsStock != b.goodsStock;
            break;
        case ScreenId::ShareMarket:
            figures_.shareTrades += a.sharesHeld != b.sharesHeld;
            break;
        case ScreenId::Shipyard:
            figures_.orders += shipsBuilding(a) > shipsBuilding(b);
            break;
        case ScreenId::ShipMarket:
        case ScreenId::ShipAuction:
            figures_.sales += a.shipCount < b.shipCount;
            break;
        case ScreenId::ComputerTurn:
            ++figures_.computerTurns;
            figures_.orders += shipsBuilding(a) > shipsBuilding(b);
            break;
        case ScreenId::FreightOffer:
            figures_.freightContracts += freightLegs(a) > freightLegs(b);
            break;
        case ScreenId::QuarterNotice:
            ++figures_.turns;
            break;
        case ScreenId::QuarterProcessing:
            ++figures_.quarters;
            break;
        default:
            break;
        }
    }

    const std::uint64_t seed_;
    const std::uint64_t budget_;
    Watchdog& watchdog_;
    const RunConfig config_;
    HeadlessMachine machine_;
    Console console_;
    UniformRandom random_;
    Game game_;
    RandomPlayer player_;
    Figures figures_;
    std::optional<ScreenId> screen_;  ///< none while the start-up runs
    std::uint64_t events_ = 0;        ///< handed over
    std::uint64_t batch_ = 0;         ///< added at the last look, not all handed over yet
    std::uint64_t sinceTransfer_ = 0;
    std::uintptr_t low_ = UINTPTR_MAX, high_ = 0;
};

}  // namespace

Failure::Failure(std::uint64_t runSeed, std::uint64_t runEvents, const std::string& what)
    : std::runtime_error("seed " + std::to_string(runSeed) + ", within " + std::to_string(runEvents) +
                         " events: " + what),
      seed(runSeed),
      events(runEvents) {}

// Counts are summed, while the largest fleet and the stack spread are peaks and take the maximum.
void Figures::add(const Figures& o) {
    runs += o.runs;
    events += o.events;
    screens += o.screens;
    turns += o.turns;
    computerTurns += o.computerTurns;
    quarters += o.quarters;
    games += o.games;
    cut += o.cut;
    for (std::size_t i = 0; i < visits.size(); ++i) visits[i] += o.visits[i];
    orders += o.orders;
    sales += o.sales;
    shareTrades += o.shareTrades;
    goodsSales += o.goodsSales;
    freightContracts += o.freightContracts;
    largestFleet = std::max(largestFleet, o.largestFleet);
    egaRuns += o.egaRuns;
    mouseRuns += o.mouseRuns;
    for (std::size_t i = 0; i < playerRuns.size(); ++i) playerRuns[i] += o.playerRuns[i];
    for (std::size_t i = 0; i < levelRuns.size(); ++i) levelRuns[i] += o.levelRuns[i];
    for (std::size_t i = 0; i < computerRuns.size(); ++i) computerRuns[i] += o.computerRuns[i];
    stackSpread = std::max(stackSpread, o.stackSpread);
    virtualHours += o.virtualHours;
    seconds += o.seconds;
}

Figures run(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    Watchdog watchdog(options.watchdogSeconds);
    Figures all;
    for (std::uint64_t seed = options.seed; all.events < options.events; ++seed) {
        // The last run gets only what is left: of 100000 events at 40000 per run, two full runs
        // leave 20000. The loop's condition keeps the subtraction from wrapping.
        const std::uint64_t budget = std::min(options.eventsPerRun, options.events - all.events);
        Run run(seed, budget, watchdog);
        all.add(run.play());
    }
    // Replaces the sum, as single runs leave their seconds at 0.
    all.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return all;
}

void print(std::ostream& out, const Figures& f) {
    out << "runs " << f.runs << "\nevents " << f.events << "\nscreens " << f.screens << "\nturns " << f.turns
        << "\ncomputer_turns " << f.computerTurns << "\nquarters " << f.quarters << "\ngames " << f.games << "\ncut " << f.cut << "\norders " << f.orders
        << "\nauction_sales " << f.sales << "\nshare_trades " << f.shareTrades << "\ngoods_sales " << f.goodsSales
        << "\nfreight_contracts " << f.freightContracts << "\nlargest_fleet_max " << f.largestFleet << "\nega_runs " << f.egaRuns << "\nmouse_runs "
        << f.mouseRuns << "\n";
    for (std::size_t n = 1; n < f.playerRuns.size(); ++n) out << "players_" << n << " " << f.playerRuns[n] << "\n";
    for (std::size_t l = 1; l < f.levelRuns.size(); ++l) out << "level_" << l << " " << f.levelRuns[l] << "\n";
    for (std::size_t s = 1; s < f.computerRuns.size(); ++s)
        out << "computers_strength_" << s << " " << f.computerRuns[s] << "\n";
    // Stops before the last kind, Stop, which ends a run and is never visited as a screen.
    for (std::size_t i = 0; i + 1 < kScreenKinds; ++i) out << "screen_" << kScreenNames[i] << " " << f.visits[i] << "\n";
    out << "stack_spread_max " << f.stackSpread << "\nvirtual_hours " << static_cast<std::uint64_t>(f.virtualHours)
        << "\nseconds " << static_cast<std::uint64_t>(f.seconds) << "\n";
}

}  // namespace sevantik::soak
