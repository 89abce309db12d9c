#include "platform/terminal/TerminalPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "console/ErrorCode.h"
#include "console/keyboard/Keys.h"
#include "platform/host/DataDirectories.h"
#include "platform/host/Process.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/TerminalGuard.h"

namespace {
// The longest single wait; a longer deadline is reached by waiting again.
constexpr long long longestWaitMs = 60'000;
}  // namespace

TerminalPlatform::TerminalPlatform(screen* terminal, ColourDepth depth, TerminalKeyCodes keys)
    : terminal_(terminal), view_(depth), keys_(keys), spooler_(Spooler::fromEnvironment()) {}

TerminalPlatform::~TerminalPlatform() {
    close();
}

void TerminalPlatform::close() {
    if (!open_) return;
    open_ = false;
    sound_.stop();
    view_.releaseCursorShape();
    curs_set(1);
    endwin();
    delscreen(terminal_);
    TerminalGuard::disarm();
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

bool TerminalPlatform::takeInput(int timeoutMs) {
    timeout(timeoutMs);
    wint_t ch = 0;
    int got = get_wch(&ch);
    if (got == ERR) return false;
    bool isKeyCode = got == KEY_CODE_YES;
    if (isKeyCode && ch == KEY_RESIZE) {
        view_.redraw();
        return true;
    }
    auto key = decodeKey(isKeyCode, static_cast<std::uint32_t>(ch), keys_);
    if (key && *key == std::string(1, Key::escape)) key = escapeKey();
    if (key) pending_.push_back(std::move(*key));
    return true;
}

std::optional<std::string> TerminalPlatform::escapeKey() {
    std::u32string tail;
    while (!escapeTailComplete(tail)) {
        timeout(0);
        wint_t ch = 0;
        int got = get_wch(&ch);
        if (got == ERR) break;
        if (got == KEY_CODE_YES) {
            // A key with Alt (ESC then the key's own sequence): the key alone.
            ungetch(static_cast<int>(ch));
            return std::nullopt;
        }
        if (ch == static_cast<wint_t>(Key::escape) && tail.empty()) {
            unget_wch(ch);  // two Escapes in a row
            break;
        }
        tail.push_back(static_cast<char32_t>(ch));
    }
    return decodeEscapeTail(tail);
}

std::optional<std::string> TerminalPlatform::readKey() {
    if (pending_.empty()) return std::nullopt;
    std::string key = std::move(pending_.front());
    pending_.pop_front();
    return key;
}

// Takes every key the terminal has sent by now: all keys of one write (a
// paste, a fast key repeat) are decoded together, so a poll loop reads them
// on consecutive passes, with no pass without a key between them.
void TerminalPlatform::pollInput() {
    while (takeInput(0)) {
    }
}

void TerminalPlatform::waitInput(std::optional<Nanos> deadline) {
    if (!pending_.empty()) return;
    int ms = -1;
    if (deadline) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now()).count();
        ms = static_cast<int>(std::clamp<long long>(left, 0, longestWaitMs));
    }
    // A wait that ends with nothing may mean the terminal has gone: a read
    // of a hung-up terminal ends at once, every time.
    if (!takeInput(ms)) {
        if (isatty(STDIN_FILENO) == 0) TerminalGuard::endAsHungUp();
        return;
    }
    pollInput();
}

void TerminalPlatform::present(const TextScreen& screen) {
    view_.present(screen);
}

void TerminalPlatform::bell() {
    beep();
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
    ProcessOptions options;
    options.inheritTerminal = true;
    options.ignoreInterrupts = true;
    options.captureOutput = captured;
    options.captureErrors = captured;
    ProcessResult result = runProcess(argv, options);
    view_.takeBack();
    sound_.resume();
    output = std::move(result.output);
    if (result.started()) return 0;
    bool memoryShort = result.error == ENOMEM || (result.forkFailed && result.error == EAGAIN);
    return memoryShort ? ErrorCode::outOfMemory : ErrorCode::illegalArgument;
}
