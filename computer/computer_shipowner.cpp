// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/computer_shipowner.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "computer/estimates.h"
#include "computer/lookahead.h"
#include "computer/view.h"
#include "rules/freight.h"
#include "rules/orders.h"
#include "rules/routes.h"
#include "rules/ship_prices.h"
#include "rules/trades.h"

namespace sevantik {

namespace {

constexpr int kKombi = 4;
constexpr int kRouteRows = 5;  // the route table has rows for five ships
constexpr double kMio = 1000000;

// Waiting for the best ship beats a poor one that holds the yard, unless the
// one at hand comes near it.
constexpr double kGoodEnoughOrder = 0.8;
// How long a game is reckoned to last, in quarters from 1/88, when an order's worth is weighed.
constexpr double kReckonedQuarters = 22;
// A beginner sails to a port that pays at least this share of the best one's
// margin over staying at home.
constexpr double kRoughShare = 0.5;
// A fleet that earns less than this a quarter is renewed, in debt or not.
constexpr double kFadingFleet = 1000000;
// How long before its earnings fade a fleet is renewed, in months.
constexpr int kRenewalMonths = 24;
// How far the master looks ahead, in quarters.
constexpr int kHorizon = 12;

/// Quarters played since the game began, 1/88 counting as none.
int quartersPlayed(const View& view) { return (view.year - 1988) * 4 + view.quarter - 1; }

/// Every design the shipyard's configuration allows.
std::vector<ShipDesign> allDesigns(const View& view) {
    std::vector<ShipDesign> designs;
    for (int type = 1; type <= kShipTypeCount; ++type) {
        const ShipType& row = view.shipTypes[static_cast<std::size_t>(type)];
        for (int cargo = row.minCargo; cargo <= row.maxCargo; cargo += 1000)
            for (int cabins = row.minCabins; cabins <= row.maxCabins; cabins += 50)
                designs.push_back({type, cabins, cargo});
    }
    return designs;
}

/// A ship's expected profit over the next quarter, as it now is.
double shipQuarter(const View& v, int s, bool forecasts) {
    return expectedQuarterProfit(v, designOf(v.ship(s)), v.ship(s).ageMonths, forecasts);
}

class Turn {
public:
    Turn(const Style& style, UniformRandom& own, GameState& state, int slot, RandomSource& draws, TurnLog& log)
        : style_(style), own_(own), state_(state), slot_(slot), draws_(draws), log_(log) {}

    void play() {
        {
            // The last quarter's statement, the load it bought counted at its worth.
            const View v = view();
            lastResult_ = v.own.income[2].dm() - v.own.expenses[5].dm();
            for (int g = 1; g <= kGoodCount; ++g) lastResult_ += v.worldPrice(g) * v.own.goodsStock[static_cast<std::size_t>(g)];
        }
        sellGoods();
        if (style_.looksAhead) plan();
        order();
        routes();
        buyShares();
        offerShip();
    }

private:
    View view() const { return viewOf(state_, slot_); }
    Player& me() { return state_.players[static_cast<std::size_t>(slot_)]; }

    void sellGoods() {
        const View v = view();
        for (int g = 1; g <= kGoodCount; ++g) {
            const double tonnes = v.own.goodsStock[static_cast<std::size_t>(g)];
            if (tonnes <= 0) continue;
            if (style_.holdsForecastRise && v.forecastGood == g &&
                expectedNextPrice(v, g, true) > v.worldPrice(g) * 1.01 && v.own.cash >= 0)
                continue;
            sellGoodsNoted(state_, slot_, g, tonnes, log_);
        }
    }

