// SPDX-License-Identifier: GPL-3.0-or-later
// Who has the move at a wait of a room's game, and what a seat's input
// becomes there: the host answers the start-up, each seat types its own row
// of the entry, a shipowner's seat plays its turns, and in an auction every
// human bids from a seat of their own, whatever box they hit.
#pragma once

#include <array>
#include <atomic>
#include <optional>

#include "game/game.h"
#include "platform/room_protocol.h"
#include "platform/script.h"

namespace sevantik {

/// The seat that has the move for every bidder of an auction at once.
constexpr int kEveryBidder = -1;

class SeatRules {
public:
    explicit SeatRules(bool mouse) : mouse_(mouse) {}
    /// The game whose moves these are (on the room's thread, before it plays).
    void watch(const Game* game) { game_ = game; }
    const Game* game() const { return game_; }

    /// Control went to a screen of the game: the start-up is over.
    void reached(ScreenId) { started_ = true; }
    bool started() const { return started_; }
    /// Whether a seat has been taken (any thread may say so).
    void setTaken(int seat, bool taken) { taken_[static_cast<std::size_t>(seat)] = taken; }
    bool taken(int seat) const { return seat >= 1 && seat <= kRoomSeats && taken_[static_cast<std::size_t>(seat)]; }

    /// The seat that has the move now: 1 to 4, or kEveryBidder.
    int mover() const;
    /// The input of `seat` as the game takes it now; none when the seat has no move.
    std::optional<ScriptEvent> admit(int seat, const ScriptEvent& event) const;
    /// The seat of a shipowner's slot; 0 for one that the computer plays.
    int seatOf(int slot) const;

private:
    const Game* game_ = nullptr;
    bool mouse_;
    bool started_ = false;
    std::array<std::atomic<bool>, kRoomSeats + 1> taken_{};
};

}  // namespace sevantik
