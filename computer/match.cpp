// SPDX-License-Identifier: GPL-3.0-or-later
#include "computer/match.h"

#include <stdexcept>

#include "rules/auction.h"
#include "rules/quarter.h"
#include "rules/turns.h"

namespace sevantik {

// Runs a game as rounds of turns with a quarter after each round. play hands every due turn to
// playTurn, which ages the fleet, lets the slot's policy act and then auctions the ship its log
// offers. The generator and the state are shared by the turns, the auctions and the quarters, so
// the order of calls decides which draws each one gets.
Match::Match(std::uint64_t seed, int level, std::vector<TurnPolicy*> policies)
    : random_(seed), policies_(std::move(policies)) {
    if (policies_.empty() || policies_.size() > 4) throw std::invalid_argument("a match needs 1 to 4 shipowners");
    state_.historyLabels = {"", "1/87", "2/87", "3/87", "4/87", "1/88"};
    state_.initialise(random_);
    state_.level = level;
    for (int slot = 1; slot <= kCompanySlots; ++slot) {
        Player& player = state_.players[static_cast<std::size_t>(slot)];
        player.ownerName = slot == 1 ? "Reeder" : state_.defaultOwnerNames[static_cast<std::size_t>(slot)];
        player.companyName = slot == 1 ? "Reederei    " : state_.defaultCompanyNames[static_cast<std::size_t>(slot)];
    }
    state_.playerCount = 0;
    state_.computerCount = static_cast<int>(policies_.size());
}

MatchResult Match::play(int maxQuarters) {
    MatchResult result;
    beginRound(state_);
    while (result.quarters < maxQuarters) {
        if (beginNextTurn(state_)) {
            playTurn(state_.currentPlayer);
            continue;
        }
        // Counted before the game-over test, so the deciding quarter is included; a game cut off
        // leaves winner at 0.
        ++result.quarters;
        if (processQuarter(state_, random_).gameOver) {
            result.winner = state_.winner;
            break;
        }
        beginRound(state_);
    }
    return result;
}

void Match::playTurn(int slot) {
    TurnLog log;
    startTurnUnseen(state_, slot, log);
    TurnPolicy& policy = *policies_[static_cast<std::size_t>(slot - 1)];
    // An aroundTurn hook has to call this itself, or the policy does nothing that turn.
    const auto turn = [&] { policy.playTurn(state_, slot, random_, log); };
    if (aroundTurn) {
        aroundTurn(slot, turn);
    } else {
        turn();
    }
    if (log.offeredSlot != 0 && openShipMarket(state_, slot)) auction(slot, log.offeredSlot);
    if (afterTurn) afterTurn(slot, log);
}

// The auction screen's countdown without the screen: in each poll the
// shipowners bid first, in slot order, then the passive companies draw.
void Match::auction(int seller, int slot) {
    // Slots outside the fleet and ships still being built (negative age) are dropped without an
    // auction.
    if (slot < 1 || slot > state_.players[static_cast<std::size_t>(seller)].shipCount ||
        state_.players[static_cast<std::size_t>(seller)].ships[static_cast<std::size_t>(slot)].ageMonths < 0)
        return;
    Bidding bidding = openAuction(state_, seller, slot);
    const auto shipownerRaises = [&] {
        for (int q = 1; q <= state_.shipownerCount(); ++q) {
            // The money check comes before the policy is asked, as raises expects.
            if (q == seller || bidRefusal(state_, q, bidding.bid) != BidRefusal::None) continue;
            if (!policies_[static_cast<std::size_t>(q - 1)]->raises(state_, q, bidding)) continue;
            if (placeBid(state_, bidding, q) == BidRefusal::None) return true;
        }
        return false;
    };
    // Any raise goes back to stage 1, so the auction closes only after two full stages in a row
    // without one, 2 * kPollsPerStage silent polls. A raise by a shipowner skips the passive
    // companies' draw in that poll.
    for (int stage = 1; stage <= 2;) {
        bool raised = false;
        for (int poll = 0; poll < kPollsPerStage && !raised; ++poll)
            raised = shipownerRaises() || passiveRaise(state_, bidding, random_) != 0;
        stage = raised ? 1 : stage + 1;
    }
    settleAuction(state_, bidding);
}

}  // namespace sevantik
