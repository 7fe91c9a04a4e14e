// SPDX-License-Identifier: GPL-3.0-or-later
// How strong the computer shipowners play, measured rather than guessed:
// whole games without a screen (computer/match.h), many seeds a cell, each
// game's seed counted up from a fixed base so that a run repeats, on worker
// threads of this one process. A cell is one line-up at one level of play:
//
//   alone    one shipowner against the three passive companies;
//   vs       two head to head, in both seat orders, each reported apart
//            (slot 1, the human's seat, first) and over both;
//   behind   a reference player in slot 1, the human's seat, and three
//            computers of one strength behind it;
//   copies   three copies of a reference player against one computer, the
//            computer in each slot in turn;
//   ends     0 to 3 shipowners who only end their turns, as humans who
//            walked away would, and computers of one strength up to one to
//            four shipowners, passive companies in the slots left: how soon
//            every game ends;
//   speed    one shipowner who only ends his turns against three computers
//            of strength 3, the processor time of the whole game.
//
// The computer is measured against the reference players of bench/strength/,
// and the processor time of each of its turns is read on its thread.
//
//   strength [--seeds N] [--end-seeds N] [--cells PATTERN,...] [--threads N] [--base SEED] [--list]
//
// --seeds      games a cell and seat order (default 500)
// --end-seeds  games an "ends" cell (default 1000)
// --cells      only the cells whose name holds one of the patterns (see --list)
// --threads    worker threads (default the processors, at most 6)
// --base       seed of the first game (default 1)
// Prints the tables in markdown to stdout.
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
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
#include "rules/quarter.h"

using namespace sevantik;
using sevantik::strength::Reference;

