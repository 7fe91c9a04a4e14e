// An input script played on a virtual clock: each idle wait hands over one
// event or lets one slice of a scripted wait pass, and a pause lets its time
// pass at once. The headless machine plays its whole run this way; the window
// plays a recording this way before it goes on live.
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

    void add(const ScriptEvent& event) { script_.push_back(event); }
    bool empty() const { return script_.empty(); }
    /// Every event handed over and every wait passed.
    bool done() const { return script_.empty() && now_ >= waitUntil_; }

    /// One idle wait: a slice of a wait passes, or the next event comes; none
    /// when the script is over.
    std::optional<ScriptEvent> idle();
    void pause(double ms);

    std::uint64_t milliseconds() const { return now_; }
    std::uint64_t nextSecondAt() const { return (now_ / 1000 + 1) * 1000; }
    /// The clock starts at this many seconds after midnight.
    void setStartOfDay(int seconds) { startOfDay_ = seconds; }
    int secondsSinceMidnight() const;

private:
    std::deque<ScriptEvent> script_;
    std::uint64_t now_ = 0;
    std::uint64_t waitUntil_ = 0;
    int startOfDay_ = 12 * 3600;
};

}  // namespace sevantik
