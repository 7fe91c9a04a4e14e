// SPDX-License-Identifier: GPL-3.0-or-later
// How strong the computer shipowners play, measured rather than guessed:
// whole games without a screen (computer/match.h), many seeds a cell, each
// game's seed counted up from a fixed base so that a run repeats, on worker
// threads of this one process. A cell is one line-up at one level of play:
// one shipowner alone against the three passive companies, two head to head
// in both seat orders, or the speed case of one shipowner who only ends his
// turns against three computers of strength 3. The computer is measured
// against the reference players of bench/strength/, and the processor time
// of each of its turns is read on its thread.
//
//   strength [--seeds N] [--cells PATTERN,...] [--threads N] [--base SEED] [--list]
//
// --seeds    games a cell and seat order (default 500)
// --cells    only the cells whose name holds one of the patterns (see --list)
// --threads  worker threads (default the processors, at most 6)
// --base     seed of the first game (default 1)
// Prints the tables in markdown to stdout.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/strength/reference_players.h"
#include "computer/computer_shipowner.h"
#include "computer/match.h"

using namespace sevantik;
using sevantik::strength::Reference;

namespace {

constexpr int kMaxQuarters = 400;  // a game still running then counts as won by nobody
constexpr int kLevels = 3;
constexpr int kStrengths = 3;

double threadProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double wallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// Who plays a seat: the computer at a strength, or a reference player.
struct Entrant {
    int strength = 0;  ///< 1..3 for the computer, 0 for a reference player
    Reference reference = Reference::EndsTurns;

    static Entrant computer(int s) { return {s, Reference::EndsTurns}; }
    static Entrant of(Reference r) { return {0, r}; }

    std::string name() const {
        return strength > 0 ? "strength-" + std::to_string(strength) : std::string(strength::referenceName(reference));
    }
    std::string label() const {
        return strength > 0 ? "computer, strength " + std::to_string(strength)
                            : std::string(strength::referenceLabel(reference));
    }
    std::unique_ptr<TurnPolicy> make(std::uint64_t seed, int slot) const {
        if (strength > 0) return std::make_unique<ComputerShipowner>(strength, seed, slot);
        return strength::makeReference(reference);
    }
};

enum class Kind { Alone, HeadToHead, Speed };

struct Cell {
    Kind kind = Kind::Alone;
    std::vector<Entrant> seats;
    int level = 1;
    std::string name;

    int seatOrders() const { return kind == Kind::HeadToHead ? 2 : 1; }
};

std::vector<Cell> allCells() {
    std::vector<Entrant> alone;
    for (Reference r : strength::kReferences) alone.push_back(Entrant::of(r));
    for (int s = 1; s <= kStrengths; ++s) alone.push_back(Entrant::computer(s));
    const std::vector<std::pair<Entrant, Entrant>> pairs{
        {Entrant::computer(2), Entrant::computer(1)},
        {Entrant::computer(3), Entrant::computer(2)},
        {Entrant::computer(3), Entrant::computer(1)},
        {Entrant::computer(3), Entrant::of(Reference::PatientOwnShares)},
        {Entrant::computer(2), Entrant::of(Reference::PatientOwnShares)},
        {Entrant::computer(1), Entrant::of(Reference::Patient)},
        {Entrant::of(Reference::PatientOwnShares), Entrant::of(Reference::Patient)},
    };
    std::vector<Cell> cells;
    const auto level = [](int l) { return ":L" + std::to_string(l); };
    for (const Entrant& e : alone)
        for (int l = 1; l <= kLevels; ++l) cells.push_back({Kind::Alone, {e}, l, "alone:" + e.name() + level(l)});
    for (const auto& [a, b] : pairs)
        for (int l = 1; l <= kLevels; ++l)
            cells.push_back({Kind::HeadToHead, {a, b}, l, "vs:" + a.name() + ":" + b.name() + level(l)});
    const Entrant s3 = Entrant::computer(3);
    for (int l = 1; l <= kLevels; ++l)
        cells.push_back({Kind::Speed, {Entrant::of(Reference::EndsTurns), s3, s3, s3}, l,
                         "speed:ends-turns+3xstrength-3" + level(l)});
    return cells;
}

struct Options {
    int seeds = 500;
    int threads = 0;
    std::uint64_t base = 1;
    std::vector<std::string> patterns;
    bool list = false;
};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) parts.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return parts;
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: strength [--seeds N] [--cells PATTERN,...] [--threads N] [--base SEED] [--list]\n");
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (arg == "--seeds") {
            options.seeds = std::atoi(value().c_str());
        } else if (arg == "--threads") {
            options.threads = std::atoi(value().c_str());
        } else if (arg == "--base") {
            options.base = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--cells") {
            options.patterns = split(value());
        } else if (arg == "--list") {
            options.list = true;
        } else {
            usage();
        }
    }
    if (options.seeds < 1) usage();
    if (options.threads <= 0) options.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
    return options;
}

