/*
 * Checks SoundOutput from outside, through the device named in the environment. Devices that
 * cannot be opened must leave it quiet and quick; a file device records the samples for measuring.
 * The file tests play tones, poll the growing file with awaitBursts() until the expected ones
 * appear, let the output go out of scope, then read the file once more and check its bursts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundOutput.h"
#include "platform/sound/ToneBursts.h"
#include "support/ScopedEnv.h"
#include "support/ScratchDir.h"

namespace {

using Nanos = std::chrono::nanoseconds;
using Clock = std::chrono::steady_clock;

// About 54.9 ms, the length of every tone played here.
const Nanos tick{std::llround(1e9 / 18.2)};
constexpr int rate = SoundOutput::sampleRate;

// Everything written to file descriptor 2 while it lives.
class StderrCapture {
public:
    // Flushing first sends text already buffered to the old stderr, not into the capture.
    StderrCapture() : file_(std::tmpfile()), saved_(dup(2)) {
        std::fflush(stderr);
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() { std::fclose(file_); }
    // Call it exactly once: this, not the destructor, puts descriptor 2 back, and it closes the
    // saved copy.
    std::string finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        std::rewind(file_);
        std::string text;
        for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
};

class SilentFallback : public ::testing::TestWithParam<const char*> {};

// A device that cannot be opened: sound is off, nothing is printed, nothing waits.
TEST_P(SilentFallback, PrintsNothingAndDoesNotWait) {
    ScopedEnv device("BANNERIX_ALSA_DEVICE", GetParam());
    StderrCapture captured;
    auto begin = Clock::now();
    {
        SoundOutput sound;
        for (int i = 0; i < 40; ++i) sound.play(50, tick);
        sound.play(900, tick);
        sound.stop();
        sound.resume();
        sound.play(300, tick);
    }
    auto took = Clock::now() - begin;
    EXPECT_EQ(captured.finish(), "");
    // The 42 tones last about 2.3 s together, so waiting for even one of them would break this
    // limit.
    EXPECT_LT(took, std::chrono::milliseconds(50));
}

INSTANTIATE_TEST_SUITE_P(Devices, SilentFallback,
                         ::testing::Values("nonexistent", "hw:7,0", "plughw:7,0"));

TEST(SoundOutput, DeviceComesFromTheEnvironment) {
    {
        ScopedEnv device("BANNERIX_ALSA_DEVICE", "null");
        EXPECT_EQ(SoundOutput::deviceFromEnvironment(), "null");
    }
    // An empty name is not passed on as a device but gives "default".
    ScopedEnv empty("BANNERIX_ALSA_DEVICE", "");
    EXPECT_EQ(SoundOutput::deviceFromEnvironment(), "default");
}

std::vector<std::int16_t> readSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Rounds down, so half a sample at the end of a file still being written is ignored.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    // Low byte first: 0x70 0x17 gives 0x1770, which is 6000.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return samples;
}

// Waits until the tones in the file satisfy `done`, or gives up after a while.
template <class Done>
std::vector<Burst> awaitBursts(const std::string& path, Done done) {
    auto deadline = Clock::now() + std::chrono::seconds(5);
    std::vector<Burst> bursts;
    // Reads the whole file afresh each time. Running out of time is no failure here; the caller's
    // own checks on the file find what is missing.
    while (!done(bursts = burstsOf(readSamples(path))) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return bursts;
}

auto atLeast(std::size_t count) {
    return [count](const std::vector<Burst>& bursts) { return bursts.size() >= count; };
}

// Looks at the last finished tone only, and accepts 1% either way.
auto endsNear(double hz) {
    return [hz](const std::vector<Burst>& bursts) {
        return !bursts.empty() && std::abs(bursts.back().hz(rate) - hz) < hz / 100;
    };
}

// The sound goes to a file through ALSA's file plugin, as raw 16-bit samples.
struct FileDevice : ::testing::Test {
    void SetUp() override {
        if (!soundBuiltIn()) GTEST_SKIP() << "the editor is built without sound (no ALSA)";
    }
    // The order of these members matters: path is built from dir, and device from path.
    ScratchDir dir;
    std::string path = (dir.path() / "tones.raw").string();
    ScopedEnv device{"BANNERIX_ALSA_DEVICE", "file:'" + path + "',raw"};
};

TEST_F(FileDevice, CurtainTicksThenClosingTone) {
    {
        SoundOutput sound;
        for (int i = 0; i < 40; ++i) sound.play(50, tick);
        sound.play(900, tick);
        // The 41st tone counts only once a zero sample follows it, because burstsOf() leaves out a
        // tone that reaches the end of the file.
        awaitBursts(path, atLeast(41));
    }
    std::vector<Burst> bursts = burstsOf(readSamples(path));
    ASSERT_EQ(bursts.size(), 41u);
    for (std::size_t i = 0; i < 40; ++i) {
        EXPECT_NEAR(bursts[i].hz(rate), 50, 1) << "tick " << i;
        // 50 of the tick's 55 ms: to within half a period.
        EXPECT_EQ(bursts[i].halfPeriods, 5) << "tick " << i;
        // Five half periods of 10 ms make 50 ms, 4.9 ms short of the tick; the tolerance is one
        // half period, 10 ms.
        EXPECT_NEAR(bursts[i].length, rate / 18.2, rate / 100.0) << "tick " << i;
    }
    EXPECT_NEAR(bursts[40].hz(rate), 900, 9);
    // The closing tone fills its tick to within half a period.
    EXPECT_NEAR(bursts[40].length, rate / 18.2, rate / 1800.0);
}

// A tone played while stopped is dropped; after resume() tones sound again.
TEST_F(FileDevice, ResumeOpensTheDeviceAgain) {
    {
        SoundOutput sound;
        sound.play(300, tick);
        // Hearing 300 Hz first shows that the device was open and playing before stop().
        awaitBursts(path, endsNear(300));
        sound.stop();
        sound.play(500, tick);
        sound.resume();
        sound.play(900, tick);
        awaitBursts(path, endsNear(900));
    }
    std::vector<Burst> bursts = burstsOf(readSamples(path));
    ASSERT_FALSE(bursts.empty());
    EXPECT_NEAR(bursts.back().hz(rate), 900, 9);
    // The tones that may sound, 300 and 900 Hz, lie far outside the 50 Hz band around the dropped
    // one.
    for (const Burst& b : bursts) EXPECT_GT(std::abs(b.hz(rate) - 500), 50) << "at " << b.start;
}

}  // namespace
