#pragma once

#include <poll.h>

#include <cstdint>
#include <vector>

// A playback stream of 16-bit mono samples that never blocks the thread that
// feeds it: what the audio thread needs of a sound device.
class PcmDevice {
public:
    virtual ~PcmDevice() = default;

    // Frames the device buffer holds when full.
    virtual long bufferFrames() const = 0;

    // Writes what fits of `count` samples and returns how many did (0 when
    // there was no room or an underrun was just recovered from); negative when
    // the device has failed for good.
    virtual long write(const std::int16_t* samples, long count) = 0;

    // Frames written and not yet played; 0 after an underrun; negative when
    // the device has failed for good.
    virtual long queued() = 0;

    // Discards what is queued and readies the stream for a fresh start, so an
    // idle device does not keep running on silence. False when that failed.
    virtual bool halt() = 0;

    // The descriptors to poll() for room in the buffer, and whether the
    // revents that poll() filled in say there is room or an error to recover.
    virtual std::vector<pollfd> pollFds() = 0;
    virtual bool writable(pollfd* fds, unsigned count) = 0;
};
