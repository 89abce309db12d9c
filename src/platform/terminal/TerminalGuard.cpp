#include "platform/terminal/TerminalGuard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

// Every signal whose default action ends the process, but SIGKILL and SIGSTOP,
// which cannot be caught, and those ignored instead; the real-time signals
// come on top.
constexpr std::array fatalSignals = {SIGTERM,  SIGHUP,    SIGINT,  SIGQUIT, SIGSEGV, SIGABRT,
                                     SIGBUS,   SIGFPE,    SIGILL,  SIGUSR1, SIGUSR2, SIGALRM,
                                     SIGVTALRM, SIGPROF,  SIGXCPU, SIGTRAP, SIGSYS,  SIGIO,
                                     SIGPWR,   SIGSTKFLT};
// A write past the file size limit, or into a pipe nobody reads, then fails
// with its error, which the program reports, instead of ending it.
constexpr std::array ignoredSignals = {SIGPIPE, SIGXFSZ};

// The signals whose action the guard sets: each at its own place.
std::vector<int> guardedSignals() {
    std::vector<int> all(fatalSignals.begin(), fatalSignals.end());
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) all.push_back(sig);
    all.insert(all.end(), ignoredSignals.begin(), ignoredSignals.end());
    return all;
}

// Everything the restore needs, prepared beforehand.
struct Saved {
    volatile sig_atomic_t armed = 0;
    int inputFd = -1;
    int outputFd = -1;
    termios mode{};
    std::array<char, 512> reset{};
    std::size_t resetLength = 0;
    std::array<struct sigaction, NSIG> previous{};
    std::terminate_handler previousTerminate = nullptr;
    bool atExitRegistered = false;
};

Saved saved;

void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

void onFatalSignal(int sig) {
    int savedErrno = errno;
    TerminalGuard::restoreNow();
    signal(sig, SIG_DFL);
    raise(sig);
    errno = savedErrno;
}

void onTerminate() {
    TerminalGuard::restoreNow();
    if (saved.previousTerminate != nullptr) saved.previousTerminate();
    std::abort();
}

void onExit() {
    TerminalGuard::restoreNow();
}

bool ignored(int sig) {
    return std::find(ignoredSignals.begin(), ignoredSignals.end(), sig) != ignoredSignals.end();
}

void installHandlers() {
    struct sigaction act {};
    sigemptyset(&act.sa_mask);
    for (int sig : guardedSignals()) {
        act.sa_handler = ignored(sig) ? SIG_IGN : onFatalSignal;
        sigaction(sig, &act, &saved.previous[static_cast<std::size_t>(sig)]);
    }
    saved.previousTerminate = std::set_terminate(onTerminate);
}

void removeHandlers() {
    for (int sig : guardedSignals()) {
        sigaction(sig, &saved.previous[static_cast<std::size_t>(sig)], nullptr);
    }
    std::set_terminate(saved.previousTerminate);
}

}  // namespace

namespace TerminalGuard {

void arm(int inputFd, int outputFd, const termios& original, std::string_view reset) {
    if (saved.armed) disarm();
    saved.inputFd = inputFd;
    saved.outputFd = outputFd;
    saved.mode = original;
    saved.resetLength = std::min(reset.size(), saved.reset.size());
    std::copy_n(reset.data(), saved.resetLength, saved.reset.data());
    installHandlers();
    if (!saved.atExitRegistered) saved.atExitRegistered = std::atexit(onExit) == 0;
    saved.armed = 1;
}

void disarm() {
    if (!saved.armed) return;
    saved.armed = 0;
    removeHandlers();
}

void restoreNow() {
    if (!saved.armed) return;
    saved.armed = 0;
    writeAll(saved.outputFd, saved.reset.data(), saved.resetLength);
    tcsetattr(saved.inputFd, TCSANOW, &saved.mode);
}

void endAsHungUp() {
    restoreNow();
    signal(SIGHUP, SIG_DFL);
    sigset_t hangup;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    sigprocmask(SIG_UNBLOCK, &hangup, nullptr);
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}

}  // namespace TerminalGuard
