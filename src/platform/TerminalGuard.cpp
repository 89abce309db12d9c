/*
 * Gives the terminal its original mode back when the process ends by a fatal signal,
 * std::terminate or a plain exit. arm copies all that the restore needs into one static record and
 * installs the handlers, each of which calls restoreNow; disarm takes the signal and terminate
 * handlers away after an orderly close.
 */
#include "platform/TerminalGuard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <exception>

namespace {

constexpr std::array<int, 9> fatalSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                             SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the restore needs, prepared beforehand.
struct Saved {
    volatile sig_atomic_t armed = 0;
    int inputFd = -1;
    int outputFd = -1;
    termios mode{};
    std::array<char, 512> reset{};
    std::size_t resetLength = 0;
    std::array<struct sigaction, fatalSignals.size()> previous{};
    std::terminate_handler previousTerminate = nullptr;
    // atexit entries cannot be withdrawn, so onExit is registered once and relies on armed to do
    // nothing after disarm.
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
    // The signal is blocked while its handler runs, so this one waits until the return and then
    // ends the process by the default action, which shows the parent the true cause.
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

void installHandlers() {
    struct sigaction act {};
    act.sa_handler = onFatalSignal;
    sigemptyset(&act.sa_mask);
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &act, &saved.previous[i]);
    }
    saved.previousTerminate = std::set_terminate(onTerminate);
}

void removeHandlers() {
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &saved.previous[i], nullptr);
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
    // Set last, so that a handler running earlier finds 0 and does not restore from a half-filled
    // record.
    saved.armed = 1;
}

void disarm() {
    if (!saved.armed) return;
    saved.armed = 0;
    removeHandlers();
}

void restoreNow() {
    if (!saved.armed) return;
    // Cleared before the writing, so a second signal in the middle does not start the restore
    // again.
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
    // Reached only if the raise did not end the process.
    _exit(128 + SIGHUP);
}

}  // namespace TerminalGuard
