// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/random.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace sevantik {

RandomSource::~RandomSource() = default;

UniformRandom::UniformRandom(std::uint64_t seed) : engine_(seed) {}

UniformRandom UniformRandom::fromClock() { return UniformRandom(clockSeed()); }

std::uint64_t UniformRandom::clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

void UniformRandom::seed(std::uint64_t seed) {
    engine_.seed(seed);
    drawn_ = 0;
}

double UniformRandom::next() {
    ++drawn_;
    return unitFromBits(engine_());
}

void UniformRandom::skip(std::uint64_t count) {
    engine_.discard(count);
    drawn_ += count;
}

double UniformRandom::unitFromBits(std::uint64_t bits) {
    // Built from the top 53 bits, so the largest value is 1 - 2^-53. Some
    // library ways of drawing a real (generate_canonical among them) can
    // return exactly 1.0, which would put floor(6 r) + 1 on a seventh good.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

long long floorBelow(double x, long long numerator, long long denominator) {
    const auto value = static_cast<long long>(std::floor(x));
    if (value * denominator >= numerator) {
        // The largest whole number below the bound.
        return numerator > 0 ? (numerator - 1) / denominator : -((-numerator) / denominator) - 1;
    }
    return value;
}

ScriptedRandom::ScriptedRandom(std::initializer_list<double> draws) : ScriptedRandom(std::vector<double>(draws)) {}

ScriptedRandom::ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {
    for (double r : draws_) {
        if (!(r >= 0.0 && r < 1.0)) {
            throw std::invalid_argument("scripted draw outside [0, 1): " + std::to_string(r));
        }
    }
}

double ScriptedRandom::next() {
    if (position_ == draws_.size()) {
        throw std::logic_error("scripted random draws exhausted after " + std::to_string(draws_.size()) + " draws");
    }
    return draws_[position_++];
}

}  // namespace sevantik
