// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/strength/reference_players.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rules/freight.h"
#include "rules/orders.h"
#include "rules/routes.h"
#include "rules/ship_prices.h"
#include "rules/trades.h"

namespace sevantik::strength {

namespace {

constexpr int kKombi = 4;
constexpr int kPassengerShip = 6;
constexpr int kLastRealPort = 15;
constexpr int kMostShipsOrdered = 5;  // the shipyard's berths
// The quarter's draws on average: the distance cost's factor r/1.4 + 1 and the fares' r/1.6 + 1.
constexpr double kMeanDistanceFactor = 1 + 0.5 / 1.4;
constexpr double kMeanFareFactor = 1 + 0.5 / 1.6;
// A Kombi-Schiff with the fewest cabins: cabins cost fees and wages and bring
// no fare. The tonnage hardly matters: 8000 t take no longer to build, but
// the credit for them comes a little later, and the 2000 t more earn back
// the delay only about when the game ends; 6000 t win as often, a quarter sooner.
constexpr int kKombiCabins = 200;
constexpr int kKombiTonnes = 6000;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

enum class Orders { None, Greedy, Kombi, KombiMostCargo };
enum class Shares { None, Own, Trend };
enum class Bids { None, Worth, Always };

struct Plan {
    bool sails = false;
    Orders orders = Orders::None;
    Shares shares = Shares::None;
    /// Sells shares to bring cash below zero back to zero, so that freight is
    /// offered; the others carry the debt, which costs nothing, and keep
    /// the shares that carry the company's value.
    bool coversOverdraft = false;
    /// Holds a good forecast to rise and values loads by the forecast.
    bool forecasts = false;
    Bids bids = Bids::None;
};

Plan planOf(Reference reference) {
    switch (reference) {
        case Reference::EndsTurns: return {};
        case Reference::StartShip: return {true, Orders::None, Shares::None, false, false, Bids::None};
        case Reference::Greedy: return {true, Orders::Greedy, Shares::None, false, false, Bids::None};
        case Reference::Patient: return {true, Orders::Kombi, Shares::None, false, false, Bids::None};
        case Reference::StartShipOwnShares: return {true, Orders::None, Shares::Own, true, false, Bids::None};
        case Reference::PatientOwnShares: return {true, Orders::Kombi, Shares::Own, true, false, Bids::None};
        case Reference::Strategist: return {true, Orders::KombiMostCargo, Shares::Own, false, true, Bids::Worth};
        case Reference::TrendShares: return {true, Orders::KombiMostCargo, Shares::Trend, false, true, Bids::Worth};
        case Reference::Overbidder: return {true, Orders::Kombi, Shares::Own, true, false, Bids::Always};
    }
    return {};
}

struct Design {
    int type = 0;
    int cabins = 0;
    int cargo = 0;
};

int priceTenths(const GameState& state, const Design& d) {
    return shipPriceTenths(state.shipTypes[at(d.type)].basePrice, d.cabins, d.cargo);
}

/// The expected DM a ship adds in a quarter of three legs at its best port.
double quarterMargin(const GameState& state, const Design& d) {
    return 3 * bestLeg(state, ShipParticulars{d.cargo, d.cabins, d.type}).second;
}

// A pending forecast: it resolves in a quarter with a chance of 31 in 100 and
// moves the price by 5 to 20 %.
constexpr double kForecastChance = 0.31;
constexpr double kMeanForecastMove = 0.125;
constexpr double kMeanPriceMove = 1.005;  // (90 + 21 r) / 100 at its mean
constexpr double kStorage = 10;           // DM a tonne a quarter
constexpr int kRouteRows = 5;             // the route table has rows for five ships
constexpr double kMio = 1000000;

/// What a pending forecast adds to a price, as a share of it: it comes true
/// always at level 1, three times in four at level 2, every other time at 3.
double forecastGain(const GameState& state, int good) {
    if (state.forecastPending != 0 || state.forecastGood != good) return 0;
    const double trueChance = state.level <= 1 ? 1.0 : state.level == 2 ? 0.75 : 0.5;
    const double sign = state.forecastDirection == 1 ? 1.0 : -1.0;
    return kForecastChance * kMeanForecastMove * sign * (2 * trueChance - 1);
}

class ReferencePlayer final : public TurnPolicy {
public:
    explicit ReferencePlayer(Plan plan) : plan_(plan) {}

