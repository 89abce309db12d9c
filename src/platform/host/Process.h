#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Starting a program of the host and waiting for it: argv is executed
// directly (no shell in between), so no argument is ever interpreted.
struct ProcessOptions {
    // Standard input, output and error stay those of this process (the
    // terminal). When false, the program reads `input` (or nothing) and its
    // output is discarded or captured.
    bool inheritTerminal = false;
    std::string input;
    // Standard output is kept in ProcessResult::output (standard error is
    // still discarded, or kept with it). With inheritTerminal, standard input
    // stays the terminal.
    bool captureOutput = false;
    bool captureErrors = false;
    // The program is killed when it has not ended within this time (not
    // with inheritTerminal: a program on the terminal runs as long as it likes).
    // A program off the terminal runs in a process group of its own, which is
    // ended as a whole when the program has ended or run out of time, so
    // nothing it started is left running.
    std::optional<std::chrono::milliseconds> limit;
    // SIGINT and SIGQUIT are ignored by this process while the program runs
    // (the program itself receives them with their normal action).
    bool ignoreInterrupts = false;
    // NAME=value entries added to (or replacing in) the environment.
    std::vector<std::string> environment;
};

struct ProcessResult {
    enum class Outcome { exited, signalled, timedOut, notStarted };
    Outcome outcome = Outcome::notStarted;
    int status = 0;           // exit code, or the signal number
    int error = 0;            // errno of a start that failed
    bool forkFailed = false;  // it failed before exec (fork, pipes), else in exec
    std::string output;

    bool started() const { return outcome != Outcome::notStarted; }
    bool succeeded() const { return outcome == Outcome::exited && status == 0; }
};

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options);

// The first executable file of that name in the directories of a PATH value.
std::optional<std::string> findOnPath(std::string_view name, std::string_view path);
