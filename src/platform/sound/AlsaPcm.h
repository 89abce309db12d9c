#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/sound/PcmDevice.h"

struct _snd_pcm;

// A PcmDevice on an ALSA playback device. ALSA's own messages are silenced
// before the first call into the library, so a missing or busy device prints
// nothing.
class AlsaPcm : public PcmDevice {
public:
    // Opens and sets up the named device; nullptr when that fails for any
    // reason (no such device, no card, no permission, busy, bad format).
    static std::unique_ptr<AlsaPcm> open(const std::string& device, int sampleRate,
                                         std::chrono::microseconds latency);

    // Discards what is still queued and closes the device.
    ~AlsaPcm() override;
    AlsaPcm(const AlsaPcm&) = delete;
    AlsaPcm& operator=(const AlsaPcm&) = delete;

    long bufferFrames() const override { return bufferFrames_; }
    long write(const std::int16_t* samples, long count) override;
    long queued() override;
    bool halt() override;
    std::vector<pollfd> pollFds() override;
    bool writable(pollfd* fds, unsigned count) override;

private:
    AlsaPcm(_snd_pcm* pcm, long bufferFrames) : pcm_(pcm), bufferFrames_(bufferFrames) {}
    long recover(int error);

    _snd_pcm* pcm_;
    long bufferFrames_;
};
