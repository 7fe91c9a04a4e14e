// SPDX-License-Identifier: GPL-3.0-or-later
// A shipowner whose turns the program plays: the computer's shipowners, and
// in the strength measurements the reference players they are measured
// against. A turn changes the state only through the rules' functions, with
// the refusals a human meets at the screens.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/auction.h"
#include "rules/game_state.h"
#include "rules/random.h"

namespace sevantik {

/// One thing a turn did, for the screen that tells the humans.
struct TurnEvent {
    enum class Kind {
        Delivered,     ///< ship `slot` joined the fleet; `dm` the rest of its price
        Ordered,       ///< a ship of `type` with `cabins` and `tonnes`; `dm` the price, `months` until delivery
        Legs,          ///< ship `slot` sails to `ports`
        FreightTaken,  ///< ship `slot` serves a contract of `months` for `dm`
        FreightDeclined,
        GoodsSold,     ///< `tonnes` of `good` for `dm`
        SharesBought,  ///< `count` shares of `company` for `dm`
        SharesSold,
        ShipOffered,   ///< ship `slot` goes up for auction
    };
    Kind kind{};
    int slot = 0;
    int type = 0;
    int cabins = 0;
    int months = 0;
    int good = 0;
    int company = 0;
    double tonnes = 0;
    double count = 0;
    double dm = 0;
    std::array<int, kLegs + 1> ports{};
};

struct TurnLog {
    std::vector<TurnEvent> events;
    /// The ship slot the shipowner puts up for auction at the end of the turn, 0 for none.
    int offeredSlot = 0;
    /// The computer's character, 0 for a player that has none.
    int character = 0;
};

/// The start of a turn no screen shows: what the first shipowner's main
/// screen and the turn's notices do at a human's turn. The share history
/// moves on, the ships age and each one due is delivered, noted in the log
/// with its type and the rest of its price.
void startTurnUnseen(GameState& state, int slot, TurnLog& log);

/// The market trades as a policy makes them: through the rules, and each
/// one that goes through noted in the log with the DM it moved.
bool sellGoodsNoted(GameState& state, int p, int good, double tonnes, TurnLog& log);
bool buySharesNoted(GameState& state, int p, int company, double count, TurnLog& log);
bool sellSharesNoted(GameState& state, int p, int company, double count, TurnLog& log);

class TurnPolicy {
public:
    virtual ~TurnPolicy() = default;
    /// Plays the turn of `slot` after its ships have aged and been delivered.
    /// `draws` is the game's generator, for the rules that draw as a human's
    /// action would (the freight offer when the routes are opened); the
    /// policy's own choices never draw from it.
    virtual void playTurn(GameState& state, int slot, RandomSource& draws, TurnLog& log) = 0;
    /// Whether `bidder` raises the standing bid of another company's auction
    /// now, in one poll of the countdown. Asked only while the money check
    /// lets it.
    virtual bool raises(const GameState& state, int bidder, const Bidding& bidding) = 0;
};

}  // namespace sevantik