    void playTurn(GameState& state, int slot, RandomSource& draws, TurnLog& log) override {
        if (!plan_.sails) return;
        // Goods first: the cash they bring pays for orders and shares, and
        // with cash below zero no freight is offered.
        sellGoods(state, slot, log);
        if (plan_.orders == Orders::Greedy) orderGreedily(state, slot, log);
        if (plan_.orders == Orders::Kombi) orderKombi(state, slot, log);
        if (plan_.orders == Orders::KombiMostCargo) orderLargestKombi(state, slot, log);
        if (plan_.coversOverdraft) raiseCash(state, slot, 0, log);
        sailByMargin(state, slot, draws, log);
        if (plan_.shares == Shares::Own) buyOwnShares(state, slot, log);
        if (plan_.shares == Shares::Trend) buyTrendingShares(state, slot, log);
    }

    bool raises(const GameState& state, int bidder, const Bidding& bidding) override {
        // The auction asks only while the money check lets the bidder raise.
        if (plan_.bids == Bids::Always) return true;
        if (plan_.bids == Bids::None || state.players[at(bidder)].shipCount >= kRouteRows) return false;
        return bidding.bid + 1 <= worthMio(state, bidding);
    }

private:
    /// Book value and three quarters of a quarter's profit. The screen shows
    /// the ship's type, cargo and cabins; its wear shows in the valuation
    /// that the opening bid tells.
    static double worthMio(const GameState& state, const Bidding& bidding) {
        const Ship& offered = state.players[at(bidding.seller)].ships[at(bidding.slot)];
        const ShipParticulars ship = Ship::parseDescriptor(offered.descriptor);
        if (ship.type < 1 || ship.type > kShipTypeCount) return 0;
        const int base = state.shipTypes[at(ship.type)].basePrice;
        const double asNew = base + 0.025 * (ship.cabins / 10) + 1.5 * (ship.cargo / 1000);
        const double wear = asNew > 0 ? std::clamp(bidding.value / asNew, 0.0, 0.9) : 0;
        const double ageMonths = std::max(0.0, 180 - 200 * wear);
        const double book = unroundedShipPrice(base, ship.cabins, ship.cargo) * wear;
        const double profit = 3 * (bestLeg(state, ship, true).second - ageMonths * 8000);
        return book + 0.75 * std::max(0.0, profit) / kMio;
    }

    void sellGoods(GameState& state, int p, TurnLog& log) const {
        for (int g = 1; g <= kGoodCount; ++g) {
            const double tonnes = state.players[at(p)].goodsStock[at(g)];
            if (tonnes <= 0) continue;
            const double price = state.goods[at(g)].worldPrice();
            double kept = 0;
            // Kept while the forecast's rise is worth more than a quarter's
            // storage, up to a stock worth a quarter of the company: every
            // load bought adds to it while the forecast stays pending, and a
            // forecast that comes out the other way costs that stock an eighth.
            if (plan_.forecasts && forecastGain(state, g) * price > kStorage)
                kept = std::min(tonnes, std::floor(state.players[at(p)].sharePrice[3] * kMio / 4 / price));
            if (tonnes > kept) sellGoodsNoted(state, p, g, tonnes - kept, log);
        }
    }

    static void book(GameState& state, int p, const Design& d, TurnLog& log) {
        if (bookOrder(state, p, d.type, d.cabins, d.cargo) != OrderRefusal::None) return;
        const int tenths = priceTenths(state, d);
        TurnEvent ordered{};
        ordered.kind = TurnEvent::Kind::Ordered;
        ordered.slot = state.players[at(p)].shipCount;
        ordered.type = d.type;
        ordered.cabins = d.cabins;
        ordered.tonnes = d.cargo;
        ordered.dm = tenths * 100000.0;
        ordered.months = buildMonths(tenths);
        log.events.push_back(ordered);
    }