    /// Sells shares until the cash reaches `dm`, its own last.
    void raiseCash(double dm) {
        for (int pass = 0; pass < 2 && me().cash < dm; ++pass) {
            for (int c = 1; c <= kCompanySlots && me().cash < dm; ++c) {
                const bool own = c == slot_;
                if (own != (pass == 1)) continue;
                const double held = me().sharesHeld[static_cast<std::size_t>(c)];
                const double price = state_.players[static_cast<std::size_t>(c)].sharePrice[3];
                if (held <= 0 || price <= 0) continue;
                const double count = std::min(held, std::ceil((dm - me().cash) / price));
                sellSharesNoted(state_, slot_, c, count, log_);
            }
        }
    }

    /// What the ships in service are expected to earn in a quarter, together,
    /// `monthsAhead` from now (their upkeep grows with their age).
    double fleetQuarter(const View& v, int monthsAhead = 0) const {
        double sum = 0;
        for (int s = 1; s <= v.own.shipCount; ++s)
            if (v.ship(s).ageMonths >= 0)
                sum += expectedQuarterProfit(v, designOf(v.ship(s)), v.ship(s).ageMonths + monthsAhead, style_.forecasts);
        return sum;
    }

    /// A fleet that loses money must be renewed, whatever the debt: without
    /// a new ship the company only sinks. It is renewed while its earnings
    /// fade, before the credit for a new one is gone.
    bool fleetSinking(const View& v) const {
        if (fleetQuarter(v, kRenewalMonths) < kFadingFleet) return true;
        // What the fleet did earn counts as well, where it was the same fleet:
        // the reckoning knows the ports' means, the statement the quarter.
        if (v.year == 1988 && v.quarter == 1) return false;
        for (int s = 1; s <= v.own.shipCount; ++s)
            if (v.ship(s).ageMonths < 3) return false;
        return lastResult_ < 0;
    }

    /// What the company could pay for an order if it sold its shares: the
    /// shipyard's credit looks at the assets, the down payment at the cash.
    bool couldAfford(const View& v, const ShipDesign& d) const {
        const double price = designPrice(v, d) * kMio;
        double assets = v.own.cash;
        for (int c = 1; c <= kCompanySlots; ++c)
            assets += v.sharePrice[static_cast<std::size_t>(c)][3] * v.own.sharesHeld[static_cast<std::size_t>(c)];
        for (int g = 1; g <= kGoodCount; ++g) assets += v.worldPrice(g) * v.own.goodsStock[static_cast<std::size_t>(g)];
        // Every share can be sold for the down payment, which the credit's bound covers.
        // A fleet that loses money is renewed on the shipyard's credit, whatever a beginner fears.
        return price <= assets && (v.own.cash >= style_.upFront * price || fleetSinking(v));
    }

    bool orderPossible(const View& v) const {
        if (v.shipOrderedThisTurn || v.own.shipCount >= kRouteRows || orderPending(v.own)) return false;
        if (fleetSinking(v)) return true;
        int ships = 0;
        for (int s = 1; s <= v.own.shipCount; ++s) ships += shipQuarter(v, s, style_.forecasts) >= 0;
        if (ships >= style_.fleet) return false;
        // Paying off a debt for an order would sell the shares whose rise
        // carries the company; a player who carries debt orders once it is paid.
        if (style_.carriesDebt && v.own.cash < 0) return false;
        return true;
    }

    /// What ordering the design now is worth over the quarters the game may
    /// still last: its profits once delivered, less the tenth of its price
    /// the delivery costs the company's value and its wear.
    double orderValue(const View& v, const ShipDesign& d) const {
        const double left = kReckonedQuarters - quartersPlayed(v);
        const double horizon = std::max(6.0, left);
        const double building = std::ceil(designBuildMonths(v, d) / 3.0);
        const double sailing = std::max(0.0, horizon - building);
        const double price = designPrice(v, d) * kMio;
        return expectedQuarterProfit(v, d, 0, style_.forecasts) * sailing - 0.1 * price - 0.015 * price * sailing;
    }

