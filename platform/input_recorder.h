// A recording of the input a game received: a headless input script, headed
// by the seed it was played with, with the waits between the events, so the
// very game can be played again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/script.h"

namespace sevantik {

class InputRecorder {
public:
    /// A new recording headed by `settings`, or with `append` the end of an
    /// existing one. `startMs` is the clock's reading the first wait counts
    /// from. Throws FatalError when the file cannot be opened or is no
    /// regular file.
    InputRecorder(const std::string& path, bool append, const ScriptSettings& settings, std::uint64_t startMs);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// The next wait counts from `ms`: where a continued recording goes on.
    void restartAt(std::uint64_t ms) { last_ = ms; }
    /// Writes the event that arrived at `ms`, after the wait since the last one.
    /// A write that fails is reported once and ends the recording; the game goes on.
    void note(std::uint64_t ms, const ScriptEvent& event);

private:
    void write(const std::string& line);

    std::string path_;
    int fd_ = -1;
    std::uint64_t last_;
};

}  // namespace sevantik