    /// Of every ship the shipyard's configuration allows and would take now,
    /// the one that earns most in a quarter; none that would lose money.
    static void orderGreedily(GameState& state, int p, TurnLog& log) {
        Design best{};
        double bestMargin = 0;
        int bestTenths = 0;
        for (int t = 1; t <= kShipTypeCount; ++t) {
            const ShipType& type = state.shipTypes[at(t)];
            for (int cargo = type.minCargo; cargo <= type.maxCargo; cargo += 1000) {
                for (int cabins = type.minCabins; cabins <= type.maxCabins; cabins += 50) {
                    const Design d{t, cabins, cargo};
                    const int tenths = priceTenths(state, d);
                    if (orderRefusal(state, p, tenths) != OrderRefusal::None) continue;
                    const double margin = quarterMargin(state, d);
                    if (margin > bestMargin || (margin == bestMargin && best.type != 0 && tenths < bestTenths)) {
                        best = d;
                        bestMargin = margin;
                        bestTenths = tenths;
                    }
                }
            }
        }
        if (best.type != 0) book(state, p, best, log);
    }

    /// Whether the shipyard takes the design now; a company that holds its
    /// cash in shares sells as many as the down payment needs once the
    /// credit is granted.
    bool orderable(GameState& state, int p, const Design& d, TurnLog& log) const {
        const int tenths = priceTenths(state, d);
        OrderRefusal refusal = orderRefusal(state, p, tenths);
        if (refusal == OrderRefusal::DownPayment && plan_.shares != Shares::None &&
            state.players[at(p)].shipCount < kMostShipsOrdered) {
            raiseCash(state, p, tenths * 20000.0, log);
            refusal = orderRefusal(state, p, tenths);
        }
        return refusal == OrderRefusal::None;
    }

    /// Waits until the shipyard takes the Kombi-Schiff.
    void orderKombi(GameState& state, int p, TurnLog& log) const {
        const Design kombi{kKombi, kKombiCabins, kKombiTonnes};
        if (orderable(state, p, kombi, log)) book(state, p, kombi, log);
    }

    /// The Kombi-Schiff of 200 cabins with the most cargo the credit grants now.
    void orderLargestKombi(GameState& state, int p, TurnLog& log) const {
        const ShipType& kombi = state.shipTypes[at(kKombi)];
        for (int cargo = kombi.maxCargo; cargo >= kombi.minCargo; cargo -= 1000) {
            const Design d{kKombi, kKombiCabins, cargo};
            const OrderRefusal refusal = orderRefusal(state, p, priceTenths(state, d));
            if (refusal != OrderRefusal::Credit && refusal != OrderRefusal::DownPayment &&
                refusal != OrderRefusal::None)
                return;  // the shipyard takes no order now, whatever its size
            if (orderable(state, p, d, log)) return book(state, p, d, log);
        }
    }

    /// Sells shares until the cash reaches `dm`, those of the worst course first, then goods.
    static void raiseCash(GameState& state, int p, double dm, TurnLog& log) {
        Player& player = state.players[at(p)];
        std::vector<int> held;
        for (int c = 1; c <= kCompanySlots; ++c)
            if (player.sharesHeld[at(c)] > 0 && state.players[at(c)].sharePrice[3] > 0) held.push_back(c);
        std::stable_sort(held.begin(), held.end(),
                         [&](int a, int b) { return shareTrend(state, a) < shareTrend(state, b); });
        for (int c : held) {
            if (player.cash >= dm) return;
            const double price = state.players[at(c)].sharePrice[3];
            const double count = std::min(player.sharesHeld[at(c)], std::ceil((dm - player.cash) / price));
            if (count > 0) sellSharesNoted(state, p, c, count, log);
        }
        // Then the goods held for a forecast rise.
        for (int g = 1; g <= kGoodCount && player.cash < dm; ++g) {
            const double price = state.goods[at(g)].worldPrice();
            const double tonnes = std::min(player.goodsStock[at(g)], std::ceil((dm - player.cash) / price));
            if (tonnes > 0) sellGoodsNoted(state, p, g, tonnes, log);
        }
    }

