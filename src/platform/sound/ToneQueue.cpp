/*
 * Passes tones between two threads under one mutex, with an eventfd counter as the wake-up that
 * poll() can watch.
 */
#include "platform/sound/ToneQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

ToneQueue::ToneQueue() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    off_ = !usable();
}

void ToneQueue::push(Tone tone) {
    std::lock_guard lock(mutex_);
    if (closed_ || off_) return;
    tones_.push_back(tone);
    wake();
}

bool ToneQueue::take(std::vector<Tone>& out) {
    std::uint64_t count = 0;
    // The read resets the counter, so several pushes cost one wake-up. It comes before the tones
    // are taken: a push in between leaves the descriptor readable, and at worst the next take()
    // finds nothing.
    [[maybe_unused]] auto got = ::read(wakeFd_.get(), &count, sizeof count);
    std::lock_guard lock(mutex_);
    out.insert(out.end(), tones_.begin(), tones_.end());
    tones_.clear();
    return !closed_;
}

void ToneQueue::soundOff() {
    std::lock_guard lock(mutex_);
    off_ = true;
    tones_.clear();
}

void ToneQueue::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    tones_.clear();
    wake();
}

void ToneQueue::reopen() {
    std::lock_guard lock(mutex_);
    closed_ = false;
    // Forgets a device failure, but sound stays off without an eventfd.
    off_ = !usable();
}

void ToneQueue::wake() {
    if (!usable()) return;
    std::uint64_t one = 1;
    [[maybe_unused]] auto put = ::write(wakeFd_.get(), &one, sizeof one);
}
