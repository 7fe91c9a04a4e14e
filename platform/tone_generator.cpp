// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tone_generator.h"

#include <algorithm>
#include <cmath>

namespace sevantik {

// Turns tone requests into square-wave samples, buffer by buffer. play() only sets counters, and
// fill() spends them: left_ runs down the current tone, while a request made meanwhile waits in
// the pending pair until left_ reaches zero. Both change the same fields without a lock, so
// callers must keep them from overlapping.
ToneGenerator::ToneGenerator(int sampleRate)
    : rate_(std::max(sampleRate, 1)), fade_(std::max<std::int64_t>(1, std::llround(kFadeSeconds * rate_))) {}

void ToneGenerator::start(double step, std::int64_t samples) {
    step_ = step;
    phase_ = 0;
    played_ = 0;
    left_ = samples;
}

void ToneGenerator::play(double hertz, double seconds) {
    const bool sounds = hertz > 0 && seconds > 0;
    const double step = sounds ? hertz / rate_ : 0;
    const std::int64_t samples = sounds ? std::max<std::int64_t>(1, std::llround(seconds * rate_)) : 0;
    if (left_ <= 0) {
        pendingLeft_ = 0;
        if (sounds) start(step, samples);
        return;
    }
    // The tone playing fades out first; the new one follows it.
    left_ = std::min(left_, fade_);
    // A further request overwrites the one waiting; one of zero samples leaves only the fade-out.
    pendingStep_ = step;
    pendingLeft_ = samples;
}

void ToneGenerator::fill(std::span<std::int16_t> out) {
    for (std::int16_t& sample : out) {
        if (left_ <= 0 && pendingLeft_ > 0) {
            start(pendingStep_, pendingLeft_);
            pendingLeft_ = 0;
        }
        if (left_ <= 0) {
            sample = 0;
            continue;
        }
        // At 44100 Hz fade_ is 66 samples: the first and last samples play at 1/66 of the level.
        const double envelope =
            std::min({1.0, static_cast<double>(played_ + 1) / static_cast<double>(fade_),
                      static_cast<double>(left_) / static_cast<double>(fade_)});
        const double level = (phase_ < 0.5 ? 1.0 : -1.0) * kAmplitude * envelope;
        sample = static_cast<std::int16_t>(std::lround(level));
        phase_ += step_;
        if (phase_ >= 1.0) phase_ -= std::floor(phase_);
        ++played_;
        --left_;
    }
}

}  // namespace sevantik
