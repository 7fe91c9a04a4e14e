// SPDX-License-Identifier: GPL-3.0-or-later
// The machine in memory: a virtual clock that never sleeps, and input from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/machine.h"
#include "platform/script.h"
#include "platform/script_player.h"

namespace sevantik {

/// Thrown from the first idle wait after the last script event: the run is over.
struct ScriptFinished {};

class HeadlessMachine : public Machine {
public:
    struct Tone {
        double hertz;
        double ticks;
        std::uint64_t at;  ///< milliseconds of the virtual clock
    };

    explicit HeadlessMachine(std::vector<ScriptEvent> script = {}, bool mouse = true);
    /// A script read from its text as it plays.
    HeadlessMachine(ScriptReader script, bool mouse);

    /// Appends events to the script (tests build their scripts this way).
    void add(const ScriptEvent& event) { player_.add(event); }
    void addKey(const std::string& keyText);
    /// Each character of a code page 437 text as one key.
    void addKeys(const std::string& text);
    void addClick(int x, int y, int button = 1);
    void addMove(int x, int y);
    void addPress(int button = 1);
    void addRelease(int button = 1);
    void addWait(int ms);
    /// The window is closed: the game ends as it does when a player closes it.
    void addClose();
    bool scriptDone() const { return player_.done() && !replaying(); }

    /// Called at every idle wait before an event is handed over: lets a test
    /// look at the screen while the game waits.
    void setIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }

    /// The clock starts at this many seconds after midnight.
    void setStartOfDay(int seconds) { setDayMs(static_cast<std::uint32_t>(seconds) * 1000); }

    /// The tones played, the latest kKeptTones of them: a long run's memory stays flat.
    const std::deque<Tone>& tones() const { return tones_; }
    static constexpr std::size_t kKeptTones = 4096;
    /// How many idle waits the game has made; a loop that never waits would not raise it.
    std::uint64_t idleWaits() const { return idleWaits_; }

protected:
    /// The virtual clock passes the same way whatever the deadline: each wait
    /// hands over one event or lets one slice of a scripted wait pass.
    void waitIdle(std::optional<std::uint64_t> untilMs) override;
    void pauseFor(double ms) override { player_.pause(ms); }
    std::uint64_t clockNow() override { return player_.milliseconds(); }
    void playTone(double hertz, double ticks) override {
        if (tones_.size() == kKeptTones) tones_.pop_front();
        tones_.push_back({hertz, ticks, milliseconds()});
    }
    bool hasMouse() const override { return mouse_; }

private:
    ScriptPlayer player_;
    bool mouse_;
    std::uint64_t idleWaits_ = 0;
    std::deque<Tone> tones_;
    std::function<void()> idleHook_;
};

}  // namespace sevantik
