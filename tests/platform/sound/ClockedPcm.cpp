/*
 * Simulates playback without a thread: each call works out from the clock how many frames have
 * been consumed since the stream started. settle() does that sum and may change running_ and
 * heard_, so its callers hold mutex_. write() queues frames, while pollFds() and writable() let a
 * poll loop sleep until there is room.
 */
#include "platform/sound/ClockedPcm.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>

ClockedPcm::ClockedPcm(int sampleRate, long bufferFrames)
    : sampleRate_(sampleRate),
      bufferFrames_(bufferFrames),
      timerFd_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {}

ClockedPcm::~ClockedPcm() {
    close(timerFd_);
}

// Frames queued now. A stream that ran dry stops, and the time it was dry is
// heard as silence.
long ClockedPcm::settle() {
    if (!running_) return 0;
    auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - started_);
    long played = static_cast<long>(elapsed.count() * sampleRate_ / 1'000'000'000);
    if (played < written_) return written_ - played;
    // With 100 frames written and 150 due by now, 50 zeros are added.
    heard_.insert(heard_.end(), static_cast<std::size_t>(played - written_), 0);
    running_ = false;
    return 0;
}

long ClockedPcm::write(const std::int16_t* samples, long count) {
    std::lock_guard lock(mutex_);
    long fits = std::min(count, bufferFrames_ - settle());
    if (fits <= 0) return 0;
    // Checked after settle(), which may just have stopped the stream. Start time and count restart
    // together, or idle time would count as played.
    if (!running_) {
        running_ = true;
        started_ = Clock::now();
        written_ = 0;
    }
    heard_.insert(heard_.end(), samples, samples + fits);
    written_ += fits;
    return fits;
}

long ClockedPcm::queued() {
    std::lock_guard lock(mutex_);
    return settle();
}

bool ClockedPcm::halt() {
    std::lock_guard lock(mutex_);
    heard_.resize(heard_.size() - static_cast<std::size_t>(settle()));
    running_ = false;
    ++halts_;
    return true;
}

// The timer goes off when a quarter of the buffer is free.
std::vector<pollfd> ClockedPcm::pollFds() {
    std::lock_guard lock(mutex_);
    long excess = settle() - bufferFrames_ * 3 / 4;
    // A full buffer of 4800 frames at 48000 Hz has 1200 in excess: 25 ms. At least 1 ns, since
    // zero would disarm the timer.
    long nanos = std::max(1L, excess * 1'000'000'000L / sampleRate_);
    itimerspec when{{0, 0}, {nanos / 1'000'000'000, nanos % 1'000'000'000}};
    timerfd_settime(timerFd_, 0, &when, nullptr);
    return {pollfd{timerFd_, POLLIN, 0}};
}

bool ClockedPcm::writable(pollfd*, unsigned) {
    std::uint64_t expiries = 0;
    // Reading clears the expiry, so the next poll does not wake for it again.
    [[maybe_unused]] auto got = read(timerFd_, &expiries, sizeof expiries);
    std::lock_guard lock(mutex_);
    return settle() < bufferFrames_;
}

std::vector<std::int16_t> ClockedPcm::heard() {
    std::lock_guard lock(mutex_);
    return heard_;
}

int ClockedPcm::halts() {
    std::lock_guard lock(mutex_);
    return halts_;
}
