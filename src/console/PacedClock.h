#pragma once

#include <algorithm>
#include <chrono>

#include "console/Platform.h"

// The clock as the trap points read it: not at every trap point, but about
// once a spacing of time, however long a step takes. While a reading finds
// less than the spacing passed since the one before, the number of trap
// points to the next reading doubles (up to maxStride); once it finds the
// spacing passed, the very next trap point reads again. With steps of
// constant cost the readings are thus less than twice the spacing apart; a
// long run of cheap steps (a scan of the whole screen) reads the clock once
// in maxStride steps, and slow steps read it at every step.
class PacedClock {
public:
    using Nanos = Platform::Nanos;
    static constexpr Nanos spacing = std::chrono::milliseconds(1);
    static constexpr int maxStride = 64;

    // Counts one trap point; true when it is to read the clock.
    bool due() { return --countdown_ == 0; }

    // The next trap point reads the clock, and the count starts afresh (the
    // time before a wait tells nothing of the steps after it).
    void readNext() {
        countdown_ = 1;
        stride_ = 1;
    }

    // Reads the platform's cheap clock and sets the count to the next reading.
    Nanos read(Platform& platform) {
        Nanos now = platform.roughNow();
        stride_ = now - last_ < spacing ? std::min(2 * stride_, maxStride) : 1;
        countdown_ = stride_;
        last_ = now;
        return now;
    }

private:
    int countdown_ = 1;
    int stride_ = 1;
    Nanos last_{0};
};
