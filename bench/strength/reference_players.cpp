// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/strength/reference_players.h"

#include <algorithm>
#include <cmath>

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

enum class Orders { None, Greedy, Kombi };

struct Plan {
    bool sails = false;
    Orders orders = Orders::None;
    bool ownShares = false;
};

Plan planOf(Reference reference) {
    switch (reference) {
        case Reference::EndsTurns: return {};
        case Reference::StartShip: return {true, Orders::None, false};
        case Reference::Greedy: return {true, Orders::Greedy, false};
        case Reference::Patient: return {true, Orders::Kombi, false};
        case Reference::StartShipOwnShares: return {true, Orders::None, true};
        case Reference::PatientOwnShares: return {true, Orders::Kombi, true};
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

class ReferencePlayer final : public TurnPolicy {
public:
    explicit ReferencePlayer(Plan plan) : plan_(plan) {}

    void playTurn(GameState& state, int slot, RandomSource& draws, TurnLog& log) override {
        if (!plan_.sails) return;
        // Goods first: the cash they bring pays for orders and shares, and
        // with cash below zero no freight is offered.
        sellAllGoods(state, slot, log);
        if (plan_.orders == Orders::Greedy) orderGreedily(state, slot, log);
        if (plan_.orders == Orders::Kombi) orderKombi(state, slot, log);
        if (plan_.ownShares) coverOverdraft(state, slot, log);
        sailByMargin(state, slot, draws, log);
        if (plan_.ownShares) buyOwnShares(state, slot, log);
    }

    bool raises(const GameState&, int, const Bidding&) override { return false; }

private:
    static void sellAllGoods(GameState& state, int p, TurnLog& log) {
        for (int g = 1; g <= kGoodCount; ++g) {
            const double tonnes = state.players[at(p)].goodsStock[at(g)];
            if (tonnes > 0) sellGoodsNoted(state, p, g, tonnes, log);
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

    /// Waits until the shipyard takes the Kombi-Schiff. Holding its cash in
    /// its own shares, the company sells as many as the down payment needs
    /// once the credit is granted.
    void orderKombi(GameState& state, int p, TurnLog& log) const {
        const Design kombi{kKombi, kKombiCabins, kKombiTonnes};
        const int tenths = priceTenths(state, kombi);
        OrderRefusal refusal = orderRefusal(state, p, tenths);
        if (refusal == OrderRefusal::DownPayment && plan_.ownShares &&
            state.players[at(p)].shipCount < kMostShipsOrdered) {
            sellOwnShares(state, p, tenths * 20000.0 - state.players[at(p)].cash, log);
            refusal = orderRefusal(state, p, tenths);
        }
        if (refusal == OrderRefusal::None) book(state, p, kombi, log);
    }

    static void sellOwnShares(GameState& state, int p, double dm, TurnLog& log) {
        Player& player = state.players[at(p)];
        const double price = player.sharePrice[3];
        const double count = std::min(player.sharesHeld[at(p)], std::ceil(dm / price));
        if (count > 0) sellSharesNoted(state, p, p, count, log);
    }

    /// Cash below zero gets no freight offer: a company that holds its cash
    /// in shares sells as many as bring it back to zero.
    static void coverOverdraft(GameState& state, int p, TurnLog& log) {
        const double cash = state.players[at(p)].cash;
        if (cash < 0) sellOwnShares(state, p, -cash, log);
    }

    /// The freight offer the routes bring, taken when it pays more than the
    /// legs it takes would; then every ship's free legs to its best port.
    static void sailByMargin(GameState& state, int p, RandomSource& draws, TurnLog& log) {
        const ContractOffer offer = offerFreight(state, p, draws);
        if (offer.made) {
            const Ship& ship = state.players[at(p)].ships[at(offer.slot)];
            const ShipParticulars particulars = Ship::parseDescriptor(ship.descriptor);
            const double best = bestLeg(state, particulars).second;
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
        for (int s = 1; s <= player.shipCount; ++s) {
            Ship& ship = player.ships[at(s)];
            if (ship.ageMonths < 0) continue;
            const int target = bestLeg(state, Ship::parseDescriptor(ship.descriptor)).first;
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

    static void buyOwnShares(GameState& state, int p, TurnLog& log) {
        Player& player = state.players[at(p)];
        const double price = player.sharePrice[3];
        double held = 0;
        for (int h = 1; h <= kLastShippingCompany; ++h) held += state.players[at(h)].sharesHeld[at(p)];
        // All of it: the shares count for the credit as cash does, and sold
        // again they pay a down payment (see orderKombi).
        const double count = std::min(std::floor(player.cash / price), kSharesPerCompany - held);
        if (price > 0 && count >= 1) buySharesNoted(state, p, p, count, log);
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
    }
    return "";
}

std::unique_ptr<TurnPolicy> makeReference(Reference reference) {
    return std::make_unique<ReferencePlayer>(planOf(reference));
}

double legMargin(const GameState& state, const ShipParticulars& ship, int port) {
    const Port& where = state.ports[at(std::clamp(port, 0, kFreightPort))];
    const double D = routeDistance(where.rateCode), K = portClass(where.rateCode);
    const double t = ship.cargo, n = ship.cabins;
    double margin = -((D * t / 250 + D * n * 0.22) * kMeanDistanceFactor + t * K * 8 + n * 80 * K);
    margin -= n * 200 + t * 12;
    if (port == kHomePort || port == kFreightPort || port < 1) return margin;
    if (ship.type == kKombi || ship.type == kPassengerShip)
        margin += (D * 288 + 2880000) * (2 - 1 / K) * kMeanFareFactor / 3.4;
    if (ship.type != kPassengerShip) {
        const double price = state.goods[at(where.producedGood)].worldPrice();
        margin += t * price * (1 - where.priceLevel[2] / 100.0) - t * 10;
    }
    return margin;
}

std::pair<int, double> bestLeg(const GameState& state, const ShipParticulars& ship) {
    std::pair<int, double> best{kHomePort, legMargin(state, ship, kHomePort)};
    for (int v = kHomePort + 1; v <= kLastRealPort; ++v) {
        if (!portAllowed(state, v, ship.type)) continue;
        const double margin = legMargin(state, ship, v);
        if (margin > best.second) best = {v, margin};
    }
    return best;
}

}  // namespace sevantik::strength
