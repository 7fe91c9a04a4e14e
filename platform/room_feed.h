// SPDX-License-Identifier: GPL-3.0-or-later
// A room's recording as a seat receives it, piece by piece: what came before
// the seat starts to play is the recording it goes on from, and every wait
// after that is handed to the machine as it comes.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/room_link.h"
#include "platform/script.h"

namespace sevantik {

class RoomFeed {
public:
    enum class Added { Taken, Again, Gap, Bad };
    /// The recording's text from byte `offset`: taken, a piece this feed has
    /// already (a reconnection sends it again), one that leaves a gap, or one
    /// whose lines cannot be read.
    Added add(std::uint64_t offset, std::string_view text);
    /// How much of the recording has come: where the next piece begins.
    std::uint64_t received() const { return received_; }
    /// The recording so far, to go on from; from now on each wait that
    /// comes is a step of its own.
    std::string start();
    bool started() const { return started_; }
    /// The next wait that came after start(); none yet.
    std::optional<RoomStep> take();
    std::size_t steps() const { return steps_.size(); }

private:
    bool readLines();

    std::uint64_t received_ = 0;
    bool started_ = false;
    std::string text_;     // before start: all of it; after: an unfinished line
    std::vector<ScriptEvent> events_;  // of the wait under way
    std::deque<RoomStep> steps_;
    int line_ = 0;
};

}  // namespace sevantik