    std::optional<ShipDesign> bestOrder(const View& v) const {
        const std::vector<ShipDesign> designs = allDesigns(v);
        std::optional<ShipDesign> best, bestAffordable;
        double bestValue = 0, bestAffordableValue = 0;
        for (const ShipDesign& d : designs) {
            const double value = orderValue(v, d);
            if (value > bestValue) {
                best = d;
                bestValue = value;
            }
            if (value > bestAffordableValue && couldAfford(v, d)) {
                bestAffordable = d;
                bestAffordableValue = value;
            }
        }
        if (!bestAffordable || bestAffordableValue < kGoodEnoughOrder * bestValue) return std::nullopt;
        return bestAffordable;
    }

    std::optional<ShipDesign> chooseOrder(const View& v) const {
        if (!orderPossible(v)) return std::nullopt;
        switch (style_.orders) {
        case Style::Orders::Affordable: {
            // The dearest type it can pay for, as it comes from the yard.
            std::optional<ShipDesign> pick;
            for (const ShipDesign& d : allDesigns(v)) {
                const ShipType& row = v.shipTypes[static_cast<std::size_t>(d.type)];
                if (d.cargo != row.minCargo || d.cabins != row.minCabins || !couldAfford(v, d)) continue;
                if (!pick || designPrice(v, d) > designPrice(v, *pick)) pick = d;
            }
            return pick;
        }
        case Style::Orders::Kombi: {
            // Kombi-Schiffe with the fewest cabins, as much cargo as it can pay for.
            std::optional<ShipDesign> pick;
            for (int cargo = 6000; cargo <= 8000; cargo += 1000) {
                const ShipDesign d{kKombi, 200, cargo};
                if (couldAfford(v, d)) pick = d;
            }
            return pick;
        }
        case Style::Orders::BestReturn:
            return bestOrder(v);
        }
        return std::nullopt;
    }

    /// The style's order, or when the fleet must be renewed and that one
    /// cannot be had, the best design the credit allows.
    std::optional<ShipDesign> orderFor(const View& v) const {
        std::optional<ShipDesign> d = chooseOrder(v);
        // Only a player who weighs every design renews with a lesser one.
        if (d || style_.orders != Style::Orders::BestReturn || !orderPossible(v) || !fleetSinking(v)) return d;
        const std::vector<ShipDesign> designs = allDesigns(v);
        double bestValue = 0;
        for (const ShipDesign& design : designs) {
            if (design.type < 1 || design.type > kShipTypeCount) continue;
            const double value = orderValue(v, design);
            // A ship too small to carry the company renews nothing.
            if (expectedQuarterProfit(v, design, 0, style_.forecasts) < 2 * kFadingFleet) continue;
            if (value > bestValue && couldAfford(v, design)) {
                d = design;
                bestValue = value;
            }
        }
        return d;
    }

    /// The master weighs ordering and where its money goes by their course
    /// over the quarters ahead.
    void plan() {
        const View v = view();
        std::vector<std::optional<ShipDesign>> orders{std::nullopt};
        if (orderPossible(v)) {
            if (const auto d = bestOrder(v)) orders.push_back(d);
            for (int cargo = 6000; cargo <= 8000; cargo += 1000) {
                const ShipDesign kombi{kKombi, 200, cargo};
                if (couldAfford(v, kombi)) orders.push_back(kombi);
            }
        }
        // Reckoned with its spare cash in its own shares, whose rise its value
        // feeds back: another company's course, reckoned on, only looked
        // better over the quarters ahead than it played.
        Outlook best{};
        for (std::size_t i = 0; i < orders.size(); ++i) {
            const Plan p{orders[i], slot_, style_.reserveMio};
            const Outlook o = project(v, p, kHorizon, style_.forecasts);
            if (i == 0 || better(o, best)) {
                best = o;
                plannedOrder_ = orders[i];
            }
        }
        hasPlan_ = true;
    }

