// SPDX-License-Identifier: GPL-3.0-or-later
// The square-wave tone the speaker played, as samples for a sound device.
// Each tone fades in and out over a millisecond or two, so it starts and
// ends without a pop; a tone that replaces another waits for the old one to
// fade out instead of cutting it in the middle of a half-wave.
#pragma once

#include <cstdint>
#include <span>

namespace sevantik {

class ToneGenerator {
public:
    static constexpr std::int16_t kAmplitude = 6000;  // well below full scale: a beep, not a blast
    static constexpr double kFadeSeconds = 0.0015;

    explicit ToneGenerator(int sampleRate = 44100);

    /// Starts a tone of `hertz` for `seconds`; 0 for either ends the one playing.
    void play(double hertz, double seconds);
    /// The next samples; silence when no tone plays.
    void fill(std::span<std::int16_t> out);
    bool playing() const { return left_ > 0 || pendingLeft_ > 0; }

private:
    void start(double step, std::int64_t samples);

    int rate_;
    std::int64_t fade_;
    double step_ = 0;   // periods per sample
    double phase_ = 0;  // 0..1 within the period
    std::int64_t played_ = 0;
    std::int64_t left_ = 0;
    double pendingStep_ = 0;
    std::int64_t pendingLeft_ = 0;
};

}  // namespace sevantik
