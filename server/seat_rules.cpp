// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/seat_rules.h"


namespace sevantik {

int SeatRules::seatOf(int slot) const {
    if (!game_) return 0;
    const GameState& state = game_->state;
    // A shipowner a computer plays for its away player has no seat that moves for it.
    if (game_->standInStrength(slot) > 0) return 0;
    return slot >= 1 && slot <= std::min(state.playerCount, kRoomSeats) ? slot : 0;
}

int SeatRules::mover() const {
    if (!game_) return 1;
    if (game_->biddingSeller != 0) return kEveryBidder;
    if (!started_) {
        // A row of the entry is its seat's; a row nobody has taken yet, and every other question, the host's.
        const int row = game_->entryRow;
        return row >= 1 && row <= kRoomSeats && taken(row) ? row : 1;
    }
    // A shipowner plays its own turn; while the computer plays, and between
    // the turns, the human who plays next goes on.
    const GameState& state = game_->state;
    if (state.playerCount < 1) return 1;
    const int count = state.shipownerCount();
    for (int i = 0; i < std::max(count, 1); ++i) {
        const int slot = (state.currentPlayer - 1 + i + count) % std::max(count, 1) + 1;
        if (const int seat = seatOf(slot)) return seat;
    }
    return 1;
}

std::optional<ScriptEvent> SeatRules::admit(int seat, const ScriptEvent& event) const {
    const int moving = mover();
    if (moving != kEveryBidder) {
        if (seat != moving) return std::nullopt;
        return event;
    }
    // A bid is the bidder's own: a click or a key anywhere is a click in its box.
    const int seller = game_->biddingSeller;
    if (seatOf(seat) == 0 || seat == seller) return std::nullopt;
    const bool bids = event.kind == ScriptEvent::Kind::Key ||
                      ((event.kind == ScriptEvent::Kind::Click || event.kind == ScriptEvent::Kind::Press) &&
                       event.button == 1);
    if (!bids) return std::nullopt;
    const int box = seat < seller ? seat : seat - 1;
    ScriptEvent bid;
    if (mouse_) {
        bid.kind = ScriptEvent::Kind::Click;
        bid.x = 80 * box - 40;
        bid.y = 29;
        bid.button = 1;
    } else {
        bid.key = std::string(1, static_cast<char>('0' + box));
    }
    return bid;
}

}  // namespace sevantik