    void order() {
        const View v = view();
        std::optional<ShipDesign> d;
        if (hasPlan_) {
            d = orderPossible(v) ? plannedOrder_ : std::nullopt;
            if (!d) d = orderFor(v);
        } else {
            d = orderFor(v);
        }
        wanted_ = d.has_value();
        if (!d) return;
        raiseCash(designPrice(v, *d) * kMio / 5);
        if (bookOrder(state_, slot_, d->type, d->cabins, d->cargo) != OrderRefusal::None) return;
        TurnEvent e{};
        e.kind = TurnEvent::Kind::Ordered;
        e.type = d->type;
        e.cabins = d->cabins;
        e.tonnes = d->cargo;
        e.dm = designPrice(v, *d) * kMio;
        e.months = designBuildMonths(v, *d);
        e.slot = me().shipCount;
        log_.events.push_back(e);
    }

    int targetPort(const View& v, int s) {
        const ShipDesign d = designOf(v.ship(s));
        if (style_.roughRoutes) {
            // A beginner knows which ports pay well, not which pays best.
            double best = 0;
            bestPort(v, d, v.ship(s).ageMonths, false, &best);
            const double home = expectedLegProfit(v, d, v.ship(s).ageMonths, kHomePort, false);
            const double roughBar = home + (best - home) * kRoughShare;
            std::vector<int> ports;
            for (int port = 2; port <= 15; ++port)
                if (portAllowed(v.ports, port, d.type) &&
                    expectedLegProfit(v, d, v.ship(s).ageMonths, port, false) > roughBar)
                    ports.push_back(port);
            if (ports.empty()) return bestPort(v, d, v.ship(s).ageMonths, false);
            return ports[static_cast<std::size_t>(own_.next() * static_cast<double>(ports.size()))];
        }
        return bestPort(v, d, v.ship(s).ageMonths, style_.forecasts);
    }

    void routes() {
        // A contract is offered only to a company that is not in debt.
        if (me().cash < 0 && !style_.carriesDebt) raiseCash(0);
        const ContractOffer offer = offerFreight(state_, slot_, draws_);
        if (offer.made) {
            const View v = view();
            bool take = true;
            if (style_.weighsFreight) {
                const Ship& ship = v.ship(offer.slot);
                const ShipDesign d = designOf(ship);
                double best = 0;
                bestPort(v, d, ship.ageMonths, style_.forecasts, &best);
                const double legs = offer.months;
                const double freightLeg = expectedLegProfit(v, d, ship.ageMonths, kFreightPort, false);
                take = offer.premiumHundredths * 10000.0 + legs * freightLeg > legs * best;
            }
            TurnEvent e{};
            e.kind = take ? TurnEvent::Kind::FreightTaken : TurnEvent::Kind::FreightDeclined;
            e.slot = offer.slot;
            e.months = offer.months;
            e.dm = offer.premiumHundredths * 10000.0;
            if (take) acceptFreight(state_, slot_, offer);
            log_.events.push_back(e);
        }
        visitRoutes(state_);
        const View v = view();
        for (int s = 1; s <= std::min(v.own.shipCount, kRouteRows); ++s) {
            if (v.ship(s).ageMonths < 0) continue;
            TurnEvent e{};
            e.kind = TurnEvent::Kind::Legs;
            e.slot = s;
            for (int leg = 1; leg <= kLegs; ++leg) {
                const int target = targetPort(v, s);
                // The screen moves a leg on port by port; so does the computer.
                for (int step = 0; step < kFreightPort && me().ships[static_cast<std::size_t>(s)].route[leg] != target &&
                                   me().ships[static_cast<std::size_t>(s)].route[leg] != kFreightPort;
                     ++step)
                    if (!advanceLeg(state_, slot_, s, leg)) break;
                e.ports[leg] = me().ships[static_cast<std::size_t>(s)].route[leg];
            }
            log_.events.push_back(e);
        }
    }

