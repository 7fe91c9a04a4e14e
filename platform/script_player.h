// SPDX-License-Identifier: GPL-3.0-or-later
// An input script played on a virtual clock: each idle wait hands over one
// event or lets one slice of a scripted wait pass, and a pause lets its time
// pass at once. The headless machine plays hand-written scripts this way.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/script.h"

namespace sevantik {

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> script = {}) : script_(script.begin(), script.end()) {}
    /// Events read from a script's text as they are needed.
    explicit ScriptPlayer(ScriptReader reader) : reader_(std::move(reader)) {}

    void add(const ScriptEvent& event) { script_.push_back(event); }
    bool empty() const { return script_.empty() && (!reader_ || reader_->atEnd()); }
    /// Every event handed over and every wait passed.
    bool done() const { return empty() && now_ >= waitUntil_; }

    /// One idle wait: a slice of a wait passes, or the next event comes; none
    /// when the script is over.
    std::optional<ScriptEvent> idle();
    void pause(double ms);

    std::uint64_t milliseconds() const { return now_; }

private:
    std::deque<ScriptEvent> script_;
    mutable std::optional<ScriptReader> reader_;  // looking ahead reads a line
    std::uint64_t now_ = 0;
    std::uint64_t waitUntil_ = 0;
};

}  // namespace sevantik
