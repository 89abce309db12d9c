#include "platform/terminal/TerminalInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

// Enough for every key of a fast key repeat or a short paste in one read;
// a read that fills it is followed by another.
constexpr std::size_t readSize = 512;

// The resize notice: set by the SIGWINCH handler, which also writes a byte
// into the pipe so that a wait in progress wakes at once.
volatile sig_atomic_t resized = 0;
int resizePipe[2] = {-1, -1};

void onResize(int /*sig*/) {
    int savedErrno = errno;
    resized = 1;
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(resizePipe[1], &byte, 1);
    errno = savedErrno;
}

void drainResizePipe() {
    std::array<char, 64> bytes{};
    while (read(resizePipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

}  // namespace

TerminalInput::TerminalInput(int fd, KeySequences sequences)
    : fd_(fd), decoder_(std::move(sequences)) {
    if (pipe2(resizePipe, O_NONBLOCK | O_CLOEXEC) != 0) resizePipe[0] = resizePipe[1] = -1;
    // The terminal and the resize notice are watched once for all waits.
    watch_ = epoll_create1(EPOLL_CLOEXEC);
    for (int watched : {fd_, resizePipe[0]}) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = watched;
        if (watch_ >= 0 && watched >= 0 && epoll_ctl(watch_, EPOLL_CTL_ADD, watched, &event) != 0) {
            ::close(watch_);
            watch_ = -1;
        }
    }
    struct sigaction act {};
    act.sa_handler = onResize;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &act, &previousWinch_);
}

TerminalInput::~TerminalInput() {
    sigaction(SIGWINCH, &previousWinch_, nullptr);
    if (watch_ >= 0) ::close(watch_);
    for (int& end : resizePipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
    resized = 0;
}

// One printable ASCII byte with nothing held, the commonest read of all,
// is its own key text: it skips the decoder and its tables.
ssize_t TerminalInput::readOnce() {
    std::array<char, readSize> bytes;
    ssize_t n = read(fd_, bytes.data(), bytes.size());
    if (n >= 0 && n < static_cast<ssize_t>(readSize)) emptiedAt_ = Clock::now();
    if (n <= 0) return n;
    constexpr char firstPrintable = ' ';
    constexpr char del = 127;
    if (n == 1 && !decoder_.holding() && bytes[0] >= firstPrintable && bytes[0] < del) {
        keys_.emplace_back(1, bytes[0]);
        return n;
    }
    decoder_.take(std::string_view(bytes.data(), static_cast<std::size_t>(n)), keys_);
    if (decoder_.holding()) heldSince_ = Clock::now();
    return n;
}

void TerminalInput::finishWhenDue() {
    if (decoder_.holding() && Clock::now() - heldSince_ >= escapeWait) decoder_.finish(keys_);
}

// The passes of a poll loop that follow a key (each looks at the terminal
// before it waits) come within microseconds of the read that brought the
// key: sparing their looks saves a system call each, and a key that arrives
// meanwhile wakes the wait at once.
void TerminalInput::look() {
    if (Clock::now() - emptiedAt_ >= lookSpacing) {
        while (readOnce() == static_cast<ssize_t>(readSize)) {
        }
    }
    finishWhenDue();
}

int TerminalInput::waitMs(int timeoutMs) const {
    if (!decoder_.holding()) return timeoutMs;
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(heldSince_ + escapeWait - Clock::now());
    int escapeMs = static_cast<int>(std::max<long long>(left.count(), 0));
    return timeoutMs < 0 ? escapeMs : std::min(timeoutMs, escapeMs);
}

// The terminal's events of one wait: none when it has nothing to say.
// Without an event set (none could be made) the wait is a poll of both,
// whose event bits are the event set's.
std::uint32_t TerminalInput::terminalEvents(int timeoutMs) {
    std::uint32_t terminal = 0;
    int ready = 0;
    if (watch_ < 0) {
        std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {resizePipe[0], POLLIN, 0}}};
        ready = poll(fds.data(), fds.size(), timeoutMs);
        if (ready > 0) terminal = static_cast<std::uint32_t>(fds[0].revents);
    } else {
        std::array<epoll_event, 2> events{};
        ready = epoll_wait(watch_, events.data(), events.size(), timeoutMs);
        for (int i = 0; i < ready; ++i) {
            if (events[i].data.fd == fd_) terminal = events[i].events;
        }
    }
    // A wait that ended with the terminal quiet has looked at it as a read
    // would have: the look that follows (a tone's or a pause's) is spared.
    if (ready >= 0 && terminal == 0) emptiedAt_ = Clock::now();
    return terminal;
}

bool TerminalInput::wait(int timeoutMs) {
    std::uint32_t events = terminalEvents(waitMs(timeoutMs));
    if (events != 0) {
        ssize_t n = readOnce();
        if (n < 0 && errno == EIO) return false;
        // Ready, yet nothing to read: a terminal that has hung up.
        bool hungUp = (events & (EPOLLHUP | EPOLLERR)) != 0;
        if (n == 0 && (hungUp || isatty(fd_) == 0)) return false;
        while (n == static_cast<ssize_t>(readSize)) n = readOnce();
    }
    finishWhenDue();
    return true;
}

std::optional<std::string> TerminalInput::nextKey() {
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

bool TerminalInput::dropKeys() {
    bool had = !keys_.empty();
    keys_.clear();
    return had;
}

bool TerminalInput::takeResize() {
    if (resized == 0) return false;
    resized = 0;
    drainResizePipe();
    return true;
}
