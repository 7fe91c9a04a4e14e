// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "rules/random.h"

namespace sevantik {
namespace {

// Pins down the random sources that the game's draws come from. Engine bits become a double of at
// least 0 and below 1, one seed gives one sequence, and a list of scripted draws can stand in for
// the engine. The rounding helper is tested too, since a value computed from a draw can land
// exactly on a bound it must stay under.
TEST(UniformRandom, LargestEngineOutputStaysBelowOne) {
    // Without its low 11 bits the largest output is 2^53 - 1, and scaled by 2^-53 that is the last
    // double before 1.
    EXPECT_EQ(UniformRandom::unitFromBits(std::numeric_limits<std::uint64_t>::max()), std::nextafter(1.0, 0.0));
    EXPECT_EQ(UniformRandom::unitFromBits(0), 0.0);
    // The low 11 bits are dropped, not rounded up into the next step.
    EXPECT_EQ(UniformRandom::unitFromBits(0x7FF), 0.0);
    EXPECT_EQ(UniformRandom::unitFromBits(0x800), 0x1.0p-53);
}

TEST(UniformRandom, SameSeedSameRunAndReseedRestarts) {
    UniformRandom a(12345);
    UniformRandom b(12345);
    UniformRandom other(12346);
    std::vector<double> first;
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const double r = a.next();
        first.push_back(r);
        EXPECT_EQ(r, b.next());
        differences += r != other.next() ? 1 : 0;
    }
    EXPECT_GT(differences, 990);

    // The generator is 1000 draws on by now, so only a full reset of its state can bring the first
    // run back.
    a.seed(12345);
    for (double r : first) {
        ASSERT_EQ(a.next(), r);
    }
}

TEST(UniformRandom, DrawsSpreadEvenlyOverTheUnitInterval) {
    UniformRandom random(7);
    std::array<int, 10> bins{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        // A draw of 1.0 would index bin 10, one past the end, so the test stops here instead of
        // counting it.
        ASSERT_LT(r, 1.0);
        ++bins[static_cast<std::size_t>(r * 10)];
    }
    for (int count : bins) {
        EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
    }
}

// The bound is the exact fraction numerator / denominator and the result stays strictly below it:
// 400.0 under 40000 / 100 gives 399, and -2.0 under -200 / 100 gives -3.
TEST(FloorBelow, KeepsARoundedUpValueBelowItsBound) {
    const struct {
        double x;
        long long numerator, denominator, expected;
    } cases[] = {
        {111.0, 11100, 100, 110},  // (90 + 21 r) rounded up to 111 % of 100
        {110.99, 11100, 100, 110}, {400.0, 40000, 100, 399}, {5.5, 100, 1, 5},
        {0.0, 111, 100, 0},        {-3.0, -200, 100, -3},    {-2.0, -200, 100, -3},
    };
    for (const auto& c : cases) EXPECT_EQ(floorBelow(c.x, c.numerator, c.denominator), c.expected) << c.x;
}

TEST(ScriptedRandom, ReturnsDrawsInOrderThenThrows) {
    ScriptedRandom random{0.25, 0.0, 0.75};
    EXPECT_EQ(random.next(), 0.25);
    EXPECT_EQ(random.next(), 0.0);
    EXPECT_EQ(random.remaining(), 1u);
    EXPECT_EQ(random.next(), 0.75);
    EXPECT_EQ(random.drawn(), 3u);
    EXPECT_THROW(random.next(), std::logic_error);
}

TEST(ScriptedRandom, RejectsDrawsOutsideTheUnitInterval) {
    EXPECT_THROW(ScriptedRandom({0.5, 1.0}), std::invalid_argument);
    EXPECT_THROW(ScriptedRandom({-0.1}), std::invalid_argument);
    // NaN compares false with everything, so a check for values below 0 or from 1 up would miss
    // it.
    EXPECT_THROW(ScriptedRandom({std::nan("")}), std::invalid_argument);
    EXPECT_NO_THROW(ScriptedRandom({std::nextafter(1.0, 0.0)}));
}

}  // namespace
}  // namespace sevantik
