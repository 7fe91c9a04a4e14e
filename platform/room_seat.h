// SPDX-License-Identifier: GPL-3.0-or-later
// A seat at a room whose connection someone else carries (the page's
// WebSocket): what the server says is read here, the room's recording
// gathered and handed to the machine wait by wait, and the seat's input and
// digests said back through `say`. Everything happens on the caller's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/room_feed.h"
#include "platform/room_link.h"
#include "platform/room_protocol.h"

namespace sevantik {

class RoomSeat : public RoomLink {
public:
    /// How the seat stands, for the player.
    struct Status {
        bool connected = false;
        int seat = 0;
        std::string room;
        std::string token;
        int mover = 0;
        std::vector<SeatInfo> seats;
        /// The server's word when it refused the seat ("version 0.2", "token", ...): the seat gives up.
        std::string refused;
    };
    using Say = std::function<void(const std::string& message)>;

    /// A seat in `room`, taken back with `token` when it is one; `version` is the program's.
    RoomSeat(std::string room, std::string token, std::string version, Say say);
    /// The seat opens `room` as a new room played in `language`, unless it has a token by then.
    void opens(const std::string& language) { opens_ = language; }

    /// What a seat says first: its program's version and the recordings' it plays.
    static std::string hello(const std::string& version);
    /// What a new connection says first: hello, and the join, going on from
    /// what has come when the seat has a token.
    std::vector<std::string> greeting() const;
    /// A message of the server's.
    void heard(std::string_view text);
    /// The connection is gone; the carrier makes it again.
    void dropped();
    const Status& status() const { return status_; }

    /// The seat is taken and the room's recording up to then has come.
    bool ready() const { return welcomed_ && feed_.received() >= startAt_; }
    /// The recording to go on from, once ready; from now on each wait that comes is a step.
    std::string start() { return feed_.start(); }
    /// The room must be played again from its start (the server said so, or
    /// a piece of its recording did not fit).
    bool replayWanted() const { return replay_; }
    /// Forgets what came: the next connection takes the recording from its start.
    void restart();

    std::optional<RoomStep> take() override;
    bool behind() override { return feed_.steps() > 0; }
    void send(const ScriptEvent& event) override;
    void turnBegins(const std::string& snapshot, std::uint64_t waits) override;

private:
    std::string version_;
    std::string opens_;  // the new room's language; empty: the seat joins
    Say say_;
    Status status_;
    RoomFeed feed_;
    std::uint64_t startAt_ = 0;  // the recording's length at the first welcome
    bool welcomed_ = false;
    bool replay_ = false;
};

}  // namespace sevantik
