// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/policy.h"

#include <cmath>

#include "rules/orders.h"
#include "rules/trades.h"
#include "rules/turns.h"

namespace sevantik {

namespace {

/// Makes a trade and notes it when it goes through.
template <typename Trade>
bool noted(GameState& state, int p, TurnEvent event, TurnLog& log, Trade trade) {
    // The amount is measured as the change in cash, not computed from a price, so it holds
    // whatever the trade itself books: cash going from 5000 to 3800 is logged as 1200. A refused
    // trade returns false and logs nothing.
    const double before = state.players[static_cast<std::size_t>(p)].cash;
    if (!trade()) return false;
    event.dm = std::abs(state.players[static_cast<std::size_t>(p)].cash - before);
    log.events.push_back(event);
    return true;
}

/// A buy or a sale of shares, noted.
bool sharesNoted(GameState& state, int p, TurnEvent::Kind kind, int company, double count, TurnLog& log) {
    TurnEvent e{};
    e.kind = kind;
    e.company = company;
    e.count = count;
    return noted(state, p, e, log, [&] {
        // Any kind other than SharesBought sells, so callers pass only the two share kinds.
        return kind == TurnEvent::Kind::SharesBought ? buyShares(state, p, company, count)
                                                     : sellShares(state, p, company, count);
    });
}

}  // namespace

void startTurnUnseen(GameState& state, int slot, TurnLog& log) {
    shiftShareHistory(state);
    // Read before the deliveries, which sort the fleet.
    const auto fleet = state.players[static_cast<std::size_t>(slot)].ships;
    // fleet must stay a copy: a reference would follow the sorting, and s could then point at
    // another ship.
    for (const auto& [s, dm] : ageAndDeliverFleet(state, slot)) {
        TurnEvent delivered{};
        delivered.kind = TurnEvent::Kind::Delivered;
        delivered.slot = s;
        // s is used as an index into the fleet as it stood before delivery, which is where the
        // type is looked up; the event's slot carries the same number.
        delivered.type = Ship::parseDescriptor(fleet[static_cast<std::size_t>(s)].descriptor).type;
        delivered.dm = dm;
        log.events.push_back(delivered);
    }
}

bool sellGoodsNoted(GameState& state, int p, int good, double tonnes, TurnLog& log) {
    TurnEvent e{};
    e.kind = TurnEvent::Kind::GoodsSold;
    e.good = good;
    e.tonnes = tonnes;
    return noted(state, p, e, log, [&] { return sellGoods(state, p, good, tonnes); });
}

bool buySharesNoted(GameState& state, int p, int company, double count, TurnLog& log) {
    return sharesNoted(state, p, TurnEvent::Kind::SharesBought, company, count, log);
}

bool sellSharesNoted(GameState& state, int p, int company, double count, TurnLog& log) {
    return sharesNoted(state, p, TurnEvent::Kind::SharesSold, company, count, log);
}

}  // namespace sevantik
