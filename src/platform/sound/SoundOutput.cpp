/*
 * Runs the audio thread: start() launches playTones, which opens the device and feeds it from the
 * shared queue. A joinable thread_ is what stop() and resume() go by. It stays joinable after a
 * device failure, so the device is tried again only by stop() and then resume().
 */
#include "platform/sound/SoundOutput.h"

#include <signal.h>

#include <cstdlib>
#include <functional>
#include <system_error>
#include <utility>

#include "platform/sound/AudioStream.h"
#include "platform/sound/SoundDevice.h"

namespace {

constexpr std::chrono::microseconds latency{60'000};

void playTones(const std::string& device, ToneQueue& queue) {
    auto pcm = openSoundDevice(device, SoundOutput::sampleRate, latency);
    // Either failure turns the queue off, so later pushes are dropped instead of piling up with
    // nobody to take them.
    if (!pcm || !AudioStream(*pcm, queue, SoundOutput::sampleRate, SoundOutput::amplitude).run())
        queue.soundOff();
}

}  // namespace

SoundOutput::SoundOutput() : SoundOutput(deviceFromEnvironment()) {}

SoundOutput::SoundOutput(std::string device) : device_(std::move(device)) { start(); }

SoundOutput::~SoundOutput() { stop(); }

void SoundOutput::play(int hz, Nanos duration) { queue_.push({hz, duration}); }

void SoundOutput::stop() {
    if (!thread_.joinable()) return;
    // Closed before the join, because the thread plays until the queue is closed.
    queue_.close();
    thread_.join();
}

void SoundOutput::resume() {
    if (thread_.joinable()) return;
    // Reopened before the new thread starts, or its take() would still report the queue closed.
    queue_.reopen();
    start();
}

std::string SoundOutput::deviceFromEnvironment() {
    const char* name = std::getenv("BANNERIX_ALSA_DEVICE");
    return name && *name ? name : "default";
}

// The audio thread is born with every signal blocked, so signals keep going to
// the program thread that handles them.
void SoundOutput::start() {
    if (!queue_.usable()) return;
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        thread_ = std::thread(playTones, device_, std::ref(queue_));
    } catch (const std::system_error&) {
        queue_.soundOff();
    }
    // Reached after a failed launch too, so the calling thread gets its own mask back.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
