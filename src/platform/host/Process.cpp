#include "platform/host/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "console/host/FileDescriptor.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long the output must stay quiet after the child's end before the
// exchange stops listening to it.
constexpr int quietMs = 100;

struct Pipe {
    FileDescriptor read;
    FileDescriptor write;
};

bool makePipe(Pipe& p) {
    std::array<int, 2> fds{};
    if (pipe2(fds.data(), O_CLOEXEC) != 0) return false;
    p.read = FileDescriptor(fds[0]);
    p.write = FileDescriptor(fds[1]);
    return true;
}

void setNonBlocking(const FileDescriptor& fd) {
    fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
}

// Sets a signal's action for the lifetime of the object, then puts the old one back.
class SignalAction {
public:
    SignalAction(int sig, bool active, void (*handler)(int)) : sig_(sig), active_(active) {
        if (!active_) return;
        struct sigaction act {};
        act.sa_handler = handler;
        sigemptyset(&act.sa_mask);
        sigaction(sig_, &act, &old_);
    }
    ~SignalAction() {
        if (active_) sigaction(sig_, &old_, nullptr);
    }
    SignalAction(const SignalAction&) = delete;
    SignalAction& operator=(const SignalAction&) = delete;

private:
    int sig_;
    bool active_;
    struct sigaction old_ {};
};

bool sameName(const std::string& entry, const std::string& assignment) {
    auto eq = assignment.find('=');
    return eq != std::string::npos && entry.compare(0, eq + 1, assignment, 0, eq + 1) == 0;
}

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const auto& a : extra) replaced = replaced || sameName(entry, a);
        if (!replaced) env.push_back(std::move(entry));
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// What the child does between fork and exec: only async-signal-safe calls.
struct ChildSetup {
    int stdinFd = -1;   // -1: keep
    int stdoutFd = -1;  // -1: keep
    int stderrFd = -1;  // -1: keep
    int statusFd = -1;
    bool ownGroup = false;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
};

[[noreturn]] void runChild(const ChildSetup& c) {
    if (c.ownGroup) setpgid(0, 0);
    if (c.stdinFd >= 0) dup2(c.stdinFd, STDIN_FILENO);
    if (c.stdoutFd >= 0) dup2(c.stdoutFd, STDOUT_FILENO);
    if (c.stderrFd >= 0) dup2(c.stderrFd, STDERR_FILENO);
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ}) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvpe(c.argv[0], c.argv, c.envp);
    int err = errno;
    ssize_t ignored = write(c.statusFd, &err, sizeof err);
    (void)ignored;
    _exit(127);
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A descriptor that becomes readable when the process ends; -1 on kernels
// without it, where the end of the pipes tells instead.
int openPidFd(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

void recordStatus(ProcessResult& result, int status) {
    if (WIFSIGNALED(status)) {
        result.outcome = ProcessResult::Outcome::signalled;
        result.status = WTERMSIG(status);
    } else {
        result.outcome = ProcessResult::Outcome::exited;
        result.status = WEXITSTATUS(status);
    }
}

// Feeds the child's input, collects its output and notices its end, all in
// one poll over the pipes and the child's process descriptor.
class Exchange {
public:
    Exchange(pid_t pid, FileDescriptor input, FileDescriptor output, const ProcessOptions& options)
        : pid_(pid), in_(std::move(input)), out_(std::move(output)), options_(options) {
        pidFd_ = FileDescriptor(openPidFd(pid));
        if (in_.open()) setNonBlocking(in_);
        if (out_.open()) setNonBlocking(out_);
        if (options.limit && !options.inheritTerminal) deadline_ = Clock::now() + *options.limit;
    }

    // False when the time limit ran out first. The exchange ends when the
    // child has ended and its output is closed, or has stayed quiet for a
    // moment: a program it left behind may hold the pipe open for good.
    bool run(std::string& output) {
        while (!exited_ || out_.open()) {
            int ready = pollOnce();
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) break;
            if (ready > 0) {
                service(output);
            } else if (timeLeft() == 0) {
                return false;
            } else if (exited_ || childEnded()) {
                break;
            }
        }
        in_.reset();
        return true;
    }

private:
    // Milliseconds to the time limit (-1: none).
    int timeLeft() const {
        if (deadline_ == noLimit) return -1;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()));
    }

    // How long one poll may wait: up to the limit, and once the child has
    // ended (or with no descriptor to tell its end) only for the quiet moment.
    int waitMs() const {
        int left = timeLeft();
        if (!exited_ && pidFd_.open()) return left;
        return left < 0 ? quietMs : std::min(left, quietMs);
    }

    // Without a process descriptor: whether the child has ended, leaving it
    // to be collected.
    bool childEnded() const {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid_;
    }

    int pollOnce() {
        fds_.clear();
        if (in_.open() && !exited_) fds_.push_back({in_.get(), POLLOUT, 0});
        if (out_.open()) fds_.push_back({out_.get(), POLLIN, 0});
        if (pidFd_.open() && !exited_) fds_.push_back({pidFd_.get(), POLLIN, 0});
        return poll(fds_.data(), fds_.size(), waitMs());
    }

    void service(std::string& output) {
        for (const auto& p : fds_) {
            if (p.revents == 0) continue;
            if (p.fd == in_.get())
                feedInput();
            else if (p.fd == out_.get())
                readOutput(output);
            else
                exited_ = true;
        }
    }

    void feedInput() {
        const std::string& data = options_.input;
        ssize_t n = write(in_.get(), data.data() + written_, data.size() - written_);
        if (n > 0) written_ += static_cast<std::size_t>(n);
        if ((n < 0 && errno != EAGAIN && errno != EINTR) || written_ >= data.size()) in_.reset();
    }

    void readOutput(std::string& output) {
        std::array<char, 4096> buf{};
        ssize_t n = read(out_.get(), buf.data(), buf.size());
        if (n > 0 && options_.captureOutput) output.append(buf.data(), static_cast<std::size_t>(n));
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) out_.reset();
    }

    pid_t pid_;
    FileDescriptor in_;
    FileDescriptor out_;
    FileDescriptor pidFd_;
    const ProcessOptions& options_;
    static constexpr Clock::time_point noLimit = Clock::time_point::max();
    Clock::time_point deadline_ = noLimit;
    std::vector<pollfd> fds_;
    std::size_t written_ = 0;
    bool exited_ = false;
};

