#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/ToneQueue.h"

class PcmDevice;

// The audio thread's work on one open device: turns the queued tones into
// square-wave samples and keeps the device fed so that tones which follow each
// other sound back to back, without a gap.
//
// While tones are waiting their samples go out as fast as the device takes
// them. When none is waiting the stream holds on to what it has queued and
// pads silence only once the device is about to run dry, so a tone that comes
// a little late still follows the previous one at once. A tone that starts
// after a pause is led in by a little silence, which gives the next one room to
// follow it. After a while of silence the device is halted until the next tone.
class AudioStream {
public:
    AudioStream(PcmDevice& pcm, ToneQueue& queue, int sampleRate, int amplitude);

    // Plays tones until the queue is closed. False when the device failed.
    bool run();

private:
    bool feed();
    bool step();
    bool writeWhenRoom();
    bool padOrWait();
    void leadIn();
    void append(const std::vector<std::int16_t>& samples);
    void waitForTone(int timeoutMs);
    long frames(int ms) const;
    std::size_t unsent() const { return pending_.size() - sent_; }

    PcmDevice& pcm_;
    ToneQueue& queue_;
    int sampleRate_;
    int amplitude_;
    long lead_;      // silence ahead of a tone that follows a pause
    long lowWater_;  // queued frames below which silence is padded
    long chunk_;     // frames of silence padded at a time
    long tail_;      // silence after the last tone before the device halts
    std::vector<ToneQueue::Tone> tones_;
    std::vector<std::int16_t> pending_;
    std::size_t sent_ = 0;
    bool streaming_ = false;  // written since the device was last halted
    long silence_ = 0;        // frames of silence padded since the last tone
};
