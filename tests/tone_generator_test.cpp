// SPDX-License-Identifier: GPL-3.0-or-later
// The tone's samples: the length it was asked for, and no pops at its ends.
#include "platform/tone_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace sevantik {
namespace {

constexpr int kRate = 44100;
constexpr int kFade = 66;  // 1.5 ms at 44.1 kHz
constexpr int kStep = ToneGenerator::kAmplitude / kFade + 1;  // the most one sample of a fade may move

std::vector<std::int16_t> samples(ToneGenerator& g, std::size_t count) {
    std::vector<std::int16_t> out(count);
    g.fill(out);
    return out;
}

TEST(ToneGenerator, FadesInAndOutAndLastsAsLongAsAsked) {
    ToneGenerator g(kRate);
    g.play(440, 0.1);
    const auto out = samples(g, kRate / 5);
    std::size_t sounding = 0;
    for (auto s : out) sounding += s != 0 ? 1 : 0;
    EXPECT_EQ(sounding, 4410u);
    EXPECT_LE(std::abs(out[0]), kStep);
    EXPECT_EQ(std::abs(out[kFade]), ToneGenerator::kAmplitude);
    EXPECT_LE(std::abs(out[4409]), kStep);
    EXPECT_EQ(out[4410], 0);
    EXPECT_FALSE(g.playing());
}

TEST(ToneGenerator, ATonePlayedOverAnotherWaitsForItToFade) {
    const struct {
        const char* what;
        double hertz, seconds;
    } cases[] = {{"a new tone", 333, 0.2}, {"silence", 0, 0}};
    for (const auto& c : cases) {
        ToneGenerator g(kRate);
        g.play(1000, 1.0);
        auto before = samples(g, 1000);
        g.play(c.hertz, c.seconds);
        auto after = samples(g, 4000);
        // From the sample before the change on, the level falls to nothing before anything new starts.
        std::vector<std::int16_t> run{before.back()};
        run.insert(run.end(), after.begin(), after.end());
        int quietest = ToneGenerator::kAmplitude;
        std::size_t i = 1;
        for (; i < run.size() && std::abs(run[i]) > kStep; ++i) {
            EXPECT_LE(std::abs(run[i]), std::abs(run[i - 1]) + 1) << c.what << " at " << i;
            quietest = std::abs(run[i]);
        }
        EXPECT_LE(i, static_cast<std::size_t>(kFade + 1)) << c.what;
        EXPECT_LE(quietest, 2 * kStep) << c.what;
        EXPECT_EQ(g.playing(), c.hertz > 0) << c.what;
    }
}

}  // namespace
}  // namespace sevantik