/// One game of a cell: which seat won (in the cell's order, -1 for nobody), when it ended, what it cost.
struct Game {
    int winner = -1;
    int order = 0;  ///< 1 when the cell's seats played in reverse
    int quarters = 0;
    double processorMs = 0;
};

struct Job {
    std::size_t cell = 0;
    int seed = 0;
    int order = 0;
};

/// The processor time of every computer turn, by strength.
using TurnTimes = std::array<std::vector<double>, kStrengths + 1>;

Game play(const Cell& cell, std::uint64_t seed, int order, TurnTimes& times) {
    std::vector<Entrant> seats = cell.seats;
    if (order == 1) std::reverse(seats.begin(), seats.end());
    std::vector<std::unique_ptr<TurnPolicy>> owned;
    std::vector<TurnPolicy*> policies;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        owned.push_back(seats[i].make(seed, static_cast<int>(i) + 1));
        policies.push_back(owned.back().get());
    }
    const double start = threadProcessorMs();
    Match match(seed, cell.level, policies);
    match.aroundTurn = [&](int slot, const std::function<void()>& turn) {
        const int s = seats[static_cast<std::size_t>(slot - 1)].strength;
        if (s == 0) return turn();
        const double before = threadProcessorMs();
        turn();
        times[static_cast<std::size_t>(s)].push_back(threadProcessorMs() - before);
    };
    const MatchResult result = match.play(kMaxQuarters);
    Game game;
    game.order = order;
    game.quarters = result.quarters;
    game.processorMs = threadProcessorMs() - start;
    if (result.winner >= 1 && result.winner <= static_cast<int>(seats.size())) {
        const int seat = result.winner - 1;
        game.winner = order == 1 ? static_cast<int>(seats.size()) - 1 - seat : seat;
    }
    return game;
}

// --- the figures ---

struct Share {
    int k = 0;
    int n = 0;
};

/// "95.2 % (93.0-96.6)": the share and its 95 % Wilson score interval.
std::string percent(Share s) {
    if (s.n == 0) return "-";
    constexpr double z = 1.96;
    const double n = s.n, p = s.k / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %% (%.1f-%.1f)", 100 * p, 100 * std::max(0.0, centre - half),
                  100 * std::min(1.0, centre + half));
    return text;
}

template <typename T>
double median(std::vector<T> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? static_cast<double>(values[mid])
                                  : (static_cast<double>(values[mid - 1]) + static_cast<double>(values[mid])) / 2;
}

std::string number(double v, int decimals = 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string quarters(const std::vector<Game>& games) {
    std::vector<int> q;
    for (const Game& g : games) q.push_back(g.quarters);
    return number(median(q), median(q) == std::floor(median(q)) ? 0 : 1);
}

Share wins(const std::vector<Game>& games, int seat, int order = -1) {
    Share s;
    for (const Game& g : games) {
        if (order >= 0 && g.order != order) continue;
        ++s.n;
        if (g.winner == seat) ++s.k;
    }
    return s;
}

void printAlone(const std::vector<Cell>& cells, const std::vector<std::vector<Game>>& games) {
    std::vector<std::string> rows;
    for (const Cell& c : cells) {
        if (c.kind == Kind::Alone && std::find(rows.begin(), rows.end(), c.seats[0].label()) == rows.end())
            rows.push_back(c.seats[0].label());
    }
    if (rows.empty()) return;
    std::printf("\n## Alone against the three passive companies\n\n");
    std::printf("Wins with their 95 %% interval; median quarters to the end of the game, whoever ended it.\n\n");
    std::printf("| shipowner | wins, level 1 | wins, level 2 | wins, level 3 | median quarters, level 1 / 2 / 3 |\n");
    std::printf("| --- | ---: | ---: | ---: | ---: |\n");
    for (const std::string& row : rows) {
        std::string cellsText, quartersText;
        for (int l = 1; l <= kLevels; ++l) {
            std::string w = "-", q = "-";
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (cells[i].kind != Kind::Alone || cells[i].level != l || cells[i].seats[0].label() != row) continue;
                w = percent(wins(games[i], 0));
                q = quarters(games[i]);
            }
            cellsText += " " + w + " |";
            quartersText += (l > 1 ? " / " : " ") + q;
        }
        std::printf("| %s |%s%s |\n", row.c_str(), cellsText.c_str(), quartersText.c_str());
    }
}

void printHeadToHead(const std::vector<Cell>& cells, const std::vector<std::vector<Game>>& games) {
    bool header = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        if (c.kind != Kind::HeadToHead) continue;
        if (!header) {
            std::printf("\n## Head to head\n\n");
            std::printf("Two shipowners against the two passive companies left, each seat order in half the games. "
                        "A's wins as first and as second seat, then B's; \"neither\" are the passive companies' wins "
                        "and games cut off.\n\n");
            std::printf("| A | B | level | games | A wins | B wins | neither | A first / second | B first / second | "
                        "median quarters |\n");
            std::printf("| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
            header = true;
        }
        const std::vector<Game>& g = games[i];
        const Share a = wins(g, 0), b = wins(g, 1);
        const Share neither{a.n - a.k - b.k, a.n};
        // Seat order 0 has A in slot 1, order 1 has B there.
        std::printf("| %s | %s | %d | %d | %s | %s | %s | %d / %d | %d / %d | %s |\n", c.seats[0].label().c_str(),
                    c.seats[1].label().c_str(), c.level, a.n, percent(a).c_str(), percent(b).c_str(),
                    percent(neither).c_str(), wins(g, 0, 0).k, wins(g, 0, 1).k, wins(g, 1, 1).k, wins(g, 1, 0).k,
                    quarters(g).c_str());
    }
}