namespace {

constexpr int kMaxQuarters = 400;  // a game still running then counts as never ended, won by nobody
constexpr int kLevels = 3;
constexpr int kStrengths = 4;
constexpr int kSoonEnd = 60;  // the quarters by which a game should have ended
constexpr int kLateEnd = 120;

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
    int strength = 0;  ///< 1..kStrengths for the computer, 0 for a reference player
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

enum class Kind { Alone, HeadToHead, Behind, Copies, Ends, Speed };

struct Cell {
    Kind kind = Kind::Alone;
    /// The line-up; each seat order puts seats[order[slot - 1]] into the slot.
    std::vector<Entrant> seats;
    std::vector<std::vector<int>> orders;
    int level = 1;
    std::string name;
    std::string group;  ///< the name without the level
    int humans = 0;     ///< Ends: the shipowners in front who only end turns
};

std::vector<int> identity(std::size_t n) {
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    return order;
}

std::vector<Cell> allCells() {
    using R = Reference;
    const auto ref = [](R r) { return Entrant::of(r); };
    const auto computer = [](int s) { return Entrant::computer(s); };
    std::vector<Cell> cells;
    const auto add = [&](Kind kind, std::vector<Entrant> seats, std::vector<std::vector<int>> orders,
                         const std::string& group, int humans = 0) {
        for (int l = 1; l <= kLevels; ++l)
            cells.push_back({kind, seats, orders, l, group + ":L" + std::to_string(l), group, humans});
    };

    for (R r : strength::kReferences) add(Kind::Alone, {ref(r)}, {{0}}, "alone:" + ref(r).name());
    for (int s = 1; s <= kStrengths; ++s) add(Kind::Alone, {computer(s)}, {{0}}, "alone:" + computer(s).name());

    // A is in slot 1 in the first seat order: a reference player where it
    // meets the computer, since that is where a human sits.
    std::vector<std::pair<Entrant, Entrant>> pairs{
        {computer(2), computer(1)},
        {computer(3), computer(2)},
        {computer(3), computer(1)},
        {computer(4), computer(3)},
        {ref(R::PatientOwnShares), computer(3)},
        {ref(R::PatientOwnShares), computer(2)},
        {ref(R::Patient), computer(1)},
        {ref(R::PatientOwnShares), ref(R::Patient)},
        {ref(R::Strategist), computer(3)},
        {ref(R::TrendShares), computer(3)},
        {ref(R::Overbidder), computer(3)},
    };
    for (R r : strength::kReferences) pairs.emplace_back(ref(r), computer(4));
    for (const auto& [a, b] : pairs) add(Kind::HeadToHead, {a, b}, {{0, 1}, {1, 0}}, "vs:" + a.name() + ":" + b.name());

    for (R r : strength::kReferences)
        for (int s = 1; s <= kStrengths; ++s)
            add(Kind::Behind, {ref(r), computer(s), computer(s), computer(s)}, {identity(4)},
                "behind:" + ref(r).name() + ":3x" + computer(s).name());

    // The computer in slot 1 to 4 in turn.
    const std::vector<std::vector<int>> rotations{{0, 1, 2, 3}, {1, 0, 2, 3}, {1, 2, 0, 3}, {1, 2, 3, 0}};
    for (R r : {R::PatientOwnShares, R::Strategist, R::TrendShares, R::Overbidder})
        for (int s = 3; s <= kStrengths; ++s)
            add(Kind::Copies, {computer(s), ref(r), ref(r), ref(r)}, rotations,
                "copies:3x" + ref(r).name() + ":" + computer(s).name());

    for (int s = 1; s <= kStrengths; ++s) {
        for (int humans = 0; humans <= 3; ++humans) {
            for (int computers = 1; humans + computers <= kLastShippingCompany; ++computers) {
                std::vector<Entrant> seats(static_cast<std::size_t>(humans), ref(R::EndsTurns));
                seats.insert(seats.end(), static_cast<std::size_t>(computers), computer(s));
                const std::string front = humans > 0 ? std::to_string(humans) + "xends-turns+" : "";
                add(Kind::Ends, seats, {identity(seats.size())},
                    "ends:" + front + std::to_string(computers) + "x" + computer(s).name(), humans);
            }
        }
    }

    const Entrant s3 = computer(3);
    add(Kind::Speed, {ref(R::EndsTurns), s3, s3, s3}, {identity(4)}, "speed:ends-turns+3xstrength-3");
    return cells;
}

struct Options {
    int seeds = 500;
    int endSeeds = 1000;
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
    std::fprintf(stderr, "usage: strength [--seeds N] [--end-seeds N] [--cells PATTERN,...] [--threads N] "
                         "[--base SEED] [--list]\n");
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
        } else if (arg == "--end-seeds") {
            options.endSeeds = std::atoi(value().c_str());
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
    if (options.seeds < 1 || options.endSeeds < 1) usage();
    if (options.threads <= 0) options.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
    return options;
}

/// One game of a cell.
struct Game {
    int winner = -1;      ///< the winner's seat in the cell's line-up, -1 for a passive company or nobody
    int winnerSlot = 0;   ///< the slot that passed the top, 0 when the game was cut off
    int order = 0;        ///< the seat order it was played in
    int quarters = 0;
    std::uint64_t seed = 0;
    double processorMs = 0;
    bool tie = false;  ///< a shipowner behind the winner passed the top in the same quarter
    bool offered = false;  ///< a shipowner put a ship up for auction
    bool sold = false;     ///< and another company bought one

    bool ended() const { return winnerSlot != 0; }
};

struct Job {
    std::size_t cell = 0;
    int seed = 0;
    int order = 0;
};

/// Processor times of computer turns: the never-ending games play tens of
/// millions, so they are counted in bins a per cent wide, the worst kept exactly.
class TurnClock {
public:
    void add(double ms) {
        const double step = std::log(std::max(ms, kLeast) / kLeast) / std::log(kWidth);
        const std::size_t bin = std::min(static_cast<std::size_t>(step), kBins - 1);
        ++bins_[bin];
        ++count_;
        worst_ = std::max(worst_, ms);
    }
    void merge(const TurnClock& other) {
        for (std::size_t i = 0; i < kBins; ++i) bins_[i] += other.bins_[i];
        count_ += other.count_;
        worst_ = std::max(worst_, other.worst_);
    }
    std::uint64_t count() const { return count_; }
    double worst() const { return worst_; }
    /// The middle of the median's bin, within half a per cent.
    double median() const {
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < kBins; ++i) {
            seen += bins_[i];
            if (2 * seen >= count_) return kLeast * std::pow(kWidth, static_cast<double>(i) + 0.5);
        }
        return worst_;
    }

private:
    static constexpr double kLeast = 1e-5;  // ms
    static constexpr double kWidth = 1.01;
    static constexpr std::size_t kBins = 2400;  // up to about 230 s
    std::array<std::uint64_t, kBins> bins_{};
    std::uint64_t count_ = 0;
    double worst_ = 0;
};

