// SPDX-License-Identifier: GPL-3.0-or-later
// A seat at a room on a server: the room's game arrives wait by wait, as
// its recording grows, and the seat's own input goes out to the room
// instead of into the game. The machine follows the room through this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/script.h"

namespace sevantik {

/// One wait of the room's game: the input it took in and how far its clock moved.
struct RoomStep {
    std::vector<ScriptEvent> events;
    std::uint64_t ms = 0;
};

/// Thrown from a wait when the seat must play the room again from its start
/// (its game differs from the room's, or the room's recording was cut short).
struct ReplayRoom {};

class RoomLink {
public:
    virtual ~RoomLink() = default;
    /// The room's next wait, when it has come.
    virtual std::optional<RoomStep> take() = 0;
    /// More of the room's waits are here after the one taken: the seat is
    /// catching up, and plays them without tones and without showing them.
    virtual bool behind() = 0;
    /// The seat's own input, for the room (which takes it only at the seat's move).
    virtual void send(const ScriptEvent& event) = 0;
    /// A turn begins at the game's wait `waits`, with the game's snapshot
    /// there: the room compares its digest.
    virtual void turnBegins(const std::string& snapshot, std::uint64_t waits) = 0;
};

}  // namespace sevantik
