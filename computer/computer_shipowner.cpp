// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/computer_shipowner.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "computer/estimates.h"
#include "computer/view.h"
#include "rules/freight.h"
#include "rules/orders.h"
#include "rules/routes.h"
#include "rules/ship_prices.h"

namespace sevantik {

namespace {

constexpr int kKombi = 4;
constexpr int kRouteRows = 5;  // the route table has rows for five ships
constexpr double kMio = 1000000;

/// How a strength plays. A beginner sells everything at once, sends its
/// ships anywhere, takes every contract and orders whatever it can pay for;
/// the stronger ones reckon.
struct Style {
    bool roughRoutes = false;     ///< any port but home, by chance
    bool weighsFreight = false;   ///< a contract only when it pays more than the legs it takes
    bool forecasts = false;       ///< counts a pending forecast in prices
    bool holdsForecastRise = false;
    enum class Orders { Affordable, Kombi, BestReturn } orders = Orders::Affordable;
    /// Share of the cash above the reserve that goes into shares, and whose.
    double shareQuota = 0;
    bool choosesShares = false;  ///< the best expected gain, not only its own
    bool sellsWeakShips = false;
    double bidFactor = 0;  ///< of the ship's book value a bid may reach
    /// Debt costs nothing, so a strong player keeps its shares when a
    /// delivery leaves the cash below nothing, and forgoes the contract
    /// offers it would need cash for.
    bool carriesDebt = false;
    double ownShareWeight = 1;  ///< what its own shares' course counts for beside others'
};

// Waiting for the best ship beats a poor one that holds the yard, unless the
// one at hand comes near it.
constexpr double kGoodEnoughOrder = 0.8;
// How long a game is reckoned to last, in quarters from 1/88, when an order's worth is weighed.
constexpr double kReckonedQuarters = 22;
// A ship that earns less than this of its book value a quarter is put up for sale.
constexpr double kWeakReturn = 0.05;

const Style& styleOf(int strength) {
    static const Style beginner{true, false, false, false, Style::Orders::Affordable, 0, false, false, 0.6, false, 1};
    static const Style middle{false, true, false, true, Style::Orders::Kombi, 0.5, false, false, 0.8, false, 1};
    static const Style best{false, true, true, true, Style::Orders::BestReturn, 1.0, true, true, 1.0, true, 3};
    return strength <= 1 ? beginner : strength == 2 ? middle : best;
}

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

class Turn {
public:
    Turn(const Style& style, UniformRandom& own, GameState& state, int slot, RandomSource& draws, TurnLog& log)
        : style_(style), own_(own), state_(state), slot_(slot), draws_(draws), log_(log) {}

    void play() {
        sellGoods();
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
                expectedNextPrice(v, g, true) > v.worldPrice(g) * 1.01)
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

    /// What the company could pay for an order if it sold its shares: the
    /// shipyard's credit looks at the assets, the down payment at the cash.
    bool couldAfford(const View& v, const ShipDesign& d) const {
        const double price = designPrice(v, d) * kMio;
        double assets = v.own.cash;
        for (int c = 1; c <= kCompanySlots; ++c)
            assets += v.sharePrice[static_cast<std::size_t>(c)][3] * v.own.sharesHeld[static_cast<std::size_t>(c)];
        for (int g = 1; g <= kGoodCount; ++g) assets += v.worldPrice(g) * v.own.goodsStock[static_cast<std::size_t>(g)];
        // Every share can be sold for the down payment, which the credit's bound covers.
        return price <= assets;
    }

    bool orderPossible(const View& v) const {
        if (v.shipOrderedThisTurn || v.own.shipCount >= kRouteRows) return false;
        // Paying off a debt for an order would sell the shares whose rise
        // carries the company; a player who carries debt orders once it is paid.
        if (style_.carriesDebt && v.own.cash < 0) return false;
        return !orderPending(v.own);
    }

    /// What ordering the design now is worth over the quarters the game may
    /// still last: its profits once delivered, less the tenth of its price
    /// the delivery costs the company's value and its wear.
    double orderValue(const View& v, const ShipDesign& d) const {
        const double horizon = std::max(6.0, kReckonedQuarters - quartersPlayed(v));
        const double building = std::ceil(designBuildMonths(v, d) / 3.0);
        const double sailing = std::max(0.0, horizon - building);
        const double price = designPrice(v, d) * kMio;
        return expectedQuarterProfit(v, d, 0, style_.forecasts) * sailing - 0.1 * price - 0.015 * price * sailing;
    }

