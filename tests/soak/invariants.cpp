// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/invariants.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "fleet/route_screen.h"
#include "fleet/shipyard.h"
#include "markets/share_market.h"
#include "rules/ship_prices.h"

namespace sevantik::soak {

namespace {

// Tests snapshots of the game state against the rules of the game and words the first breach as a
// message. checkState looks at a single snapshot: the calendar first, then the fleet and holdings
// of each company, then share prices, world prices and port levels. checkOwnTurn and checkTrade
// compare two snapshots, taken before and after an action, and report whatever moved that had no
// business moving. All three gather their findings in a Report, so the order of the checks decides
// which breach is named when several occur together.
constexpr int kLastCargoType = 4;  // only these take a freight contract
constexpr double kTopSharePrice = 249;
// Share prices are whole numbers, so 249 is the last step below a win; 250 is accepted for the
// company named in `winner`, and the shipyard has no ceiling.
constexpr double kWinningSharePrice = 250;
constexpr double kShipownerFloor = 1;
constexpr double kPassiveFloor = 20;
// The price levels the quarter processing can set: 31..100 at the start, 27..96 afterwards.
constexpr int kLowestPortLevel = 27;
constexpr int kHighestPortLevel = 100;

// A negative index would wrap round to a huge one, so an index read from the state needs its range
// checked first.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// 17 significant digits tell any two doubles apart. The default 6 would print 249.0000001 as 249
// and hide why a price was refused.
std::string number(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

/// Keeps the first thing that broke.
struct Report {
    std::string text;
    // Checks carry on after a failure, and later messages may be mere consequences of the first,
    // so those are dropped. An empty `what` would count as no failure.
    void fail(const std::string& what) {
        if (text.empty()) text = what;
    }
    bool ok() const { return text.empty(); }
};

std::string company(int c) { return "company " + std::to_string(c); }
std::string ship(int c, int n) { return company(c) + " ship " + std::to_string(n); }

/// The longest build of any ship the shipyard offers: no order lies further from delivery.
int longestBuildMonths(const GameState& state) {
    // The build time follows from the price, taken here with cabins and cargo at their maximum.
    // checkFleet uses the result negated: with a longest build of 12 months, an age of -12 passes
    // and -13 fails.
    int longest = 0;
    for (int t = 1; t <= kShipTypeCount; ++t) {
        const ShipType& type = state.shipTypes[at(t)];
        longest = std::max(longest,
                           buildMonths(shipPriceTenths(type.basePrice, type.maxCabins, type.maxCargo)));
    }
    return longest;
}

void checkCalendar(const GameState& s, Report& r) {
    if (s.playerCount < 1 || s.playerCount > 4) r.fail("playerCount " + std::to_string(s.playerCount));
    if (s.computerCount < 0 || s.shipownerCount() > 4) r.fail("computerCount " + std::to_string(s.computerCount));
    // Starts at 0, so the entry before the first company is held to the same rule.
    for (int c = 0; c <= kCompanySlots; ++c) {
        const int strength = s.computerStrength[at(c)];
        // The conditional splits the whole test: a computer's company needs a strength from 1 to
        // kComputerStrengths, any other exactly 0.
        if (s.isComputer(c) ? strength < 1 || strength > kComputerStrengths : strength != 0)
            r.fail(company(c) + ": computer strength " + std::to_string(strength));
    }
    // Both ends reach one step beyond the shipowners: with two of them, 0 to 3 pass.
    if (s.currentPlayer < 0 || s.currentPlayer > s.shipownerCount() + 1)
        r.fail("currentPlayer " + std::to_string(s.currentPlayer));
    if (s.quarter < 1 || s.quarter > 4) r.fail("quarter " + std::to_string(s.quarter));
    if (s.year < 1988) r.fail("year " + std::to_string(s.year));
    if (s.level < 1 || s.level > 3) r.fail("level " + std::to_string(s.level));
    if (s.gameOver != 0 && s.gameOver != 100) r.fail("gameOver " + std::to_string(s.gameOver));
    // The winner and the end of the game go together: a finished game needs a winner from 1 to 4,
    // a running one must have 0.
    if (s.gameOver == 100 ? s.winner < 1 || s.winner > 4 : s.winner != 0)
        r.fail("winner " + std::to_string(s.winner) + " with gameOver " + std::to_string(s.gameOver));
}

/// A slot no ship holds: never used, or freed by a sale. Every slot of a
/// shipowner ages by 3 a turn, used or not, so the marks drift in steps of 3.
bool freeSlotAge(int age) {
    // Ages 0, 3 and 6 pass here. An age of 7 passes only if it is kSoldShipAge itself or a
    // multiple of 3 above it; a negative age, which marks a ship being built, fails this test.
    const bool neverUsed = age >= 0 && age % 3 == 0;
    const bool freed = age >= kSoldShipAge && (age - kSoldShipAge) % 3 == 0;
    return neverUsed || freed;
}

void checkLegs(const GameState& s, int c, int n, int type, Report& r) {
    const Ship& sh = s.players[at(c)].ships[at(n)];
    if (sh.route[0] != 0) r.fail(ship(c, n) + ": route[0] " + std::to_string(sh.route[0]));
    // Only a shipowner's ship in service has its legs set; the passive companies' stay at home.
    const bool routed = c <= s.shipownerCount() && sh.ageMonths >= 0;
    for (int k = 1; k <= kLegs; ++k) {
        const int leg = sh.route[at(k)];
        // Home is open to every routed ship and the freight port to types up to kLastCargoType;
        // any other port is left to the route screen's own rule. A ship not routed must have each
        // leg at home.
        const bool ok = routed ? leg == kHomePort || (leg == kFreightPort && type <= kLastCargoType) ||
                                     RouteScreen::portAllowed(s, leg, type)
                               : leg == kHomePort;
        if (!ok) r.fail(ship(c, n) + " type " + std::to_string(type) + ": leg " + std::to_string(k) + " port " +
                        std::to_string(leg));
    }
}

void checkFleet(const GameState& s, int c, Report& r) {
    const Player& p = s.players[at(c)];
    if (p.shipCount < 0 || p.shipCount > kShipSlots) {
        r.fail(company(c) + ": shipCount " + std::to_string(p.shipCount));
        // The loops below index the ship slots by shipCount, so a count out of range must not
        // reach them.
        return;
    }
    const int longest = longestBuildMonths(s);
    int building = 0;
    for (int n = 1; n <= p.shipCount; ++n) {
        const Ship& sh = p.ships[at(n)];
        const int type = Ship::parseDescriptor(sh.descriptor).type;
        if (type < 1 || type > kShipTypeCount) r.fail(ship(c, n) + ": descriptor \"" + sh.descriptor + "\"");
        if (sh.ageMonths < -longest) r.fail(ship(c, n) + ": ageMonths " + std::to_string(sh.ageMonths));
        // A negative age is the number of months to delivery. Together with the count after the
        // loop, this allows one ship under construction at most, and only in the last used slot:
        // ages 12, 3, -4 pass, while 12, -4, 3 fail.
        if (sh.ageMonths < 0) {
            ++building;
        } else if (building > 0) {
            r.fail(ship(c, n) + ": in service behind a ship under construction");
        }
        checkLegs(s, c, n, type, r);
    }
    if (building > 1) r.fail(company(c) + ": " + std::to_string(building) + " ships under construction");
    // Slots beyond the count must be blank but for the age, which keeps drifting; a leftover
    // descriptor or leg means that a removed ship was not cleared away completely.
    for (int n = p.shipCount + 1; n <= kShipSlots; ++n) {
        const Ship& sh = p.ships[at(n)];
        if (!sh.descriptor.empty() || sh.route != std::array<int, kLegs + 1>{} || !freeSlotAge(sh.ageMonths))
            r.fail(ship(c, n) + " past shipCount " + std::to_string(p.shipCount) + ": descriptor \"" +
                   sh.descriptor + "\", ageMonths " + std::to_string(sh.ageMonths) + ", legs " +
                   std::to_string(sh.route[1]) + " " + std::to_string(sh.route[2]) + " " +
                   std::to_string(sh.route[3]));
    }
}

void checkHoldings(const GameState& s, int c, Report& r) {
    const Player& p = s.players[at(c)];
    // Cash may be negative, so only infinity and NaN are refused.
    if (!std::isfinite(p.cash)) r.fail(company(c) + ": cash " + number(p.cash));
    for (int g = 1; g <= kGoodCount; ++g) {
        const double stock = p.goodsStock[at(g)];
        // The finite test is needed beside the sign test, because NaN < 0 is false and would slip
        // through.
        if (!std::isfinite(stock) || stock < 0) r.fail(company(c) + ": stock of good " + std::to_string(g) + " " +
                                                        number(stock));
    }
    for (int j = 1; j <= kCompanySlots; ++j) {
        const double held = p.sharesHeld[at(j)];
        if (!std::isfinite(held) || held < 0)
            r.fail(company(c) + ": shares of company " + std::to_string(j) + " " + number(held));
    }
    // Every quarter's statement line is a sum of costs or earnings, none of them negative.
    for (std::size_t line = 0; line < p.expenses.size(); ++line) {
        if (p.expenses[line].hundredths < 0 || !std::isfinite(p.expenses[line].dm()))
            r.fail(company(c) + ": expenses[" + std::to_string(line) + "] " + number(p.expenses[line].value()));
    }
    for (std::size_t line = 0; line < p.income.size(); ++line) {
        if (p.income[line].hundredths < 0 || !std::isfinite(p.income[line].dm()))
            r.fail(company(c) + ": income[" + std::to_string(line) + "] " + number(p.income[line].value()));
    }
    if (p.freightPremium.hundredths < 0) r.fail(company(c) + ": freightPremium " + number(p.freightPremium.value()));
    // This figure is worked out from the state, so it can overflow or turn into NaN even where the
    // fields tested above are finite.
    if (!std::isfinite(Player::assetValue(s, c))) r.fail(company(c) + ": assets " + number(Player::assetValue(s, c)));
}

void checkShares(const GameState& s, Report& r) {
    for (int j = 1; j <= kCompanySlots; ++j) {
        double held = 0;
        // Adds up one company's shares over the four slots that shipowners can occupy, since
        // holdings that look fine singly may together exceed what exists. A NaN would pass the
        // comparison below, but checkHoldings has reported it by then.
        for (int h = 1; h <= 4; ++h) held += s.players[at(h)].sharesHeld[at(j)];
        if (held > ShareMarket::kSharesPerCompany)
            r.fail(company(j) + ": " + number(held) + " shares held by the slots 1 to 4");
    }
    for (int c = 1; c <= kCompanySlots; ++c) {
        const Player& p = s.players[at(c)];
        const double floor = c <= s.shipownerCount() ? kShipownerFloor : kPassiveFloor;
        // The shipyard company can never win, however high it climbs.
        const double top = c == kShipyardSlot ? HUGE_VAL : c == s.winner ? kWinningSharePrice : kTopSharePrice;
        const double price = p.sharePrice[3];
        // Comparing with the floor demands a whole number: 137.5 is not 137, so it fails.
        if (!std::isfinite(price) || price != std::floor(price) || price < floor || price > top)
            r.fail(company(c) + ": share price " + number(price));
        // The older prices are the current ones of earlier quarters, 0 before the game.
        for (int k = 1; k <= 2; ++k) {
            const double old = p.sharePrice[at(k)];
            // The ceiling is the same as for the current price, but the lower limit drops to 0 for
            // every company.
            if (!std::isfinite(old) || old != std::floor(old) || old < 0 || (c != kShipyardSlot && old > top))
                r.fail(company(c) + ": sharePrice[" + std::to_string(k) + "] " + number(old));
        }
        for (double h : p.shareHistory) {
            if (!std::isfinite(h) || h < 0) r.fail(company(c) + ": share history " + number(h));
        }
    }
}

void checkPrices(const GameState& s, Report& r) {
    for (int g = 1; g <= kGoodCount; ++g) {
        const auto& history = s.goods[at(g)].priceHistory;
        // Entry 4 must be at least 1, whereas entries 1 to 3 may still be 0.
        if (history[4] < 1) r.fail("good " + std::to_string(g) + ": world price " + std::to_string(history[4]));
        for (int k = 1; k < 4; ++k) {
            if (history[at(k)] < 0)
                r.fail("good " + std::to_string(g) + ": priceHistory[" + std::to_string(k) + "] " +
                       std::to_string(history[at(k)]));
        }
    }
    for (int i = 2; i <= 15; ++i) {
        const auto& level = s.ports[at(i)].priceLevel;
        const auto outside = [](int v) { return v < kLowestPortLevel || v > kHighestPortLevel; };
        // level[2] must lie in the range at all times, while level[1] may also be 0. So 0 and 31
        // pass together, but 26 and 50 do not.
        if (outside(level[2]) || (level[1] != 0 && outside(level[1])))
            r.fail("port " + std::to_string(i) + ": price levels " + std::to_string(level[1]) + " " +
                   std::to_string(level[2]));
    }
}

}  // namespace

std::string checkState(const GameState& state) {
    Report r;
    checkCalendar(state, r);
    // The later checks take their limits from shipownerCount() and the winner, so with a broken
    // calendar they would report misleading faults.
    if (!r.ok()) return r.text;
    for (int c = 1; c <= kCompanySlots; ++c) {
        checkFleet(state, c, r);
        checkHoldings(state, c, r);
    }
    checkShares(state, r);
    checkPrices(state, r);
    return r.text;
}

std::string checkOwnTurn(const GameState& before, const GameState& after) {
    Report r;
    const int p = before.currentPlayer;
    if (after.currentPlayer != p) return "the turn changed the current player";
    for (int c = 1; c <= kCompanySlots; ++c) {
        if (c == p) continue;
        const Player &b = before.players[at(c)], &a = after.players[at(c)];
        // Exact comparison of doubles is right here: a value nobody touched is still identical, so
        // no tolerance is needed.
        bool same = a.cash == b.cash && a.shipCount == b.shipCount && a.sharePrice == b.sharePrice &&
                    a.goodsStock == b.goodsStock && a.sharesHeld == b.sharesHeld && a.freightPremium == b.freightPremium;
        // Runs over all slots, not just those up to shipCount, so that a write into another
        // company's free slot shows as well.
        for (int n = 1; n <= kShipSlots; ++n) {
            const Ship &bs = b.ships[at(n)], &as = a.ships[at(n)];
            same = same && as.descriptor == bs.descriptor && as.route == bs.route && as.ageMonths == bs.ageMonths;
        }
        if (!same) r.fail(company(c) + ": changed by the turn of company " + std::to_string(p));
    }
    for (int g = 1; g <= kGoodCount; ++g) {
        if (after.goods[at(g)].priceHistory != before.goods[at(g)].priceHistory)
            r.fail("world price of good " + std::to_string(g) + " changed");
    }
    return r.text;
}

std::string checkTrade(const GameState& before, const GameState& after, ScreenId market) {
    Report r;
    const int p = before.currentPlayer;
    if (after.currentPlayer != p) return "the market changed the current player";
    // Only the visitor's cash and its stock or its holdings may change.
    for (int c = 1; c <= kCompanySlots; ++c) {
        const Player &b = before.players[at(c)], &a = after.players[at(c)];
        // Stands before the skip below because it binds the visitor too: a trade moves neither
        // fleets nor share prices.
        if (a.shipCount != b.shipCount || a.sharePrice != b.sharePrice) r.fail(company(c) + ": fleet or price changed");
        if (c == p) continue;
        if (a.cash != b.cash || a.goodsStock != b.goodsStock || a.sharesHeld != b.sharesHeld)
            r.fail(company(c) + ": changed by the visit of company " + std::to_string(p));
    }
    for (int g = 1; g <= kGoodCount; ++g) {
        if (after.goods[at(g)].priceHistory != before.goods[at(g)].priceHistory)
            r.fail("world price of good " + std::to_string(g) + " changed");
    }
    // The sums below take their prices from `after`, which is sound only once the prices are known
    // to be unchanged.
    if (!r.ok()) return r.text;

    const Player &b = before.players[at(p)], &a = after.players[at(p)];
    // The cash moves by exactly the value traded, at the prices that stood throughout.
    double traded = 0, scale = std::abs(b.cash) + std::abs(a.cash) + 1;
    if (market == ScreenId::GoodsMarket) {
        if (a.sharesHeld != b.sharesHeld) r.fail(company(p) + ": shares changed in the goods market");
        for (int g = 1; g <= kGoodCount; ++g) {
            // Stock falling from 10 to 4 gives 6 sold; a negative result means the stock grew.
            const double sold = b.goodsStock[at(g)] - a.goodsStock[at(g)];
            // The market only buys.
            if (sold < 0 || a.goodsStock[at(g)] < 0)
                r.fail(company(p) + ": stock of good " + std::to_string(g) + " from " + number(b.goodsStock[at(g)]) +
                       " to " + number(a.goodsStock[at(g)]));
            traded += sold * after.goods[at(g)].worldPrice();
            scale += std::abs(sold * after.goods[at(g)].worldPrice());
        }
        if (a.cash < b.cash) r.fail(company(p) + ": cash fell in the goods market");
    } else {
        if (a.goodsStock != b.goodsStock) r.fail(company(p) + ": goods changed in the share market");
        for (int c = 1; c <= kCompanySlots; ++c) {
            // A purchase comes out negative: a holding going from 5 to 8 gives -3, which at a
            // price of 40 adds -120 to `traded`, so the cash must fall by 120.
            const double sold = b.sharesHeld[at(c)] - a.sharesHeld[at(c)];
            if (a.sharesHeld[at(c)] < 0)
                r.fail(company(p) + ": holding of company " + std::to_string(c) + " " + number(a.sharesHeld[at(c)]));
            traded += sold * after.players[at(c)].sharePrice[3];
            scale += std::abs(sold * after.players[at(c)].sharePrice[3]);
        }
        // A purchase needs the cash for it, so no trade takes cash below 0 or,
        // when it was below 0 already, any lower.
        if (a.cash < std::min(b.cash, 0.0))
            r.fail(company(p) + ": cash from " + number(b.cash) + " to " + number(a.cash) + " in the share market");
    }
    // Cash rising from 1000 to 1500 for a sale worth 500 gives a scale of 3001 and so a tolerance
    // of about 0.000003: wide enough for rounding, far too narrow to hide a wrong price.
    if (std::abs(a.cash - b.cash - traded) > 1e-9 * scale)
        r.fail(company(p) + ": cash from " + number(b.cash) + " to " + number(a.cash) + " for a trade worth " +
               number(traded));
    return r.text;
}

}  // namespace sevantik::soak