    /// The expected gain of a share of company c over a quarter, per DM.
    double expectedReturn(const View& v, int c) const {
        const auto& price = v.sharePrice[static_cast<std::size_t>(c)];
        if (price[3] <= 0) return 0;
        if (c > v.shipownerCount || c == kShipyardSlot) return expectedPriceMove(v, c) / price[3] - (c == kShipyardSlot) * 0.5 / price[3];
        // A shipowner's company: its recent course, and for its own the
        // shares it holds come back to it in its value.
        double trend = std::max(0.0, expectedPriceMove(v, c));
        if (c == v.slot) trend = std::max(trend, 2.0) * style_.ownShareWeight;
        return trend / price[3];
    }

    /// A share's expected rise a quarter, per DM: a passive company's by the
    /// level's climb, a shipowner's by its last two quarters.
    double course(const View& v, int c) const {
        const auto& price = v.sharePrice[static_cast<std::size_t>(c)];
        if (price[3] <= 0) return 0;
        if (c > v.shipownerCount && c < kShipyardSlot) return expectedPriceMove(v, c) / price[3];
        if (price[1] > 0) return (price[3] - price[1]) / 2 / price[3];
        if (price[2] > 0) return (price[3] - price[2]) / price[3];
        return 0;
    }

    /// All its money in the shares of the best course, its own first among
    /// equals: what no longer leads is sold, but for a rival's.
    void rotateShares() {
        const View v = view();
        if (me().cash < 0) return;
        std::vector<int> companies{slot_};
        for (int c = 1; c <= kLastShippingCompany; ++c)
            if (c != slot_ && v.sharePrice[static_cast<std::size_t>(c)][3] > 0) companies.push_back(c);
        std::stable_sort(companies.begin(), companies.end(), [&](int a, int b) { return course(v, a) > course(v, b); });
        const double top = course(v, companies.front());
        for (int c = 1; c <= kCompanySlots; ++c) {
            const double held = me().sharesHeld[static_cast<std::size_t>(c)];
            // A rival's shares it keeps: held, they are shares the rival cannot
            // buy of its own.
            const bool rival = c != slot_ && c <= v.shipownerCount;
            if (held > 0 && course(v, c) < top && !rival) sellSharesNoted(state_, slot_, c, held, log_);
        }
        double left = me().cash - style_.reserveMio * kMio;
        for (int c : companies) {
            if (left < kMio) break;
            left -= buyUpTo(c, left);
        }
    }

    void buyShares() {
        // The master follows whichever shares lead, its own among them.
        if (style_.looksAhead) {
            rotateShares();
            return;
        }
        if (style_.shareQuota <= 0) return;
        const View v = view();
        // Cash for a wanted ship stays put until the shipyard can take it.
        const double spare = (me().cash - style_.reserveMio * kMio) * style_.shareQuota;
        if (spare <= 0) return;
        int company = slot_;
        if (style_.choosesShares) {
            double best = expectedReturn(v, slot_);
            for (int c = 1; c <= kLastShippingCompany; ++c) {
                if (c == slot_) continue;
                const double r = expectedReturn(v, c);
                if (r > best) {
                    best = r;
                    company = c;
                }
            }
        }
        double left = spare - buyUpTo(company, spare);
        if (!style_.choosesShares) return;
        // What the market would not sell of the first choice goes into the
        // next best: cash left idle earns nothing.
        std::vector<std::pair<double, int>> others;
        for (int c = 1; c <= kLastShippingCompany; ++c)
            if (c != company && expectedReturn(v, c) > 0) others.push_back({expectedReturn(v, c), c});
        std::sort(others.rbegin(), others.rend());
        for (const auto& [r, c] : others) {
            if (left < kMio) break;
            left -= buyUpTo(c, left);
        }
    }

    /// Buys company c's shares for up to `dm`, as many as the market takes,
    /// and returns what they cost.
    double buyUpTo(int c, double dm) {
        const double price = state_.players[static_cast<std::size_t>(c)].sharePrice[3];
        if (price <= 0) return 0;
        double spent = 0;
        // The market takes no more than the slots leave; ask for less until it does.
        for (double count = std::floor(dm / price); count >= 100;) {
            if (buySharesNoted(state_, slot_, c, count, log_)) {
                spent += count * price;
                count = std::floor((dm - spent) / price);
            } else {
                count = std::floor(count / 2);
            }
        }
        return spent;
    }

