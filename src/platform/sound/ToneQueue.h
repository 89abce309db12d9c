#pragma once

#include <chrono>
#include <mutex>
#include <vector>

#include "console/host/FileDescriptor.h"

// The hand-over of tones from the program thread to the audio thread. The
// program pushes and never waits; the audio thread blocks in poll() on
// wakeFd(), which becomes readable whenever a tone is pushed or the queue is
// closed.
class ToneQueue {
public:
    struct Tone {
        int hz;
        std::chrono::nanoseconds duration;
    };

    ToneQueue();
    ToneQueue(const ToneQueue&) = delete;
    ToneQueue& operator=(const ToneQueue&) = delete;

    // Queues a tone; dropped while the queue is closed or the sound is off.
    void push(Tone tone);

    // Audio thread: moves every queued tone to the end of `out` and clears the
    // wake-up. False once the queue is closed.
    bool take(std::vector<Tone>& out);

    // Audio thread: the device failed; tones are dropped until reopen().
    void soundOff();

    // Program thread: ends the audio thread's run, and reopens for a new one.
    void close();
    void reopen();

    int wakeFd() const { return wakeFd_.get(); }
    // False when no wake-up could be made: then there can be no audio thread.
    bool usable() const { return wakeFd_.open(); }

private:
    void wake();

    std::mutex mutex_;
    std::vector<Tone> tones_;
    bool closed_ = false;
    bool off_ = false;
    FileDescriptor wakeFd_;
};
