/*
 * Runs the editor in a tmux pane with its sound output redirected to a raw file, then judges the
 * tones by that file. The test gets past the title with one key, waits for the help line, and
 * rereads the growing file until enough bursts have been found. Order and pitch are checked; burst
 * lengths are not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/SoundDevice.h"
#include "platform/SoundOutput.h"
#include "platform/ToneBursts.h"
#include "platform/TmuxSession.h"
#include "support/ScratchDir.h"

namespace {

std::vector<std::int16_t> samplesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Halving rounds down, so an odd last byte, possible while the file is still being written, is
    // dropped.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

}  // namespace

// The real editor with its sound sent to a file: the title tone, then the
// curtain's forty 50 Hz ticks and its closing 900 Hz tone, then the restore's
// 500 Hz tone.
TEST(SoundTmux, TheCurtainTicksFortyTimesThenSoundsItsHighTone) {
    if (!soundBuiltIn()) GTEST_SKIP() << "the editor is built without sound (no ALSA)";
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ScratchDir dir;
    std::filesystem::path raw = dir.path() / "tones.raw";
    TmuxSession session({"env", "TERM=tmux-256color", "LANG=C.UTF-8",
                         "BANNERIX_ALSA_DEVICE=file:'" + raw.string() + "',raw", BANNERIX_BINARY});
    ASSERT_TRUE(session.waitForText("BANNERIX version"));
    session.sendKeys({"x"}, true);
    ASSERT_TRUE(session.waitForText("F1=restart"));
    std::vector<Burst> bursts;
    // The wait's own result is ignored: on a timeout the last reading stays in bursts and the
    // count below fails.
    TmuxSession::waitFor([&] {
        bursts = burstsOf(samplesOf(raw));
        return bursts.size() >= 43;
    });
    ASSERT_EQ(bursts.size(), 43u) << "300 Hz title, 40 ticks, 900 Hz, 500 Hz";
    // Allows 5 percent either way, so a 50 Hz tick must measure between 47.5 and 52.5.
    auto near = [](double hz, double want) { return std::abs(hz - want) < want * 0.05; };
    EXPECT_TRUE(near(bursts[0].hz(SoundOutput::sampleRate), 300));
    for (int i = 1; i <= 40; ++i) {
        EXPECT_TRUE(near(bursts[i].hz(SoundOutput::sampleRate), 50)) << "tick " << i;
    }
    EXPECT_TRUE(near(bursts[41].hz(SoundOutput::sampleRate), 900));
    EXPECT_TRUE(near(bursts[42].hz(SoundOutput::sampleRate), 500));
    session.sendKeys({"Escape"});
}
