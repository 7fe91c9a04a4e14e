// SPDX-License-Identifier: GPL-3.0-or-later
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
    std::optional<ScriptEvent> event;
    if (!script_.empty()) {
        event = script_.front();
        script_.pop_front();
    } else if (reader_) {
        event = reader_->next();
    }
    if (event && event->kind == ScriptEvent::Kind::Wait) waitUntil_ = now_ + event->ms;
    return event;
}

void ScriptPlayer::pause(double ms) {
    if (ms > 0) now_ += static_cast<std::uint64_t>(ms + 0.5);
}

}  // namespace sevantik
