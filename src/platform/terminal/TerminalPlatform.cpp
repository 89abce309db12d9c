#include "platform/terminal/TerminalPlatform.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "console/ErrorCode.h"
#include "platform/host/DataDirectories.h"
#include "platform/host/Process.h"
#include "platform/terminal/TerminalCapabilities.h"
#include "platform/terminal/TerminalGuard.h"

namespace {
// The longest single wait; a longer deadline is reached by waiting again.
constexpr long long longestWaitMs = 60'000;
}  // namespace

TerminalPlatform::TerminalPlatform(ColourDepth depth, TerminalSize size, KeySequences keys,
                                   TerminalModes modes)
    : modes_(std::move(modes)),
      view_(depth, size),
      input_(STDIN_FILENO, std::move(keys)),
      spooler_(Spooler::fromEnvironment()) {}

TerminalPlatform::~TerminalPlatform() {
    close();
}

void TerminalPlatform::close() {
    if (!open_) return;
    open_ = false;
    sound_.stop();
    view_.releaseCursorShape();
    TerminalGuard::release();
    dropDescription();
}

Platform::Nanos TerminalPlatform::now() {
    return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now().time_since_epoch());
}

// The kernel's tick-coarse reading of the same monotonic clock: a fraction
// of the cost of a precise reading, at most one tick behind it.
Platform::Nanos TerminalPlatform::roughNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return std::chrono::seconds(t.tv_sec) + Nanos(t.tv_nsec);
}

namespace {

// A size from the environment: LINES or COLUMNS, where set to a number from
// 1 to 9999; else the size found.
int sizeFromEnvironment(const char* name, int found) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return found;
    char* end = nullptr;
    long n = std::strtol(value, &end, 10);
    constexpr long largest = 9999;
    return *end == '\0' && n >= 1 && n <= largest ? static_cast<int>(n) : found;
}

}  // namespace

// As the terminal library has it: the size the kernel has for the
// terminal, in each direction replaced by LINES or COLUMNS where the
// environment sets them.
TerminalSize TerminalPlatform::currentSize(TerminalSize known) {
    winsize size{};
    TerminalSize found = known;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        found = {size.ws_row, size.ws_col};
    }
    return {sizeFromEnvironment("LINES", found.lines), sizeFromEnvironment("COLUMNS", found.columns)};
}

// A resize notice comes from SIGWINCH, and after a stop and continue.
void TerminalPlatform::takeResize() {
    bool continued = TerminalGuard::takeContinued();
    if (!input_.takeResize() && !continued) return;
    TerminalSize size = currentSize(view_.size());
    if (size != view_.size()) {
        guardAt(size);
        view_.resize(size);
    } else if (continued) {
        view_.redraw();
    }
}

void TerminalPlatform::dropKeysTypedBlind() {
    if (!view_.fits() && input_.dropKeys()) bell();
}

std::optional<std::string> TerminalPlatform::readKey() {
    return input_.nextKey();
}

// Takes every key the terminal has sent by now: all keys of one write (a
// paste, a fast key repeat) are decoded together, so a poll loop reads them
// on consecutive passes, with no pass without a key between them. A look
// within a millisecond of a read that took in all there was is spared.
void TerminalPlatform::pollInput() {
    input_.look();
    takeResize();
    dropKeysTypedBlind();
}

void TerminalPlatform::waitInput(std::optional<Nanos> deadline) {
    if (input_.hasKey()) return;
    int ms = -1;
    if (deadline) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now()).count();
        ms = static_cast<int>(std::clamp<long long>(left, 0, longestWaitMs));
    }
    // A read of a hung-up terminal ends at once, every time, with nothing.
    if (!input_.wait(ms)) TerminalGuard::endAsHungUp();
    takeResize();
    dropKeysTypedBlind();
}

void TerminalPlatform::present(const TextScreen& screen) {
    view_.present(screen);
}

void TerminalPlatform::bell() {
    std::string bell = capability("bel");
    sendNow(bell.empty() ? capability("flash") : bell);
}

void TerminalPlatform::tone(int hz, Nanos duration) {
    sound_.play(hz, duration);
}

int TerminalPlatform::printerStatus() {
    return spooler_.status();
}

int TerminalPlatform::printJob(const std::string& bytes) {
    return spooler_.print(bytes);
}

std::vector<std::filesystem::path> TerminalPlatform::dataDirectories() {
    return DataDirectories::searchOrder(DataDirectories::runningExecutable(),
                                        DataDirectories::configured());
}

int TerminalPlatform::runInterpreter(const std::vector<std::string>& argv) {
    std::string output;
    return runHandedOver(argv, false, output);
}

// The keyboard stays the program's (so Ctrl+C still ends a command that
// hangs), while what it writes is kept.
int TerminalPlatform::runCommand(const std::vector<std::string>& argv, std::string& output) {
    return runHandedOver(argv, true, output);
}

int TerminalPlatform::runHandedOver(const std::vector<std::string>& argv, bool captured,
                                    std::string& output) {
    sound_.stop();
    view_.handOver();
    modes_.toUser();
    TerminalGuard::setHandedOver(true);
    ProcessOptions options;
    options.inheritTerminal = true;
    options.ignoreInterrupts = true;
    options.captureOutput = captured;
    options.captureErrors = captured;
    ProcessResult result = runProcess(argv, options);
    TerminalGuard::setHandedOver(false);
    modes_.toProgram();
    view_.takeBack();
    sound_.resume();
    output = std::move(result.output);
    if (result.started()) return 0;
    bool memoryShort = result.error == ENOMEM || (result.forkFailed && result.error == EAGAIN);
    return memoryShort ? ErrorCode::outOfMemory : ErrorCode::illegalArgument;
}
