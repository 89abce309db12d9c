#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sound/PcmDevice.h"

// A sound device for tests that plays in real time: its buffer drains at the
// sample rate by the steady clock. It keeps what it played in order, with the
// length of every underrun as silence, and leaves out what a halt discarded.
class ClockedPcm : public PcmDevice {
public:
    ClockedPcm(int sampleRate, long bufferFrames);
    ~ClockedPcm() override;

    long bufferFrames() const override { return bufferFrames_; }
    long write(const std::int16_t* samples, long count) override;
    long queued() override;
    bool halt() override;
    std::vector<pollfd> pollFds() override;
    bool writable(pollfd* fds, unsigned count) override;

    // What has been played so far, and how often the stream was halted.
    std::vector<std::int16_t> heard();
    int halts();

private:
    using Clock = std::chrono::steady_clock;
    long settle();

    std::mutex mutex_;
    int sampleRate_;
    long bufferFrames_;
    int timerFd_;
    bool running_ = false;
    Clock::time_point started_;
    long written_ = 0;  // frames written since the stream last started
    std::vector<std::int16_t> heard_;
    int halts_ = 0;
};
