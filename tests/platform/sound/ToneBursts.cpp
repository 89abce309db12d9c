/*
 * Splits samples at zeros into bursts, counting a half period at each change of sign.
 */
#include "platform/sound/ToneBursts.h"

std::vector<Burst> burstsOf(const std::vector<std::int16_t>& samples) {
    std::vector<Burst> bursts;
    for (long i = 0; i < static_cast<long>(samples.size()); ++i) {
        if (samples[i] == 0) continue;
        bool fresh = i == 0 || samples[i - 1] == 0;
        if (fresh) bursts.push_back({i, 0, 0});
        ++bursts.back().length;
        // Samples 6, 6, -6, -6, 6 make three half periods.
        if (fresh || (samples[i] > 0) != (samples[i - 1] > 0)) ++bursts.back().halfPeriods;
    }
    if (!samples.empty() && samples.back() != 0) bursts.pop_back();
    return bursts;
}
