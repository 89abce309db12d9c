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

#include "platform/terminal/TerminalOutput.h"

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
    volatile std::size_t resetLength = 0;
    std::array<struct sigaction, NSIG> previous{};
    std::terminate_handler previousTerminate = nullptr;
    bool atExitRegistered = false;
};

Saved saved;

// What brings the program's terminal back after a stop: its mode and the
// sequence that readies the terminal for it; and whether another program has
// the terminal, which a stop and continue then leave as it is.
struct Resume {
    termios mode{};
    std::array<char, 512> bytes{};
    volatile std::size_t length = 0;
    volatile sig_atomic_t set = 0;
    volatile sig_atomic_t handedOver = 0;
    volatile sig_atomic_t continued = 0;
    volatile sig_atomic_t stopping = 0;  // within the handler of a stop
    struct sigaction previousStop {};
    struct sigaction previousContinue {};
};

Resume resume;

void copyInto(std::array<char, 512>& to, volatile std::size_t& length, std::string_view from) {
    // A signal meanwhile takes no more than what is already in place.
    length = 0;
    std::size_t n = std::min(from.size(), to.size());
    std::copy_n(from.data(), n, to.data());
    length = n;
}

void putBack() {
    writeAll(saved.outputFd, std::string_view(saved.reset.data(), saved.resetLength));
    tcsetattr(saved.inputFd, TCSANOW, &saved.mode);
}

void onFatalSignal(int sig) {
    int savedErrno = errno;
    TerminalGuard::restoreNow();
    signal(sig, SIG_DFL);
    raise(sig);
    errno = savedErrno;
}

// The program's mode and screen again, and a resize notice (SIGWINCH) that
// wakes the program to draw its screen whole.
void takeTerminalAgain() {
    // Not once the terminal has been put back for good.
    if (saved.armed == 0 || resume.set == 0 || resume.handedOver != 0) return;
    tcsetattr(saved.inputFd, TCSANOW, &resume.mode);
    writeAll(saved.outputFd, std::string_view(resume.bytes.data(), resume.length));
    resume.continued = 1;
    raise(SIGWINCH);
}

// A stop asked from outside (kill -TSTP): the terminal goes back to the
// user first, and the process stops as the signal says. Where the stop is
// discarded (a process group without a shell to continue it), or once the
// process is continued, the program takes its terminal again.
void onStop(int /*sig*/) {
    int savedErrno = errno;
    resume.stopping = 1;
    if (saved.armed != 0 && resume.handedOver == 0) putBack();
    struct sigaction stopNow {};
    stopNow.sa_handler = SIG_DFL;
    sigemptyset(&stopNow.sa_mask);
    struct sigaction self {};
    sigaction(SIGTSTP, &stopNow, &self);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // stopped here until continued
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    sigaction(SIGTSTP, &self, nullptr);
    resume.stopping = 0;
    takeTerminalAgain();
    errno = savedErrno;
}

// Continued after a stop the program did not ask for (SIGSTOP), or in the
// middle of its own stop, which then takes the terminal again itself.
void onContinue(int /*sig*/) {
    int savedErrno = errno;
    if (resume.stopping == 0) takeTerminalAgain();
    errno = savedErrno;
}

void installStopHandlers() {
    struct sigaction act {};
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, nullptr, &resume.previousStop);
    // Where the parent ignores stops (no job control), they stay ignored.
    if (resume.previousStop.sa_handler == SIG_DFL) {
        act.sa_handler = onStop;
        sigaction(SIGTSTP, &act, nullptr);
    }
    act.sa_handler = onContinue;
    sigaction(SIGCONT, &act, &resume.previousContinue);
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
    installStopHandlers();
    saved.previousTerminate = std::set_terminate(onTerminate);
}

void removeHandlers() {
    for (int sig : guardedSignals()) {
        sigaction(sig, &saved.previous[static_cast<std::size_t>(sig)], nullptr);
    }
    sigaction(SIGTSTP, &resume.previousStop, nullptr);
    sigaction(SIGCONT, &resume.previousContinue, nullptr);
    std::set_terminate(saved.previousTerminate);
}

}  // namespace

namespace TerminalGuard {

void arm(int inputFd, int outputFd, const termios& original, std::string_view reset) {
    if (saved.armed) disarm();
    saved.inputFd = inputFd;
    saved.outputFd = outputFd;
    saved.mode = original;
    setReset(reset);
    installHandlers();
    if (!saved.atExitRegistered) saved.atExitRegistered = std::atexit(onExit) == 0;
    saved.armed = 1;
}

void disarm() {
    if (!saved.armed) return;
    saved.armed = 0;
    removeHandlers();
}

void setReset(std::string_view reset) {
    copyInto(saved.reset, saved.resetLength, reset);
}

void setResume(const termios& program, std::string_view ready) {
    resume.set = 0;
    resume.mode = program;
    copyInto(resume.bytes, resume.length, ready);
    resume.set = 1;
}

void setHandedOver(bool handedOver) {
    resume.handedOver = handedOver ? 1 : 0;
}

bool takeContinued() {
    if (resume.continued == 0) return false;
    resume.continued = 0;
    return true;
}

void release() {
    if (!saved.armed) return;
    saved.armed = 0;
    putBack();
    removeHandlers();
}

void restoreNow() {
    if (!saved.armed) return;
    saved.armed = 0;
    putBack();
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
