#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/terminal/TerminalKeys.h"

// The keyboard of the terminal, read by the program itself: each look is
// one read of everything that has arrived, decoded into key texts. The
// terminal is in a mode where a read returns at once, with nothing when
// nothing came, so a look costs one system call; a wait is one wait on an
// event set that watches the terminal and the notice of a resize, which
// SIGWINCH sends through a pipe of its own so that it wakes a wait at once.
// Only one exists at a time.
class TerminalInput {
  public:
    using Clock = std::chrono::steady_clock;

    TerminalInput(int fd, KeySequences sequences);
    ~TerminalInput();
    TerminalInput(const TerminalInput&) = delete;
    TerminalInput& operator=(const TerminalInput&) = delete;

    // Takes in what has arrived, without waiting. Within lookSpacing of a
    // read that took in all there was, it reads nothing: what arrived in
    // those moments is taken in by the next wait or a later look.
    void look();
    // Waits until input or a resize comes, or up to timeoutMs (-1: no
    // limit; shortened while an Escape waits for the rest of its key), then
    // takes in what has arrived. False when the terminal has gone.
    bool wait(int timeoutMs);
    // The next key text taken in, or nothing.
    std::optional<std::string> nextKey();
    bool hasKey() const { return !keys_.empty(); }
    // Throws away the keys taken in and not yet read; true when there were any.
    bool dropKeys();
    // True once after the terminal was resized.
    bool takeResize();

    // How long an Escape waits for the rest of a key's sequence.
    static constexpr std::chrono::milliseconds escapeWait{25};
    // How long after a read that emptied the terminal a look is spared.
    static constexpr std::chrono::milliseconds lookSpacing{1};

  private:
    // One read of what has arrived, decoded: the bytes read, 0 when
    // nothing had come, below 0 when the read failed.
    ssize_t readOnce();
    // Ends the wait of held bytes once it has run out.
    void finishWhenDue();
    int waitMs(int timeoutMs) const;
    std::uint32_t terminalEvents(int timeoutMs);

    int fd_;
    int watch_ = -1;  // the event set of the terminal and the resize notice
    KeyDecoder decoder_;
    std::deque<std::string> keys_;
    Clock::time_point heldSince_{};
    Clock::time_point emptiedAt_{};  // the last read that took in all there was
    struct sigaction previousWinch_ {};
};