/// The processor time of every computer turn, by strength.
using TurnTimes = std::array<TurnClock, kStrengths + 1>;

/// Whether a shipowner in a later slot than the winner passed the top in the
/// same quarter: the revaluation stops at the first that does. Run again on
/// the final state with the winner held back, it values the slots behind as
/// it would have (a shipowner's value draws nothing).
bool lostOnTie(const GameState& final) {
    if (final.winner < 1 || final.winner >= final.shipownerCount()) return false;
    GameState again = final;
    again.players[static_cast<std::size_t>(final.winner)].cash -= 1e15;
    again.gameOver = 0;
    UniformRandom unused(0);
    return revalueCompanies(again, unused) && again.winner > final.winner && again.winner <= final.shipownerCount();
}

Game play(const Cell& cell, std::uint64_t seed, int order, TurnTimes& times) {
    const std::vector<int>& arrangement = cell.orders[static_cast<std::size_t>(order)];
    std::vector<Entrant> seats;
    for (int seat : arrangement) seats.push_back(cell.seats[static_cast<std::size_t>(seat)]);
    std::vector<std::unique_ptr<TurnPolicy>> owned;
    std::vector<TurnPolicy*> policies;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        owned.push_back(seats[i].make(seed, static_cast<int>(i) + 1));
        policies.push_back(owned.back().get());
    }
    const double start = threadProcessorMs();
    Match match(seed, cell.level, policies);
    Game game;
    int fleet = 0;  // the seller's ships before its auction
    match.aroundTurn = [&](int slot, const std::function<void()>& turn) {
        const int s = seats[static_cast<std::size_t>(slot - 1)].strength;
        if (s == 0) {
            turn();
        } else {
            const double before = threadProcessorMs();
            turn();
            times[static_cast<std::size_t>(s)].add(threadProcessorMs() - before);
        }
        fleet = match.state().players[static_cast<std::size_t>(slot)].shipCount;
    };
    match.afterTurn = [&](int slot, const TurnLog& log) {
        if (log.offeredSlot == 0) return;
        game.offered = true;
        game.sold = game.sold || match.state().players[static_cast<std::size_t>(slot)].shipCount < fleet;
    };
    const MatchResult result = match.play(kMaxQuarters);
    game.order = order;
    game.quarters = result.quarters;
    game.seed = seed;
    game.processorMs = threadProcessorMs() - start;
    game.winnerSlot = result.winner;
    game.tie = lostOnTie(match.state());
    if (result.winner >= 1 && result.winner <= static_cast<int>(seats.size()))
        game.winner = arrangement[static_cast<std::size_t>(result.winner - 1)];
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

/// A share cut down to one decimal, so that 100.0 means every game.
std::string floored(Share s) {
    if (s.n == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::floor(1000.0 * s.k / s.n) / 10);
    return text;
}

/// A share rounded to whole per cent, for the narrow columns.
std::string rounded(Share s) {
    if (s.n == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", 100.0 * s.k / s.n);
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

/// When a game ended; one cut off counts as later than any.
int lateness(const Game& g) { return g.ended() ? g.quarters : kMaxQuarters + 1; }

/// The median quarter the games ended in; a game cut off counts as later
/// than any, and "never" when it is the median.
std::string quarters(const std::vector<const Game*>& games) {
    std::vector<int> q;
    for (const Game* g : games) q.push_back(lateness(*g));
    const double m = median(q);
    if (m > kMaxQuarters) return "never";
    return number(m, m == std::floor(m) ? 0 : 1);
}

/// The longest game; "400+" when one was cut off.
std::string longest(const std::vector<const Game*>& games) {
    int most = 0;
    for (const Game* g : games) {
        if (!g->ended()) return std::to_string(kMaxQuarters) + "+";
        most = std::max(most, g->quarters);
    }
    return std::to_string(most);
}

/// The games of a cell, of one seat order or (-1) of all.
std::vector<const Game*> select(const std::vector<Game>& games, int order = -1) {
    std::vector<const Game*> chosen;
    for (const Game& g : games)
        if (order < 0 || g.order == order) chosen.push_back(&g);
    return chosen;
}

Share count(const std::vector<const Game*>& games, const std::function<bool(const Game&)>& hit) {
    Share s;
    for (const Game* g : games) {
        ++s.n;
        if (hit(*g)) ++s.k;
    }
    return s;
}

/// "12 / 3": the games with a ship offered at auction, and with one sold.
std::string auctions(const std::vector<const Game*>& games) {
    return std::to_string(count(games, [](const Game& g) { return g.offered; }).k) + " / " +
           std::to_string(count(games, [](const Game& g) { return g.sold; }).k);
}

Share wins(const std::vector<const Game*>& games, int seat) {
    return count(games, [seat](const Game& g) { return g.winner == seat; });
}

Share slotWins(const std::vector<const Game*>& games, int slot) {
    return count(games, [slot](const Game& g) { return g.winnerSlot == slot; });
}

Share endedBy(const std::vector<const Game*>& games, int quarter) {
    return count(games, [quarter](const Game& g) { return g.ended() && g.quarters <= quarter; });
}

using Games = std::vector<std::vector<Game>>;

/// The cells of a kind, in their order, with their games.
std::vector<std::size_t> ofKind(const std::vector<Cell>& cells, Kind kind) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].kind == kind) found.push_back(i);
    return found;
}

