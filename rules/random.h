// SPDX-License-Identifier: GPL-3.0-or-later
// The game's source of chance. Every rule draws through RandomSource, so that
// a test can hand a screen exactly the draw a branch needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

namespace sevantik {

/// Uniform reals r with 0 <= r < 1. Draws stay double: a double just below 1
/// turned into float can round to 1.0f, which no rule expects.
class RandomSource {
public:
    virtual ~RandomSource();
    virtual double next() = 0;
    /// Starts the draws anew from a seed; sources that replay fixed draws ignore it.
    virtual void reseed(std::uint64_t) {}
    /// A copy that draws what this source will draw next, to look ahead
    /// without taking the draws; none from a source that cannot tell.
    virtual std::unique_ptr<RandomSource> lookAhead() const { return nullptr; }
};

/// The generator of a real game: 64-bit Mersenne Twister, the same seed giving the same run.
class UniformRandom : public RandomSource {
public:
    explicit UniformRandom(std::uint64_t seed);
    /// Seeded from the clock, as the game does at start-up.
    static UniformRandom fromClock();
    /// The seed fromClock uses, for a caller that wants to report or reuse it.
    static std::uint64_t clockSeed();

    void seed(std::uint64_t seed);
    void reseed(std::uint64_t value) override { seed(value); }
    double next() override;
    std::unique_ptr<RandomSource> lookAhead() const override { return std::make_unique<UniformRandom>(*this); }
    /// How many draws were made since the last seed: with the seed, where the generator stands.
    std::uint64_t drawn() const { return drawn_; }
    /// Goes on as after `count` more draws.
    void skip(std::uint64_t count);

    /// The draw made from one 64-bit engine output: its top 53 bits scaled to [0, 1).
    static double unitFromBits(std::uint64_t bits);

private:
    std::mt19937_64 engine_;
    std::uint64_t drawn_ = 0;
};

/// floor(x) for a value a rule derives from a draw r < 1 whose exact value
/// stays below numerator / denominator. In binary reals a draw just below 1
/// can round the value up to that bound, which the rule never reaches.
long long floorBelow(double x, long long numerator, long long denominator);

/// Returns the given draws in order, for tests; running out is a fault of the test.
class ScriptedRandom : public RandomSource {
public:
    /// Throws std::invalid_argument for a value outside [0, 1).
    ScriptedRandom(std::initializer_list<double> draws);
    explicit ScriptedRandom(std::vector<double> draws);

    /// Throws std::logic_error when every draw has been used.
    double next() override;
    /// How many draws have been taken so far.
    std::size_t drawn() const { return position_; }
    std::size_t remaining() const { return draws_.size() - position_; }

private:
    std::vector<double> draws_;
    std::size_t position_ = 0;
};

}  // namespace sevantik
