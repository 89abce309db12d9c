#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/sound/AudioStream.h"
#include "platform/sound/ClockedPcm.h"
#include "platform/sound/ToneBursts.h"

namespace {

using Nanos = std::chrono::nanoseconds;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int rate = 48000;
const Nanos tick{std::llround(1e9 / 18.2)};
const long tickFrames = std::lround(rate / 18.2);

// The audio thread on a device that drains in real time; the test thread
// plays the program, which starts each tone when the one before has ended.
struct PacedStream : ::testing::Test {
    ClockedPcm device{rate, rate * 60 / 1000};
    ToneQueue queue;
    std::thread audio{[this] { AudioStream(device, queue, rate, 6000).run(); }};

    ~PacedStream() override {
        queue.close();
        audio.join();
    }

    void awaitHalts(int count) {
        auto deadline = Clock::now() + std::chrono::seconds(3);
        while (device.halts() < count && Clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(2));
    }
};

// Ticks that come on time, or up to 10 ms late as a busy program may start
// them, sound back to back: each starts exactly one tick of samples after the
// one before, with no silence but each tone's own rest. A while after the last
// one the device is halted, and the next tone starts it again.
TEST_F(PacedStream, TicksFollowEachOtherWithoutGaps) {
    auto start = Clock::now();
    for (int k = 0; k < 12; ++k) {
        std::this_thread::sleep_until(start + k * tick + milliseconds(k % 3 * 5));
        queue.push({50, tick});
    }
    std::this_thread::sleep_until(start + 12 * tick);
    queue.push({900, tick});
    awaitHalts(1);
    queue.push({300, tick});
    awaitHalts(2);

    std::vector<Burst> bursts = burstsOf(device.heard());
    ASSERT_EQ(bursts.size(), 14u);
    for (long k = 0; k < 13; ++k) {
        EXPECT_EQ(bursts[k].start, bursts[0].start + k * tickFrames) << "tone " << k;
        EXPECT_NEAR(bursts[k].hz(rate), k < 12 ? 50 : 900, 5) << "tone " << k;
    }
    EXPECT_NEAR(bursts[13].hz(rate), 300, 3);
    EXPECT_EQ(device.halts(), 2);
}

}  // namespace
