// SPDX-License-Identifier: GPL-3.0-or-later
// A computer shipowner for the tests of what surrounds one: every turn it
// does a little of everything through the rules, the draws of the freight
// offer included, and it raises any other's bid below its limit. The real computer
// shipowner's choices would make these tests about its play instead.
#pragma once

#include "computer/policy.h"
#include "rules/freight.h"
#include "rules/orders.h"
#include "rules/routes.h"
#include "rules/trades.h"

namespace sevantik::testing {

class BusyPolicy final : public TurnPolicy {
public:
    explicit BusyPolicy(int bidLimitMio = 0) : limit_(bidLimitMio) {}

    void playTurn(GameState& state, int slot, RandomSource& draws, TurnLog& log) override {
        Player& me = state.players[static_cast<std::size_t>(slot)];
        // The routes, as a human opens them: the offer first. Contracts of
        // three months are declined.
        const ContractOffer offer = offerFreight(state, slot, draws);
        if (offer.made) {
            TurnEvent e{};
            e.slot = offer.slot;
            e.months = offer.months;
            e.dm = me.freightPremium.dm();
            e.kind = offer.months < 3 && acceptFreight(state, slot, offer) ? TurnEvent::Kind::FreightTaken
                                                                          : TurnEvent::Kind::FreightDeclined;
            log.events.push_back(e);
        }
        visitRoutes(state);
        for (int s = 1; s <= me.shipCount; ++s) {
            bool moved = false;
            for (int leg = 1; leg <= kLegs; ++leg) moved = advanceLeg(state, slot, s, leg) || moved;
            if (!moved) continue;
            TurnEvent e{};
            e.kind = TurnEvent::Kind::Legs;
            e.slot = s;
            e.ports = me.ships[static_cast<std::size_t>(s)].route;
            log.events.push_back(e);
        }
        for (int g = 1; g <= kGoodCount; ++g) {
            TurnEvent e{};
            e.kind = TurnEvent::Kind::GoodsSold;
            e.good = g;
            e.tonnes = me.goodsStock[static_cast<std::size_t>(g)];
            e.dm = e.tonnes * state.goods[static_cast<std::size_t>(g)].worldPrice();
            if (sellGoods(state, slot, g, e.tonnes)) log.events.push_back(e);
        }
        // Its own shares: bought with spare cash, sold when the cash runs out.
        TurnEvent shares{};
        shares.company = slot;
        shares.count = 1000;
        shares.dm = shares.count * me.sharePrice[3];
        if (me.cash > 2 * shares.dm && buyShares(state, slot, slot, shares.count)) {
            shares.kind = TurnEvent::Kind::SharesBought;
            log.events.push_back(shares);
        } else if (me.cash < 0 && sellShares(state, slot, slot, shares.count)) {
            shares.kind = TurnEvent::Kind::SharesSold;
            log.events.push_back(shares);
        }
        if (bookOrder(state, slot, 1, 0, 1000) == OrderRefusal::None) {
            TurnEvent e{};
            e.kind = TurnEvent::Kind::Ordered;
            e.type = 1;
            e.tonnes = 1000;
            e.dm = shipPrice(state, 1, 0, 1000) * 1e6;
            e.months = -me.ships[static_cast<std::size_t>(me.shipCount)].ageMonths;
            log.events.push_back(e);
        }
        // The second ship goes up for auction once two are in service.
        if (me.shipCount >= 2 && me.ships[2].ageMonths >= 0) {
            log.offeredSlot = 2;
            TurnEvent e{};
            e.kind = TurnEvent::Kind::ShipOffered;
            e.slot = 2;
            log.events.push_back(e);
        }
    }

    bool raises(const GameState&, int bidder, const Bidding& bidding) override {
        return bidding.highBidder != bidder && bidding.bid < limit_;
    }

private:
    int limit_;
};

}  // namespace sevantik::testing
