#include "computer/policy.h"

#include <cmath>

#include "markets/trades.h"

namespace sevantik {

namespace {

/// Makes a trade and notes it when it goes through.
template <typename Trade>
bool noted(GameState& state, int p, TurnEvent event, TurnLog& log, Trade trade) {
    const double before = state.players[static_cast<std::size_t>(p)].cash;
    if (!trade()) return false;
    event.dm = std::abs(state.players[static_cast<std::size_t>(p)].cash - before);
    log.events.push_back(event);
    return true;
}

}  // namespace

bool sellGoodsNoted(GameState& state, int p, int good, double tonnes, TurnLog& log) {
    TurnEvent e{};
    e.kind = TurnEvent::Kind::GoodsSold;
    e.good = good;
    e.tonnes = tonnes;
    return noted(state, p, e, log, [&] { return sellGoods(state, p, good, tonnes); });
}

bool buySharesNoted(GameState& state, int p, int company, double count, TurnLog& log) {
    TurnEvent e{};
    e.kind = TurnEvent::Kind::SharesBought;
    e.company = company;
    e.count = count;
    return noted(state, p, e, log, [&] { return buyShares(state, p, company, count); });
}

bool sellSharesNoted(GameState& state, int p, int company, double count, TurnLog& log) {
    TurnEvent e{};
    e.kind = TurnEvent::Kind::SharesSold;
    e.company = company;
    e.count = count;
    return noted(state, p, e, log, [&] { return sellShares(state, p, company, count); });
}

}  // namespace sevantik
