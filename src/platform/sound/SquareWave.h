#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

// Number of samples that a duration takes at a sample rate, rounded to the
// nearest sample; 0 for a duration that is not positive.
long sampleCount(std::chrono::nanoseconds duration, int sampleRate);

// One tone as mono samples: exactly sampleCount(duration, sampleRate) of them.
// The tone is a square wave with a 50% duty cycle that starts on its high half
// (+amplitude) and runs for as many whole half periods as fit, so it sounds
// for its duration to within half a period; the rest is silence (0). Every
// tone begins at the same point of its wave, and a run of equal tones sounds
// as an even ticking. A frequency that is not positive, or a half period
// longer than the duration, gives silence.
std::vector<std::int16_t> squareWave(int hz, std::chrono::nanoseconds duration, int sampleRate,
                                     int amplitude);
