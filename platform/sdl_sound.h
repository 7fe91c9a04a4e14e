// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sound: the speaker's tones played on an SDL sound device.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/sdl_machine.h"
#include "platform/tone_generator.h"

namespace sevantik {

// The sound device, kept on a thread of its own so that neither finding it
// (SDL probes its sound servers and drivers, which may take a tenth of a
// second) nor opening and closing it ever holds up the window. The device
// is open only while a tone plays and a moment after: an open SDL device
// wakes its audio thread for every buffer, silent or not, and a game that
// waits should not wake at all. The generator is touched only under the
// device lock, as SDL's audio thread fills the buffers from it.
class SdlMachine::Sound {
public:
    // An SDL thread: SDL frees what it keeps for the thread when it ends, and
    // the signals that end the game stay with the window's thread.
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Returns at once; the tone starts as soon as the device is open.
    void play(double hertz, double seconds);

private:
    using Clock = std::chrono::steady_clock;
    /// How long the device stays open after a tone: a quick run of clicks,
    /// or a held button's repeated tone, does not open it for each one.
    static constexpr auto kLinger = std::chrono::milliseconds(500);

    struct Request {
        double hertz;
        double seconds;
    };

    static void fill(void* self, Uint8* stream, int length);
    static int runThread(void* self);
    void run();
    void start(const Request& tone);
    bool open();
    // The tone has faded out by now and its last buffers have been played, so
    // closing cuts nothing off.
    void closeIfSilent();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> request_;  // under mutex_
    bool stop_ = false;               // under mutex_
    // The rest belongs to the thread.
    SDL_AudioDeviceID device_ = 0;
    sevantik::ToneGenerator wave_;
    Clock::time_point closeAt_{};
    SDL_Thread* thread_;  // last: it starts with everything above in place; none means silence
};

}  // namespace sevantik