    std::optional<ShipDesign> chooseOrder(const View& v) {
        if (!orderPossible(v)) return std::nullopt;
        const std::vector<ShipDesign> designs = allDesigns(v);
        switch (style_.orders) {
        case Style::Orders::Affordable: {
            // The dearest type it can pay for, as it comes from the yard.
            std::optional<ShipDesign> pick;
            for (const ShipDesign& d : designs) {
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
        case Style::Orders::BestReturn: {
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
        }
        return std::nullopt;
    }

    void order() {
        const View v = view();
        const std::optional<ShipDesign> d = chooseOrder(v);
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
            std::vector<int> ports;
            for (int port = 2; port <= 15; ++port)
                if (portAllowed(v.ports, port, d.type)) ports.push_back(port);
            if (ports.empty()) return kHomePort;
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
        if (c > v.shipownerCount && c != kShipyardSlot) {
            const double drift = v.level == 1 ? 4.0 : v.level == 2 ? 4.5 : 5.0;
            return drift / price[3];
        }
        if (c == kShipyardSlot) return -0.5 / price[3];
        // A shipowner's company: its recent course, and for its own the
        // shares it holds come back to it in its value.
        const double recent = price[2] > 0 ? (price[3] - price[2]) : 0;
        const double older = price[1] > 0 && price[2] > 0 ? (price[2] - price[1]) : recent;
        double trend = std::max(0.0, (recent + older) / 2);
        if (c == v.slot) trend = std::max(trend, 2.0) * style_.ownShareWeight;
        return trend / price[3];
    }

    void buyShares() {
        if (style_.shareQuota <= 0) return;
        // Cash for a wanted ship stays put until the shipyard can take it.
        const double spare = (me().cash) * style_.shareQuota;
        if (spare <= 0) return;
        const View v = view();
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
        const double price = state_.players[static_cast<std::size_t>(company)].sharePrice[3];
        if (price <= 0) return;
        // The market takes no more than the slots leave; ask for less until it does.
        for (double count = std::floor(spare / price); count >= 100; count = std::floor(count / 2))
            if (buySharesNoted(state_, slot_, company, count, log_)) break;
    }

    void offerShip() {
        if (!style_.sellsWeakShips || !wanted_ || state_.shipMarketClosedThisTurn) return;
        const View v = view();
        int inService = 0;
        for (int s = 1; s <= v.own.shipCount; ++s) inService += v.ship(s).ageMonths >= 0;
        if (inService < 2) return;
        // The ship that earns least for what it is worth goes.
        int worst = 0;
        double worstReturn = kWeakReturn;
        for (int s = 1; s <= v.own.shipCount; ++s) {
            const Ship& ship = v.ship(s);
            if (ship.ageMonths < 0) continue;
            const ShipDesign d = designOf(ship);
            const double book = bookValue(v, d, ship.ageMonths) * kMio;
            if (book <= 0) continue;
            const double r = expectedQuarterProfit(v, d, ship.ageMonths, style_.forecasts) / book;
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
};

}  // namespace

ComputerShipowner::ComputerShipowner(int strength, std::uint64_t gameSeed, int slot)
    : strength_(std::clamp(strength, 1, 3)),
      own_(gameSeed ^ (0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(slot + 1))) {}

void ComputerShipowner::playTurn(GameState& state, int slot, RandomSource& draws, TurnLog& log) {
    Turn(styleOf(strength_), own_, state, slot, draws, log).play();
}

bool ComputerShipowner::raises(const GameState& state, int bidder, const Bidding& bidding) {
    const Style& style = styleOf(strength_);
    const View v = viewOf(state, bidder);
    if (v.own.shipCount >= kRouteRows) return false;
    const Ship& offered = state.players[static_cast<std::size_t>(bidding.seller)].ships[static_cast<std::size_t>(bidding.slot)];
    const ShipDesign d = designOf(offered);
    if (d.type < 1 || d.type > kShipTypeCount) return false;
    // The screen shows the ship's type, cargo and cabins, and the opening bid
    // tells its valuation, from which its wear can be read.
    const int base = v.shipTypes[static_cast<std::size_t>(d.type)].basePrice;
    const double newValue = base + 0.025 * (d.cabins / 10) + 1.5 * (d.cargo / 1000);
    const double wear = newValue > 0 ? std::clamp(bidding.value / newValue, 0.0, 0.9) : 0;
    const double price = unroundedShipPrice(base, d.cabins, d.cargo);
    double worth = style.bidFactor * price * wear;
    if (style.sellsWeakShips) worth += 2 * expectedQuarterProfit(v, d, 0, style.forecasts) / kMio;
    return bidding.bid + 1 <= worth;
}

}  // namespace sevantik
