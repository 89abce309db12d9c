#include "platform/sound/SquareWave.h"

long sampleCount(std::chrono::nanoseconds duration, int sampleRate) {
    if (duration.count() <= 0 || sampleRate <= 0) return 0;
    return static_cast<long>((duration.count() * sampleRate + 500'000'000) / 1'000'000'000);
}

std::vector<std::int16_t> squareWave(int hz, std::chrono::nanoseconds duration, int sampleRate,
                                     int amplitude) {
    std::int64_t total = sampleCount(duration, sampleRate);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(total), 0);
    if (hz <= 0) return samples;
    // Whole half periods that fit, and the samples they take (the last one
    // may end inside a sample, which then still belongs to the wave).
    std::int64_t halves = total * 2 * hz / sampleRate;
    std::int64_t wave = (halves * sampleRate + 2 * hz - 1) / (2 * hz);
    auto high = static_cast<std::int16_t>(amplitude);
    auto low = static_cast<std::int16_t>(-amplitude);
    for (std::int64_t i = 0; i < wave; ++i) {
        // The half period that sample i falls into: even halves are high.
        std::int64_t half = i * 2 * hz / sampleRate;
        samples[static_cast<std::size_t>(i)] = half % 2 == 0 ? high : low;
    }
    return samples;
}
