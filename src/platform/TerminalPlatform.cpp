/*
 * Connects the program to a curses terminal: it queues typed keys, hands screens to view_ and
 * leaves curses while another program runs. readKey polls and waitInput blocks, both through
 * takeInput, which puts decoded keys into pending_; both also set lastPoll_, which spaces out the
 * polls of readKey.
 */
#include "platform/TerminalPlatform.h"

#include <curses.h>

#include <algorithm>
#include <cerrno>

#include "console/ErrorCode.h"
#include "platform/Process.h"
#include "platform/TerminalGuard.h"

namespace {
// A poll of the keyboard between two steps looks at the terminal at most
// this often; a wait always looks at once.
constexpr Platform::Nanos pollInterval = std::chrono::milliseconds(1);
// The longest single wait; a longer deadline is reached by waiting again.
constexpr long long longestWaitMs = 60'000;
}  // namespace

TerminalPlatform::TerminalPlatform(screen* terminal, ColourDepth depth, TerminalKeyCodes keys)
    : terminal_(terminal), view_(depth), keys_(keys), spooler_(Spooler::fromEnvironment()) {}

TerminalPlatform::~TerminalPlatform() { close(); }

void TerminalPlatform::close() {
    if (!open_) return;
    open_ = false;
    view_.releaseCursorShape();
    curs_set(1);
    endwin();
    delscreen(terminal_);
    // Last, so that a signal during the steps above still restores the terminal.
    TerminalGuard::disarm();
}

Platform::Nanos TerminalPlatform::now() {
    return std::chrono::duration_cast<Nanos>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// True means that some input was taken, not that a key was queued: a resize or an unknown key
// gives true as well. False means that get_wch had nothing to give.
bool TerminalPlatform::takeInput(int timeoutMs) {
    timeout(timeoutMs);
    wint_t ch = 0;
    int got = get_wch(&ch);
    if (got == ERR) return false;
    bool isKeyCode = got == KEY_CODE_YES;
    if (isKeyCode && ch == KEY_RESIZE) {
        view_.redraw();
    } else if (auto key = decodeKey(isKeyCode, static_cast<std::uint32_t>(ch), keys_)) {
        pending_.push_back(std::move(*key));
    }
    return true;
}

std::optional<std::string> TerminalPlatform::readKey() {
    if (pending_.empty()) {
        Nanos t = now();
        if (t - lastPoll_ < pollInterval) return std::nullopt;
        lastPoll_ = t;
        // Goes on past input that yields no key until one is queued or nothing is left.
        while (pending_.empty() && takeInput(0)) {
        }
    }
    if (pending_.empty()) return std::nullopt;
    std::string key = std::move(pending_.front());
    pending_.pop_front();
    return key;
}

void TerminalPlatform::waitInput(std::optional<Nanos> deadline) {
    if (!pending_.empty()) return;
    int ms = -1;
    if (deadline) {
        // Rounded up: 0.4 ms left would otherwise become a wait of 0, and the caller would spin
        // until the deadline. A deadline already past gives 0, and none leaves -1, which waits
        // without limit.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now()).count();
        ms = static_cast<int>(std::clamp<long long>(left, 0, longestWaitMs));
    }
    takeInput(ms);
    lastPoll_ = now();
}

void TerminalPlatform::present(const TextScreen& screen) { view_.present(screen); }

void TerminalPlatform::bell() { beep(); }

// The speaker is not reached yet: tones are silent.
void TerminalPlatform::tone(int, Nanos) {}

int TerminalPlatform::printerStatus() { return spooler_.status(); }

int TerminalPlatform::printJob(const std::string& bytes) { return spooler_.print(bytes); }

int TerminalPlatform::runInterpreter(const std::vector<std::string>& argv) {
    view_.releaseCursorShape();
    def_prog_mode();
    endwin();
    ProcessOptions options;
    options.inheritTerminal = true;
    options.ignoreInterrupts = true;
    ProcessResult result = runProcess(argv, options);
    view_.redraw();
    if (result.started()) return 0;
    // EAGAIN counts as a lack of memory only when it came from the fork.
    bool memoryShort =
        result.error == ENOMEM || (result.forkFailed && result.error == EAGAIN);
    return memoryShort ? ErrorCode::outOfMemory : ErrorCode::illegalArgument;
}