    /// The freight offer the routes bring, taken when it pays more than the
    /// legs it takes would; then every ship's free legs to its best port.
    void sailByMargin(GameState& state, int p, RandomSource& draws, TurnLog& log) const {
        const bool forecast = plan_.forecasts;
        const ContractOffer offer = offerFreight(state, p, draws);
        if (offer.made) {
            const Ship& ship = state.players[at(p)].ships[at(offer.slot)];
            const ShipParticulars particulars = Ship::parseDescriptor(ship.descriptor);
            const double best = bestLeg(state, particulars, forecast).second;
            const double contract = offer.premiumHundredths * 10000.0 +
                                    offer.months * (legMargin(state, particulars, kFreightPort) - best);
            TurnEvent event{};
            event.slot = offer.slot;
            event.months = offer.months;
            event.dm = offer.premiumHundredths * 10000.0;
            event.kind = contract > 0 && acceptFreight(state, p, offer) ? TurnEvent::Kind::FreightTaken
                                                                        : TurnEvent::Kind::FreightDeclined;
            log.events.push_back(event);
        }
        visitRoutes(state);
        Player& player = state.players[at(p)];
        for (int s = 1; s <= std::min(player.shipCount, kRouteRows); ++s) {
            Ship& ship = player.ships[at(s)];
            if (ship.ageMonths < 0) continue;
            const int target = bestLeg(state, Ship::parseDescriptor(ship.descriptor), forecast).first;
            for (int leg = 1; leg <= kLegs; ++leg) {
                // A leg goes round the allowed ports once at most; a freight leg stays.
                for (int click = 0; click < kFreightPort && ship.route[at(leg)] != target; ++click) {
                    if (!advanceLeg(state, p, s, leg)) break;
                }
            }
            TurnEvent legs{};
            legs.kind = TurnEvent::Kind::Legs;
            legs.slot = s;
            legs.ports = ship.route;
            log.events.push_back(legs);
        }
    }

    /// Shares of company c the market still has: the slots 1..4 hold the rest.
    static double sharesLeft(const GameState& state, int c) {
        double held = 0;
        for (int h = 1; h <= kLastShippingCompany; ++h) held += state.players[at(h)].sharesHeld[at(c)];
        return kSharesPerCompany - held;
    }

    static void buyOwnShares(GameState& state, int p, TurnLog& log) {
        Player& player = state.players[at(p)];
        const double price = player.sharePrice[3];
        // All of it: the shares count for the credit as cash does, and sold
        // again they pay a down payment (see orderable).
        const double count = std::min(std::floor(player.cash / price), sharesLeft(state, p));
        if (price > 0 && count >= 1) buySharesNoted(state, p, p, count, log);
    }

    /// All the cash into the shares of the best course, its own, a rival's or
    /// a passive company's; holdings whose course fell behind by more than a
    /// point a quarter move over. In debt it keeps what it holds.
    static void buyTrendingShares(GameState& state, int p, TurnLog& log) {
        Player& player = state.players[at(p)];
        if (player.cash < 0) return;
        // Its own first among equals.
        std::vector<int> companies{p};
        for (int c = 1; c <= kLastShippingCompany; ++c)
            if (c != p && state.players[at(c)].sharePrice[3] > 0) companies.push_back(c);
        std::stable_sort(companies.begin(), companies.end(),
                         [&](int a, int b) { return shareTrend(state, a) > shareTrend(state, b); });
        const double top = shareTrend(state, companies.front());
        for (int c = 1; c <= kCompanySlots; ++c) {
            const double held = player.sharesHeld[at(c)];
            if (held > 0 && shareTrend(state, c) < top - 0.01) sellSharesNoted(state, p, c, held, log);
        }
        for (int c : companies) {
            const double price = state.players[at(c)].sharePrice[3];
            const double count = std::min(std::floor(player.cash / price), sharesLeft(state, c));
            if (count >= 1) buySharesNoted(state, p, c, count, log);
            if (player.cash < price) return;
        }
    }

