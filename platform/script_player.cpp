#include "platform/script_player.h"

#include <algorithm>

namespace sevantik {

namespace {

// An idle wait with nothing to hand over lets this much virtual time pass.
constexpr std::uint64_t kIdleSliceMs = 10;

}  // namespace

std::optional<ScriptEvent> ScriptPlayer::idle() {
    if (now_ < waitUntil_) {
        now_ = std::min(now_ + kIdleSliceMs, waitUntil_);
        return std::nullopt;
    }
    if (script_.empty()) return std::nullopt;
    ScriptEvent event = script_.front();
    script_.pop_front();
    if (event.kind == ScriptEvent::Kind::Wait) waitUntil_ = now_ + static_cast<std::uint64_t>(event.ms);
    return event;
}

void ScriptPlayer::pause(double ms) {
    if (ms > 0) now_ += static_cast<std::uint64_t>(ms + 0.5);
}

int ScriptPlayer::secondsSinceMidnight() const {
    return static_cast<int>((static_cast<std::uint64_t>(startOfDay_) + now_ / 1000) % 86400);
}

}  // namespace sevantik