void printSpeed(const std::vector<Cell>& cells, const std::vector<std::vector<Game>>& games, const TurnTimes& times) {
    bool any = false;
    for (int s = 1; s <= kStrengths; ++s) any = any || !times[static_cast<std::size_t>(s)].empty();
    if (any) {
        std::printf("\n## Decision time of the computer\n\n");
        std::printf("Processor time of each computer turn on its thread (CLOCK_THREAD_CPUTIME_ID), over every "
                    "cell it played in.\n\n");
        std::printf("| strength | turns | median ms | worst ms |\n| ---: | ---: | ---: | ---: |\n");
        for (int s = 1; s <= kStrengths; ++s) {
            const std::vector<double>& t = times[static_cast<std::size_t>(s)];
            if (t.empty()) continue;
            std::printf("| %d | %zu | %s | %s |\n", s, t.size(), number(median(t), 3).c_str(),
                        number(*std::max_element(t.begin(), t.end()), 3).c_str());
        }
    }
    bool header = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].kind != Kind::Speed) continue;
        if (!header) {
            std::printf("\n## A whole game against three computers of strength 3\n\n");
            std::printf("One shipowner who only ends turns; processor time of the whole game on its thread.\n\n");
            std::printf("| level | games | median quarters | median ms | worst ms |\n| ---: | ---: | ---: | ---: | ---: "
                        "|\n");
            header = true;
        }
        std::vector<double> ms;
        for (const Game& g : games[i]) ms.push_back(g.processorMs);
        std::printf("| %d | %zu | %s | %s | %s |\n", cells[i].level, ms.size(), quarters(games[i]).c_str(),
                    number(median(ms), 2).c_str(), number(*std::max_element(ms.begin(), ms.end()), 2).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    std::vector<Cell> cells;
    for (Cell& c : allCells()) {
        bool wanted = options.patterns.empty();
        for (const std::string& p : options.patterns) wanted = wanted || c.name.find(p) != std::string::npos;
        if (wanted) cells.push_back(std::move(c));
    }
    if (options.list) {
        for (const Cell& c : cells) std::printf("%s\n", c.name.c_str());
        return 0;
    }
    if (cells.empty()) {
        std::fprintf(stderr, "strength: no cell matches; --list names them\n");
        return 2;
    }

    std::vector<Job> jobs;
    for (std::size_t c = 0; c < cells.size(); ++c)
        for (int order = 0; order < cells[c].seatOrders(); ++order)
            for (int seed = 0; seed < options.seeds; ++seed) jobs.push_back({c, seed, order});
    std::vector<Game> results(jobs.size());
    std::vector<TurnTimes> times(static_cast<std::size_t>(options.threads));
    std::atomic<std::size_t> next{0};
    const double started = wallSeconds();
    std::vector<std::thread> workers;
    for (int w = 0; w < options.threads; ++w) {
        workers.emplace_back([&, w] {
            for (std::size_t j = next++; j < jobs.size(); j = next++) {
                const Job& job = jobs[j];
                results[j] = play(cells[job.cell], options.base + static_cast<std::uint64_t>(job.seed), job.order,
                                  times[static_cast<std::size_t>(w)]);
            }
        });
    }
    for (std::thread& t : workers) t.join();
    const double elapsed = wallSeconds() - started;

    std::vector<std::vector<Game>> games(cells.size());
    for (std::size_t j = 0; j < jobs.size(); ++j) games[jobs[j].cell].push_back(results[j]);
    TurnTimes all;
    for (const TurnTimes& t : times)
        for (int s = 1; s <= kStrengths; ++s)
            all[static_cast<std::size_t>(s)].insert(all[static_cast<std::size_t>(s)].end(),
                                                    t[static_cast<std::size_t>(s)].begin(),
                                                    t[static_cast<std::size_t>(s)].end());

    std::printf("# Strength of the computer shipowners\n\n");
    std::printf("%d games a cell and seat order, seeds %llu to %llu; a game still running after %d quarters is won "
                "by nobody. %zu games in %.2f s on %d threads.\n",
                options.seeds, static_cast<unsigned long long>(options.base),
                static_cast<unsigned long long>(options.base + static_cast<std::uint64_t>(options.seeds) - 1),
                kMaxQuarters, jobs.size(), elapsed, options.threads);
    printAlone(cells, games);
    printHeadToHead(cells, games);
    printSpeed(cells, games, all);
    return 0;
}
