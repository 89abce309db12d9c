#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sound/SquareWave.h"

namespace {

using Nanos = std::chrono::nanoseconds;

// One tick of the 18.2 Hz clock.
const Nanos tick{std::llround(1e9 / 18.2)};

struct Stretch {
    std::int16_t value;
    long length;
};

std::vector<Stretch> stretchesOf(const std::vector<std::int16_t>& samples) {
    std::vector<Stretch> runs;
    for (std::int16_t s : samples) {
        if (runs.empty() || runs.back().value != s)
            runs.push_back({s, 1});
        else
            ++runs.back().length;
    }
    return runs;
}

struct ToneCase {
    int hz;
    int rate;
    Nanos duration;
    long samples;  // the duration at the rate, rounded
    long halves;   // whole half periods of the wave that fit
};

class SquareWaveShape : public ::testing::TestWithParam<ToneCase> {};

// The tone is the right number of samples, a wave of whole half periods that
// starts high and alternates +A/-A in half periods of rate/2hz (within a
// sample), each period balanced high against low, then silence shorter than
// half a period: the tone sounds for its duration to within half a period.
TEST_P(SquareWaveShape, WholeHalfPeriodsOfHalfDutyThenSilence) {
    const ToneCase& c = GetParam();
    const int amplitude = 6000;
    std::vector<std::int16_t> wave = squareWave(c.hz, c.duration, c.rate, amplitude);
    ASSERT_EQ(static_cast<long>(wave.size()), c.samples);

    std::vector<Stretch> runs = stretchesOf(wave);
    bool endsSilent = !runs.empty() && runs.back().value == 0;
    long silence = endsSilent ? runs.back().length : 0;
    if (endsSilent) runs.pop_back();
    ASSERT_EQ(static_cast<long>(runs.size()), c.halves);

    double half = c.rate / (2.0 * c.hz);
    long waveLength = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].value, i % 2 == 0 ? amplitude : -amplitude) << "half period " << i;
        EXPECT_LE(std::abs(runs[i].length - half), 1.0) << "half period " << i;
        if (i % 2 == 1) {
            EXPECT_LE(std::abs(runs[i - 1].length - runs[i].length), 1) << "period " << i / 2;
        }
        waveLength += runs[i].length;
    }
    EXPECT_LT(silence, half);
    EXPECT_NEAR(c.halves * static_cast<double>(c.rate) / (2.0 * waveLength), c.hz, c.hz * 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    TickTones, SquareWaveShape,
    // The curtain's 50 Hz tick sounds 50 of its 55 ms, ending on a high half.
    ::testing::Values(ToneCase{50, 48000, tick, 2637, 5}, ToneCase{300, 48000, tick, 2637, 32},
                      ToneCase{500, 48000, tick, 2637, 54}, ToneCase{900, 48000, tick, 2637, 98},
                      // Periods that are not whole samples, at another rate.
                      ToneCase{900, 44100, tick, 2423, 98},
                      // A duration of exactly two periods has no silence after it.
                      ToneCase{50, 48000, Nanos{40'000'000}, 1920, 4}));

TEST(SquareWave, ShorterThanHalfAPeriodIsSilence) {
    std::vector<std::int16_t> wave = squareWave(50, Nanos{9'000'000}, 48000, 6000);
    EXPECT_EQ(wave, std::vector<std::int16_t>(432, 0));
}

TEST(SquareWave, NoDurationNoSamples) {
    EXPECT_TRUE(squareWave(900, Nanos{0}, 48000, 6000).empty());
    EXPECT_TRUE(squareWave(900, Nanos{-5}, 48000, 6000).empty());
}

}  // namespace