/// The groups (line-ups over the levels) of a kind, in their order.
std::vector<std::string> groups(const std::vector<Cell>& cells, Kind kind) {
    std::vector<std::string> found;
    for (std::size_t i : ofKind(cells, kind))
        if (std::find(found.begin(), found.end(), cells[i].group) == found.end()) found.push_back(cells[i].group);
    return found;
}

/// The cell of a group at a level, or none.
const Cell* cellAt(const std::vector<Cell>& cells, const Games& games, const std::string& group, int level,
                   const std::vector<Game>** played) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].group != group || cells[i].level != level) continue;
        *played = &games[i];
        return &cells[i];
    }
    return nullptr;
}

void printAlone(const std::vector<Cell>& cells, const Games& games) {
    const std::vector<std::string> rows = groups(cells, Kind::Alone);
    if (rows.empty()) return;
    std::printf("\n## Alone against the three passive companies\n\n");
    std::printf("Wins with their 95 %% interval; median quarters to the end of the game, whoever ended it.\n\n");
    std::printf("| shipowner | wins, level 1 | wins, level 2 | wins, level 3 | median quarters, level 1 / 2 / 3 |\n");
    std::printf("| --- | ---: | ---: | ---: | ---: |\n");
    for (const std::string& row : rows) {
        std::string label, cellsText, quartersText;
        for (int l = 1; l <= kLevels; ++l) {
            std::string w = "-", q = "-";
            const std::vector<Game>* played = nullptr;
            if (const Cell* c = cellAt(cells, games, row, l, &played)) {
                label = c->seats[0].label();
                w = percent(wins(select(*played), 0));
                q = quarters(select(*played));
            }
            cellsText += " " + w + " |";
            quartersText += (l > 1 ? " / " : " ") + q;
        }
        std::printf("| %s |%s%s |\n", label.c_str(), cellsText.c_str(), quartersText.c_str());
    }
}

