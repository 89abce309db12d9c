#pragma once

#include <csignal>

// What the command line leaves behind when SIGINT, SIGTERM or SIGHUP ends it
// while it writes: the hidden temporary file of its output is removed (the
// old file stays as it was), a terminal that was being coloured gets the
// colour reset after what part of a write went out, and the program exits
// with 128 and the signal's number. A file too big for RLIMIT_FSIZE fails
// its write (EFBIG) instead of ending the program. Everything the handler
// does is async-signal-safe: it unlinks a path kept in a fixed buffer and
// writes a fixed sequence.
namespace OutputInterrupts {

// Installs the handlers for its lifetime and puts the old ones back after.
class Installed {
public:
    Installed();
    ~Installed();
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    struct sigaction old_[4];
};

// Holds the three signals back for its lifetime, so that a file's creation
// or its rename and the record of it are one step for the handler.
class Held {
public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    sigset_t old_;
};

// The temporary file to remove on a signal; null: none. False when the path
// is too long to keep (the file is then left, as after kill -9).
bool removeOnSignal(const char* path);
// The terminal to send the colour reset to on a signal; -1: none.
void resetOnSignal(int fd);

}  // namespace OutputInterrupts
