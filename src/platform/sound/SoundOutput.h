#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/sound/ToneQueue.h"

// Tones on the host's sound output, through ALSA. The device is named by the
// environment variable BANNERIX_ALSA_DEVICE (ALSA's "default" when unset or
// empty). When the device cannot be used for any reason (no card, no
// permission, busy, no device at all, an editor built without ALSA) sound is
// simply off: nothing is printed and nothing waits. The audio runs on a
// thread of its own, so playing never holds the program up; the pacing of
// tones is the program's business, by its own clock.
class SoundOutput {
public:
    using Nanos = std::chrono::nanoseconds;

    static constexpr int sampleRate = 48000;
    static constexpr int amplitude = 6000;

    // The device named in the environment.
    SoundOutput();
    explicit SoundOutput(std::string device);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Queues a square-wave tone and returns at once; it sounds right after the
    // tones queued before it. Ignored while stopped or when sound is off.
    void play(int hz, Nanos duration);

    // Cuts what is sounding, ends the audio thread and lets go of the device,
    // e.g. before the terminal is handed to another program.
    void stop();

    // Opens the device again after stop(); one that had failed is tried afresh.
    void resume();

    // The device named by BANNERIX_ALSA_DEVICE, or "default".
    static std::string deviceFromEnvironment();

private:
    void start();

    std::string device_;
    ToneQueue queue_;
    std::thread thread_;
};
