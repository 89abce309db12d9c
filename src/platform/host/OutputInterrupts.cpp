/*
 * Keeps a path and a descriptor in static storage for a signal handler to clean up with, and lets
 * Held objects nest, since each restores the mask it found.
 */
#include "platform/host/OutputInterrupts.h"

#include <unistd.h>

#include <cstring>

namespace {
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr char colourReset[] = "\x1b[0m";

// What the handler reads; written only while the signals are held back.
char temporaryPath[4096];
volatile sig_atomic_t resetFd = -1;

extern "C" void endOnSignal(int signal) {
    if (temporaryPath[0] != '\0') ::unlink(temporaryPath);
    if (resetFd >= 0) {
        ssize_t sent = ::write(resetFd, colourReset, sizeof colourReset - 1);
        (void)sent;
    }
    ::_exit(128 + signal);
}

sigset_t endingSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : endingSignals) sigaddset(&set, signal);
    return set;
}
}  // namespace

namespace OutputInterrupts {

Installed::Installed() {
    struct sigaction action {};
    action.sa_handler = endOnSignal;
    // Blocks all three during the handler, so a second one cannot interrupt the cleanup.
    action.sa_mask = endingSet();
    for (int i = 0; i < 3; ++i) sigaction(endingSignals[i], &action, &old_[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old_[3]);
}

Installed::~Installed() {
    // Forgets the path first, so a signal arriving before the old actions return removes nothing.
    removeOnSignal(nullptr);
    resetOnSignal(-1);
    for (int i = 0; i < 3; ++i) sigaction(endingSignals[i], &old_[i], nullptr);
    sigaction(SIGXFSZ, &old_[3], nullptr);
}

Held::Held() {
    sigset_t set = endingSet();
    sigprocmask(SIG_BLOCK, &set, &old_);
}

Held::~Held() {
    sigprocmask(SIG_SETMASK, &old_, nullptr);
}

bool removeOnSignal(const char* path) {
    Held held;
    std::size_t length = path == nullptr ? 0 : std::strlen(path);
    // A path of 4095 bytes fits with its terminator; one of 4096 is refused, and the path kept
    // before is dropped too.
    bool kept = length < sizeof temporaryPath;
    if (!kept) length = 0;
    if (length > 0) std::memcpy(temporaryPath, path, length);
    temporaryPath[length] = '\0';
    return kept;
}

void resetOnSignal(int fd) {
    // Needs no Held, as a sig_atomic_t is stored whole.
    resetFd = fd;
}

}  // namespace OutputInterrupts