    void offerShip() {
        if (state_.shipMarketClosedThisTurn) return;
        const View v = view();
        int inService = 0;
        for (int s = 1; s <= v.own.shipCount; ++s) inService += v.ship(s).ageMonths >= 0;
        if (inService < 2) return;
        // The ship that earns least for what it is worth goes: one that loses
        // money always, a weak one when a better one is wanted.
        const double weak = wanted_ || orderPending(v.own) ? style_.weakReturn : 0;
        int worst = 0;
        double worstReturn = weak;
        for (int s = 1; s <= v.own.shipCount; ++s) {
            const Ship& ship = v.ship(s);
            if (ship.ageMonths < 0) continue;
            const ShipDesign d = designOf(ship);
            const double profit = shipQuarter(v, s, style_.forecasts);
            const double book = std::max(1.0, bookValue(v, d, ship.ageMonths)) * kMio;
            const double r = profit < 0 ? profit / book - 1 : profit / book;
            if (r < worstReturn) {
                worstReturn = r;
                worst = s;
            }
        }
        if (worst == 0) return;
        log_.offeredSlot = worst;
        TurnEvent e{};
        e.kind = TurnEvent::Kind::ShipOffered;
        e.slot = worst;
        log_.events.push_back(e);
    }

    const Style& style_;
    UniformRandom& own_;
    GameState& state_;
    const int slot_;
    RandomSource& draws_;
    TurnLog& log_;
    bool wanted_ = false;
    double lastResult_ = 0;
    bool hasPlan_ = false;
    std::optional<ShipDesign> plannedOrder_;  ///< the master's order, when it has looked ahead
};

}  // namespace

ComputerShipowner::ComputerShipowner(int strength, std::uint64_t gameSeed, int slot)
    : strength_(std::clamp(strength, 1, 4)),
      character_(characterOf(gameSeed, slot)),
      own_(gameSeed ^ (0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(slot + 1))) {}

void ComputerShipowner::playTurn(GameState& state, int slot, RandomSource& draws, TurnLog& log) {
    log.character = static_cast<int>(character_);
    Turn(styleOf(strength_, character_), own_, state, slot, draws, log).play();
}

bool ComputerShipowner::raises(const GameState& state, int bidder, const Bidding& bidding) {
    const Style& style = styleOf(strength_, character_);
    const View v = viewOf(state, bidder);
    if (v.own.shipCount >= kRouteRows) return false;
    const Ship& offered = state.players[static_cast<std::size_t>(bidding.seller)].ships[static_cast<std::size_t>(bidding.slot)];
    const ShipDesign d = designOf(offered);
    if (d.type < 1 || d.type > kShipTypeCount) return false;
    // The screen shows the ship's type, cargo and cabins, and the opening bid
    // tells its valuation, from which its age can be read.
    const int base = v.shipTypes[static_cast<std::size_t>(d.type)].basePrice;
    const double newValue = base + 0.025 * (d.cabins / 10) + 1.5 * (d.cargo / 1000);
    const double left = newValue > 0 ? bidding.value / newValue : 0;  // (180 - age) / 200
    const int age = std::clamp(static_cast<int>(std::lround(180 - 200 * left)), 0, 400);
    const double profit = expectedQuarterProfit(v, d, age, style.forecasts) / kMio;
    // A ship that would lose money is worth nothing to anyone.
    if (profit <= 0) return false;
    const double price = unroundedShipPrice(base, d.cabins, d.cargo);
    const double worth = style.bidFactor * price * std::clamp((90 - age / 2.0) / 100, 0.0, 0.9) +
                         style.bidProfitQuarters * profit;
    return bidding.bid + 1 <= worth;
}

}  // namespace sevantik