    Plan plan_;
};

}  // namespace

std::string_view referenceName(Reference reference) {
    switch (reference) {
        case Reference::EndsTurns: return "ends-turns";
        case Reference::StartShip: return "start-ship";
        case Reference::Greedy: return "greedy";
        case Reference::Patient: return "patient";
        case Reference::StartShipOwnShares: return "start-ship+shares";
        case Reference::PatientOwnShares: return "patient+shares";
        case Reference::Strategist: return "strategist";
        case Reference::TrendShares: return "trend-shares";
        case Reference::Overbidder: return "overbidder";
    }
    return "";
}

std::string_view referenceLabel(Reference reference) {
    switch (reference) {
        case Reference::EndsTurns: return "ends turns only";
        case Reference::StartShip: return "start ship only: best-margin legs, sells all, takes good freight";
        case Reference::Greedy: return "greedy: orders the best ship it can afford at once";
        case Reference::Patient: return "patient: waits for Kombi-Schiffe of 200 cabins";
        case Reference::StartShipOwnShares: return "start ship only, spare cash into own shares";
        case Reference::PatientOwnShares: return "patient, spare cash into own shares";
        case Reference::Strategist:
            return "strategist: largest Kombi-Schiffe, own shares, carries debt, forecasts, bids to worth";
        case Reference::TrendShares: return "strategist, cash in the shares of best course";
        case Reference::Overbidder: return "overbidder: patient with own shares, raises every bid it can";
    }
    return "";
}

std::unique_ptr<TurnPolicy> makeReference(Reference reference) {
    return std::make_unique<ReferencePlayer>(planOf(reference));
}

namespace {

/// A leg's margin with the load valued at `worth` times the world price.
double margin(const GameState& state, const ShipParticulars& ship, int port, double (*worth)(const GameState&, int)) {
    const Port& where = state.ports[at(std::clamp(port, 0, kFreightPort))];
    const double D = routeDistance(where.rateCode), K = portClass(where.rateCode);
    const double t = ship.cargo, n = ship.cabins;
    double result = -((D * t / 250 + D * n * 0.22) * kMeanDistanceFactor + t * K * 8 + n * 80 * K);
    result -= n * 200 + t * 12;
    if (port == kHomePort || port == kFreightPort || port < 1) return result;
    if (ship.type == kKombi || ship.type == kPassengerShip)
        result += (D * 288 + 2880000) * (2 - 1 / K) * kMeanFareFactor / 3.4;
    if (ship.type != kPassengerShip) {
        const int good = where.producedGood;
        result += t * state.goods[at(good)].worldPrice() * (worth(state, good) - where.priceLevel[2] / 100.0) -
                  t * kStorage;
    }
    return result;
}

}  // namespace

double legMargin(const GameState& state, const ShipParticulars& ship, int port) {
    return margin(state, ship, port, [](const GameState&, int) { return 1.0; });
}

double forecastLegMargin(const GameState& state, const ShipParticulars& ship, int port) {
    return margin(state, ship, port,
                  [](const GameState& s, int good) { return kMeanPriceMove * (1 + forecastGain(s, good)); });
}

std::pair<int, double> bestLeg(const GameState& state, const ShipParticulars& ship, bool forecast) {
    const auto leg = [&](int v) {
        return forecast ? forecastLegMargin(state, ship, v) : legMargin(state, ship, v);
    };
    std::pair<int, double> best{kHomePort, leg(kHomePort)};
    for (int v = kHomePort + 1; v <= kLastRealPort; ++v) {
        if (!portAllowed(state, v, ship.type)) continue;
        const double m = leg(v);
        if (m > best.second) best = {v, m};
    }
    return best;
}

double expectedPrice(const GameState& state, int good) {
    return state.goods[at(good)].worldPrice() * kMeanPriceMove * (1 + forecastGain(state, good));
}

double shareTrend(const GameState& state, int c) {
    const auto& price = state.players[at(c)].sharePrice;
    if (price[3] <= 0) return 0;
    // A passive company's course is a random walk that climbs on average by
    // 4, 4.5 or 5 a quarter at levels 1 to 3 (floor(21 r - 6), floor(26 r - 8),
    // floor(31 r - 10)): its last quarters are mostly noise.
    if (c > state.shipownerCount() && c < kShipyardSlot)
        return (state.level <= 1 ? 4.0 : state.level == 2 ? 4.5 : 5.0) / price[3];
    if (price[1] > 0) return (price[3] - price[1]) / 2 / price[3];
    if (price[2] > 0) return (price[3] - price[2]) / price[3];
    return 0;
}

}  // namespace sevantik::strength
