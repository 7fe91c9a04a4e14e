// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/room_machine.h"

#include <chrono>

namespace sevantik {

namespace {

// A seat that types faster than the game reads is flooding, not playing.
constexpr std::size_t kMostOffered = 256;

}  // namespace

RoomMachine::RoomMachine(Admit admit, bool mouse) : admit_(std::move(admit)), mouse_(mouse) {
    // The time of day is the server's, as a window's is its own.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    setDayMs(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() %
                                        86'400'000));
}

bool RoomMachine::offer(int seat, const ScriptEvent& event) {
    {
        std::lock_guard lock(mutex_);
        if (offered_.size() >= kMostOffered) return false;
        offered_.push_back({seat, event});
    }
    wake_.notify_one();
    return true;
}

void RoomMachine::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    wake_.notify_one();
}

std::uint64_t RoomMachine::clockNow() {
    const auto since = std::chrono::steady_clock::now() - started_;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

bool RoomMachine::takeOffered(std::unique_lock<std::mutex>& lock) {
    if (closed_) throw RoomClosed{};
    if (offered_.empty()) return false;
    std::deque<Offered> taken;
    taken.swap(offered_);
    lock.unlock();
    bool any = false;
    // Whose move it is, asked for each: a seat's input after the move passed is no longer taken.
    for (const Offered& o : taken) {
        // The room's own word (a stand-in) is taken whoever has the move.
        if (o.seat == kRoomItself) {
            deliver(o.event);
            any = true;
            continue;
        }
        if (std::optional<ScriptEvent> event = admit_(o.seat, o.event)) {
            deliver(*event);
            any = true;
        }
    }
    lock.lock();
    return any;
}

void RoomMachine::sleepUntil(std::unique_lock<std::mutex>& lock, std::optional<std::uint64_t> untilMs) {
    if (!offered_.empty() || closed_) return;
    if (!untilMs) {
        wake_.wait(lock);
        return;
    }
    const std::uint64_t now = liveClock();
    if (*untilMs > now) wake_.wait_for(lock, std::chrono::milliseconds(*untilMs - now));
}

void RoomMachine::waitIdle(std::optional<std::uint64_t> untilMs) {
    if (waitBegins_) waitBegins_();
    std::unique_lock lock(mutex_);
    if (takeUnreadInput()) {
        takeOffered(lock);
        return;
    }
    for (;;) {
        if (takeOffered(lock)) return;
        if (untilMs && liveClock() >= *untilMs) return;
        sleepUntil(lock, untilMs);
    }
}

void RoomMachine::pauseFor(double ms) {
    if (waitBegins_) waitBegins_();
    const std::uint64_t end = liveClock() + static_cast<std::uint64_t>(std::max(ms, 0.0));
    std::unique_lock lock(mutex_);
    // Input meanwhile goes into the buffers; the pause goes on.
    for (;;) {
        takeOffered(lock);
        if (liveClock() >= end) return;
        sleepUntil(lock, end);
    }
}

}  // namespace sevantik