struct Plumbing {
    Pipe input;
    Pipe output;
    FileDescriptor null;
};

bool preparePlumbing(const ProcessOptions& options, Plumbing& p, ChildSetup& setup) {
    if (!options.inheritTerminal) {
        p.null = FileDescriptor(open("/dev/null", O_RDWR | O_CLOEXEC));
        if (!p.null.open()) return false;
        setup.stdinFd = p.null.get();
        setup.stdoutFd = p.null.get();
        setup.stderrFd = p.null.get();
        if (!options.input.empty()) {
            if (!makePipe(p.input)) return false;
            setup.stdinFd = p.input.read.get();
        }
    } else if (!options.captureOutput) {
        return true;
    }
    if (!makePipe(p.output)) return false;
    setup.stdoutFd = p.output.write.get();
    if (options.captureErrors) setup.stderrFd = p.output.write.get();
    return true;
}

ProcessResult notStarted(int error, bool forkFailed) {
    ProcessResult r;
    r.error = error;
    r.forkFailed = forkFailed;
    return r;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    if (argv.empty() || argv[0].empty()) return notStarted(ENOENT, false);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = mergedEnvironment(options.environment);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);

    ChildSetup setup;
    setup.argv = argp.data();
    setup.envp = envp.data();
    Plumbing plumbing;
    Pipe status;
    if (!preparePlumbing(options, plumbing, setup) || !makePipe(status)) {
        return notStarted(errno, true);
    }
    setup.statusFd = status.write.get();

    SignalAction ignoreInt(SIGINT, options.ignoreInterrupts, SIG_IGN);
    SignalAction ignoreQuit(SIGQUIT, options.ignoreInterrupts, SIG_IGN);
    SignalAction ignorePipe(SIGPIPE, !options.input.empty(), SIG_IGN);

    // A program off the terminal runs in a group of its own, which can be
    // ended as a whole.
    setup.ownGroup = !options.inheritTerminal;
    pid_t pid = fork();
    if (pid < 0) return notStarted(errno, true);
    if (pid == 0) runChild(setup);
    if (setup.ownGroup) setpgid(pid, pid);

    status.write.reset();
    plumbing.input.read.reset();
    plumbing.output.write.reset();
    int execError = 0;
    ssize_t got;
    while ((got = read(status.read.get(), &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof execError)) {
        waitFor(pid);
        return notStarted(execError, false);
    }

    ProcessResult result;
    if (plumbing.output.read.open()) {
        Exchange exchange(pid, std::move(plumbing.input.write), std::move(plumbing.output.read),
                          options);
        bool inTime = exchange.run(result.output);
        // The whole group goes, with whatever the child left running in it;
        // the child is collected only afterwards, so that its group still exists.
        if (setup.ownGroup) kill(-pid, SIGKILL);
        if (!inTime) {
            waitFor(pid);
            result.outcome = ProcessResult::Outcome::timedOut;
            return result;
        }
    }
    recordStatus(result, waitFor(pid));
    return result;
}

std::optional<std::string> findOnPath(std::string_view name, std::string_view path) {
    if (name.empty()) return std::nullopt;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string_view::npos) end = path.size();
        std::string dir(path.substr(start, end - start));
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}
