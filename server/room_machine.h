// SPDX-License-Identifier: GPL-3.0-or-later
// The machine a room's game runs on: a picture in memory, the steady clock,
// no sound, and input from the seats, which reaches the game at its waits
// only from the seat that has the move there.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/machine.h"

namespace sevantik {

/// Thrown from a wait when the room is closed (the server stops).
struct RoomClosed {};

/// The seat number of the room's own input: a stand-in handed over by the host.
constexpr int kRoomItself = 0;

class RoomMachine : public Machine {
public:
    /// Asked at each wait for each seat's input: what the game takes of it, none for nothing.
    using Admit = std::function<std::optional<ScriptEvent>(int seat, const ScriptEvent& event)>;
    RoomMachine(Admit admit, bool mouse);

    /// A seat's input (any thread); false when the room holds too much of it already.
    bool offer(int seat, const ScriptEvent& event);
    /// The game's next wait ends it (any thread).
    void close();
    /// Heard at the start of every live wait (on the room's thread).
    void onWait(std::function<void()> hook) { waitBegins_ = std::move(hook); }

protected:
    void waitIdle(std::optional<std::uint64_t> untilMs) override;
    void pauseFor(double ms) override;
    std::uint64_t clockNow() override;
    void playTone(double, double) override {}
    bool hasMouse() const override { return mouse_; }

private:
    struct Offered {
        int seat;
        ScriptEvent event;
    };
    /// Hands the game what the seat with the move offered; true when anything came.
    bool takeOffered(std::unique_lock<std::mutex>& lock);
    void sleepUntil(std::unique_lock<std::mutex>& lock, std::optional<std::uint64_t> untilMs);

    Admit admit_;
    bool mouse_;
    std::function<void()> waitBegins_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Offered> offered_;
    bool closed_ = false;
};

}  // namespace sevantik
