#include "platform/sound/AudioStream.h"

#include <poll.h>

#include <algorithm>

#include "platform/sound/PcmDevice.h"
#include "platform/sound/SquareWave.h"

AudioStream::AudioStream(PcmDevice& pcm, ToneQueue& queue, int sampleRate, int amplitude)
    : pcm_(pcm),
      queue_(queue),
      sampleRate_(sampleRate),
      amplitude_(amplitude),
      lead_(std::min(frames(30), pcm.bufferFrames() / 2)),
      lowWater_(std::min(frames(10), pcm.bufferFrames() / 4)),
      chunk_(std::max(1L, std::min(frames(10), pcm.bufferFrames() / 4))),
      tail_(frames(300)) {}

bool AudioStream::run() {
    while (feed())
        if (!step()) return false;
    return true;
}

// Turns every queued tone into samples behind those still to be written.
bool AudioStream::feed() {
    tones_.clear();
    bool open = queue_.take(tones_);
    if (tones_.empty()) return open;
    if (!streaming_ || silence_ > 0) leadIn();
    for (const auto& tone : tones_)
        append(squareWave(tone.hz, tone.duration, sampleRate_, amplitude_));
    silence_ = 0;
    return open;
}

bool AudioStream::step() {
    if (unsent() > 0) return writeWhenRoom();
    if (!streaming_) {
        waitForTone(-1);
        return true;
    }
    if (silence_ >= tail_) {
        streaming_ = false;
        return pcm_.halt();
    }
    return padOrWait();
}

// Waits for room in the device (or a new tone) and writes what fits.
bool AudioStream::writeWhenRoom() {
    std::vector<pollfd> fds = pcm_.pollFds();
    fds.insert(fds.begin(), pollfd{queue_.wakeFd(), POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) <= 0) return true;
    if (!pcm_.writable(fds.data() + 1, static_cast<unsigned>(fds.size() - 1))) return true;
    long written = pcm_.write(pending_.data() + sent_, static_cast<long>(unsent()));
    if (written < 0) return false;
    sent_ += static_cast<std::size_t>(written);
    streaming_ = true;
    if (unsent() == 0) {
        pending_.clear();
        sent_ = 0;
    }
    return true;
}

// Nothing to write: wait for the next tone while the device has enough queued,
// then keep it from running dry with a little silence.
bool AudioStream::padOrWait() {
    long queued = pcm_.queued();
    if (queued < 0) return false;
    if (queued > lowWater_) {
        waitForTone(static_cast<int>(std::max(1L, (queued - lowWater_) * 1000 / sampleRate_)));
        return true;
    }
    append(std::vector<std::int16_t>(static_cast<std::size_t>(chunk_), 0));
    silence_ += chunk_;
    return true;
}

// A tone after a pause starts behind enough silence that the device holds
// lead_ frames ahead of it.
void AudioStream::leadIn() {
    long queued = streaming_ ? std::max(0L, pcm_.queued()) : 0;
    long missing = lead_ - queued - static_cast<long>(unsent());
    if (missing > 0) append(std::vector<std::int16_t>(static_cast<std::size_t>(missing), 0));
}

void AudioStream::append(const std::vector<std::int16_t>& samples) {
    if (sent_ > 0) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent_));
        sent_ = 0;
    }
    pending_.insert(pending_.end(), samples.begin(), samples.end());
}

void AudioStream::waitForTone(int timeoutMs) {
    pollfd wake{queue_.wakeFd(), POLLIN, 0};
    ::poll(&wake, 1, timeoutMs);
}

long AudioStream::frames(int ms) const { return static_cast<long>(sampleRate_) * ms / 1000; }