void printHeadToHead(const std::vector<Cell>& cells, const Games& games) {
    const std::vector<std::string> pairs = groups(cells, Kind::HeadToHead);
    if (pairs.empty()) return;
    std::printf("\n## Head to head\n\n");
    std::printf("Two shipowners and the two passive companies, each seat order in half the games: first with A "
                "in slot 1, the seat a human has, then with B there, then over both. \"Neither\" are the "
                "passive companies' wins and games cut off. A tie (two prices past 249 in one quarter) goes to "
                "the lower slot; \"ties\" counts the games decided so. \"Auctions\": the games in which a "
                "shipowner offered a ship / in which one was sold.\n");
    for (const std::string& pair : pairs) {
        bool header = false;
        for (int l = 1; l <= kLevels; ++l) {
            const std::vector<Game>* played = nullptr;
            const Cell* c = cellAt(cells, games, pair, l, &played);
            if (c == nullptr) continue;
            if (!header) {
                std::printf("\n### A: %s; B: %s\n\n", c->seats[0].label().c_str(), c->seats[1].label().c_str());
                std::printf("| level | seats | games | A wins | B wins | neither | ties | auctions | median quarters "
                            "|\n");
                std::printf("| ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
                header = true;
            }
            const char* seats[] = {"A in slot 1, B in slot 2", "B in slot 1, A in slot 2", "both"};
            for (int order : {0, 1, -1}) {
                const std::vector<const Game*> g = select(*played, order);
                const Share a = wins(g, 0), b = wins(g, 1);
                const Share neither{a.n - a.k - b.k, a.n};
                const Share ties = count(g, [](const Game& x) { return x.tie; });
                std::printf("| %d | %s | %d | %s | %s | %s | %d | %s | %s |\n", l, seats[order < 0 ? 2 : order], a.n,
                            percent(a).c_str(), percent(b).c_str(), percent(neither).c_str(), ties.k,
                            auctions(g).c_str(), quarters(g).c_str());
            }
        }
    }
}

void printBehind(const std::vector<Cell>& cells, const Games& games) {
    const std::vector<std::string> lineUps = groups(cells, Kind::Behind);
    if (lineUps.empty()) return;
    std::printf("\n## One shipowner against three computers\n\n");
    std::printf("A reference player in slot 1, the human's seat, three computers of one strength in slots 2 to 4, "
                "no passive company; a fair share of the wins is 25 %%. The reference player's wins with their "
                "95 %% interval; \"ties\" the games a lower slot won with a later one past 249 in the same "
                "quarter; \"auctions\" the games of all three levels in which a shipowner offered a ship / in "
                "which one was sold; games cut off after %d quarters count as never ended. Levels 1 / 2 / 3 where a "
                "column holds three.\n\n",
                kMaxQuarters);
    std::printf("| slot 1 | slots 2-4 | games | slot 1 wins, level 1 | level 2 | level 3 | ties | auctions | never ended "
                "| median quarters | longest |\n");
    std::printf("| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    for (const std::string& lineUp : lineUps) {
        std::string who, against, size, won, ties, cut, med, most;
        std::vector<const Game*> everyLevel;
        for (int l = 1; l <= kLevels; ++l) {
            const std::vector<Game>* played = nullptr;
            const Cell* c = cellAt(cells, games, lineUp, l, &played);
            const auto join = [l](std::string& column, const std::string& text) {
                column += (l > 1 ? " / " : "") + text;
            };
            if (c == nullptr) {
                won += " - |";
                for (std::string* column : {&ties, &cut, &med, &most}) join(*column, "-");
                continue;
            }
            const std::vector<const Game*> g = select(*played);
            who = c->seats[0].name();
            against = "3 x strength " + std::to_string(c->seats[1].strength);
            size = std::to_string(g.size());
            won += " " + percent(slotWins(g, 1)) + " |";
            join(ties, std::to_string(count(g, [](const Game& x) { return x.tie; }).k));
            everyLevel.insert(everyLevel.end(), g.begin(), g.end());
            join(cut, std::to_string(count(g, [](const Game& x) { return !x.ended(); }).k));
            join(med, quarters(g));
            join(most, longest(g));
        }
        std::printf("| %s | %s | %s |%s %s | %s | %s | %s | %s |\n", who.c_str(), against.c_str(), size.c_str(),
                    won.c_str(), ties.c_str(), auctions(everyLevel).c_str(), cut.c_str(), med.c_str(), most.c_str());
    }
}

void printCopies(const std::vector<Cell>& cells, const Games& games) {
    const std::vector<std::size_t> found = ofKind(cells, Kind::Copies);
    if (found.empty()) return;
    std::printf("\n## Three copies against one computer\n\n");
    std::printf("Three copies of a reference player and one computer, no passive company; the computer sits in "
                "slot 1 to 4 in turn, as many games in each. The computer's wins with their 95 %% interval by "
                "its slot and over all; a fair share is 25 %%. \"Ties\" are the games over all slots that a lower "
                "slot won with a later one past 249 in the same quarter.\n\n");
    std::printf("| three copies of | computer | level | games a slot | computer in slot 1 | in slot 2 | in slot 3 | "
                "in slot 4 | over all slots | ties | median quarters |\n");
    std::printf("| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    for (std::size_t i : found) {
        const Cell& c = cells[i];
        std::string bySlot;
        for (int order = 0; order < static_cast<int>(c.orders.size()); ++order)
            bySlot += " " + percent(wins(select(games[i], order), 0)) + " |";
        const std::vector<const Game*> all = select(games[i]);
        const Share ties = count(all, [](const Game& x) { return x.tie; });
        std::printf("| %s | strength %d | %d | %zu |%s %s | %d | %s |\n", c.seats[1].name().c_str(),
                    c.seats[0].strength, c.level, select(games[i], 0).size(), bySlot.c_str(),
                    percent(wins(all, 0)).c_str(), ties.k, quarters(all).c_str());
    }
}

void printEnds(const std::vector<Cell>& cells, const Games& games) {
    const std::vector<std::string> lineUps = groups(cells, Kind::Ends);
    if (lineUps.empty()) return;
    std::printf("\n## Every game ends\n\n");
    std::printf("Shipowners who only end their turns, as humans who walked away would, in the first slots, then "
                "computers of one strength, passive companies in the slots left. The share of games ended by "
                "quarter %d and by quarter %d (cut down to a tenth, so 100.0 is every game), the median "
                "quarter the game ended in, the longest game (%d+ when one was cut off after %d quarters, "
                "\"never\" when most were), and whose company won. Levels 1 / 2 / 3 in each column.\n\n",
                kSoonEnd, kLateEnd, kMaxQuarters, kMaxQuarters);
    std::printf("| shipowners | games | ended by quarter %d, %% | by quarter %d, %% | median quarter | longest | "
                "computers won, %% | passive won, %% |\n",
                kSoonEnd, kLateEnd);
    std::printf("| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    const Game* longestGame = nullptr;
    const Cell* longestCell = nullptr;
    std::vector<std::string> late;
    for (const std::string& lineUp : lineUps) {
        std::string label, size, soon, later, med, most, computers, passive;
        for (int l = 1; l <= kLevels; ++l) {
            const std::vector<Game>* played = nullptr;
            const Cell* c = cellAt(cells, games, lineUp, l, &played);
            const auto join = [l](std::string& column, const std::string& text) {
                column += (l > 1 ? " / " : "") + text;
            };
            if (c == nullptr) {
                for (std::string* column : {&soon, &later, &med, &most, &computers, &passive}) join(*column, "-");
                continue;
            }
            const int computerCount = static_cast<int>(c->seats.size()) - c->humans;
            label = (c->humans > 0 ? std::to_string(c->humans) + " ending turns + " : std::string()) +
                    std::to_string(computerCount) + " x strength " + std::to_string(c->seats.back().strength);
            const std::vector<const Game*> g = select(*played);
            size = std::to_string(g.size());
            join(soon, floored(endedBy(g, kSoonEnd)));
            join(later, floored(endedBy(g, kLateEnd)));
            join(med, quarters(g));
            join(most, longest(g));
            const int shipowners = static_cast<int>(c->seats.size());
            join(computers, rounded(count(g, [&](const Game& x) {
                     return x.winnerSlot > c->humans && x.winnerSlot <= shipowners;
                 })));
            join(passive, rounded(count(g, [&](const Game& x) { return x.winnerSlot > shipowners; })));
            std::vector<std::string> seeds;
            for (const Game* x : g) {
                if (longestGame == nullptr || lateness(*x) > lateness(*longestGame)) {
                    longestGame = x;
                    longestCell = c;
                }
                if (lateness(*x) > kLateEnd) seeds.push_back(std::to_string(x->seed));
            }
            if (!seeds.empty()) {
                std::string text =
                    c->name + ": " + std::to_string(seeds.size()) + (seeds.size() == 1 ? " (seed" : " (seeds");
                for (std::size_t k = 0; k < std::min<std::size_t>(seeds.size(), 5); ++k) text += " " + seeds[k];
                late.push_back(text + (seeds.size() > 5 ? " ...)" : ")"));
            }
        }
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", label.c_str(), size.c_str(), soon.c_str(),
                    later.c_str(), med.c_str(), most.c_str(), computers.c_str(), passive.c_str());
    }
    if (longestGame != nullptr) {
        std::printf("\nThe longest game of all these: %s, in %s, seed %llu.\n",
                    longestGame->ended() ? (std::to_string(longestGame->quarters) + " quarters").c_str()
                                         : ("cut off after " + std::to_string(kMaxQuarters) + " quarters").c_str(),
                    longestCell->name.c_str(), static_cast<unsigned long long>(longestGame->seed));
    }
    if (!late.empty()) {
        std::printf("\nGames past quarter %d or cut off, by cell:\n\n", kLateEnd);
        for (const std::string& line : late) std::printf("- %s\n", line.c_str());
    }
}

void printSpeed(const std::vector<Cell>& cells, const Games& games, const TurnTimes& times) {
    bool any = false;
    for (int s = 1; s <= kStrengths; ++s) any = any || times[static_cast<std::size_t>(s)].count() > 0;
    if (any) {
        std::printf("\n## Decision time of the computer\n\n");
        std::printf("Processor time of each computer turn on its thread (CLOCK_THREAD_CPUTIME_ID), over every "
                    "cell it played in; the median to half a per cent.\n\n");
        std::printf("| strength | turns | median ms | worst ms |\n| ---: | ---: | ---: | ---: |\n");
        for (int s = 1; s <= kStrengths; ++s) {
            const TurnClock& t = times[static_cast<std::size_t>(s)];
            if (t.count() == 0) continue;
            std::printf("| %d | %llu | %s | %s |\n", s, static_cast<unsigned long long>(t.count()),
                        number(t.median(), 3).c_str(), number(t.worst(), 3).c_str());
        }
    }
    const std::vector<std::size_t> found = ofKind(cells, Kind::Speed);
    if (found.empty()) return;
    std::printf("\n## A whole game against three computers of strength 3\n\n");
    std::printf("One shipowner who only ends turns; processor time of the whole game on its thread.\n\n");
    std::printf("| level | games | median quarters | median ms | worst ms |\n| ---: | ---: | ---: | ---: | ---: |\n");
    for (std::size_t i : found) {
        std::vector<double> ms;
        for (const Game& g : games[i]) ms.push_back(g.processorMs);
        std::printf("| %d | %zu | %s | %s | %s |\n", cells[i].level, ms.size(), quarters(select(games[i])).c_str(),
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
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const int seeds = cells[c].kind == Kind::Ends ? options.endSeeds : options.seeds;
        for (int order = 0; order < static_cast<int>(cells[c].orders.size()); ++order)
            for (int seed = 0; seed < seeds; ++seed) jobs.push_back({c, seed, order});
    }
    std::vector<Game> results(jobs.size());
    std::vector<TurnTimes> times(static_cast<std::size_t>(options.threads));
    std::atomic<std::size_t> next{0}, done{0};
    const double started = wallSeconds();
    std::vector<std::thread> workers;
    for (int w = 0; w < options.threads; ++w) {
        workers.emplace_back([&, w] {
            for (std::size_t j = next++; j < jobs.size(); j = next++) {
                const Job& job = jobs[j];
                results[j] = play(cells[job.cell], options.base + static_cast<std::uint64_t>(job.seed), job.order,
                                  times[static_cast<std::size_t>(w)]);
                ++done;
            }
        });
    }
    // A long run says how far it has come, on stderr, so the tables stay clean.
    for (double told = started; done < jobs.size();) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (wallSeconds() - told < 30) continue;
        told = wallSeconds();
        std::fprintf(stderr, "strength: %zu of %zu games in %.0f s\n", done.load(), jobs.size(), told - started);
    }
    for (std::thread& t : workers) t.join();
    const double elapsed = wallSeconds() - started;

    Games games(cells.size());
    for (std::size_t j = 0; j < jobs.size(); ++j) games[jobs[j].cell].push_back(results[j]);
    TurnTimes all;
    for (const TurnTimes& t : times)
        for (int s = 1; s <= kStrengths; ++s) all[static_cast<std::size_t>(s)].merge(t[static_cast<std::size_t>(s)]);

    std::printf("# Strength of the computer shipowners\n\n");
    std::printf("%d games a cell and seat order (%d an \"ends\" cell), seeds from %llu; a game still running after "
                "%d quarters is won by nobody and never ended. %zu games in %.2f s on %d threads.\n",
                options.seeds, options.endSeeds, static_cast<unsigned long long>(options.base), kMaxQuarters,
                jobs.size(), elapsed, options.threads);
    printAlone(cells, games);
    printHeadToHead(cells, games);
    printBehind(cells, games);
    printCopies(cells, games);
    printEnds(cells, games);
    printSpeed(cells, games, all);
    return 0;
}
