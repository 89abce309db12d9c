#pragma once

#include <cstdint>
#include <vector>

// A run of non-zero samples in what was played: one tone of a square wave.
struct Burst {
    long start;
    long length;
    long halfPeriods;
    double hz(int sampleRate) const { return halfPeriods * sampleRate / (2.0 * length); }
};

// The tones in played samples. A tone that runs to the very end (still being
// written) is left out.
std::vector<Burst> burstsOf(const std::vector<std::int16_t>& samples);
