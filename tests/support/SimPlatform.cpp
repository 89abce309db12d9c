/*
 * Runs the program against a script instead of a terminal. The builder methods queue entries in
 * script_; deliver() moves due ones to arrived_, from which readKey() hands out one per call.
 * waitInput() moves the virtual clock, to a deadline or to the next key's due time, while
 * readKey() counts reads and so can release a key without a wait.
 */
#include "support/SimPlatform.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include "console/keyboard/KeyInput.h"
#include "platform/host/Process.h"

SimPlatform& SimPlatform::key(std::string text, Nanos delay) {
    script_.push_back({std::move(text), delay, std::nullopt});
    return *this;
}

SimPlatform& SimPlatform::type(std::string_view text) {
    for (char c : text) key(std::string(1, c));
    return *this;
}

SimPlatform& SimPlatform::fkey(int n, Nanos delay) {
    return key(n <= 10 ? Key::function(n) : Key::extended(n == 11 ? Key::f11 : Key::f12), delay);
}

SimPlatform& SimPlatform::together(const std::vector<std::string>& texts, Nanos delay) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The first key alone carries the delay; the others are flagged so that deliver() takes
        // them in the same go.
        script_.push_back({texts[i], i == 0 ? delay : Nanos{0}, std::nullopt, i > 0});
    }
    return *this;
}

SimPlatform& SimPlatform::keyAfterOps(std::string text, long ops) {
    script_.push_back({std::move(text), Nanos{0}, ops});
    return *this;
}

void SimPlatform::deliver() {
    // The script must not be empty here: the first entry is taken unchecked, then each flagged
    // follower.
    do {
        arrived_.push_back(std::move(script_.front().text));
        script_.pop_front();
    } while (!script_.empty() && script_.front().withPrevious);
    lastDelivery_ = now_;
    opsSinceDelivery_ = 0;
}

std::optional<std::string> SimPlatform::readKey() {
    if (++readsSinceWait_ > spinLimit) throw Spinning{};
    if (onReadKey) onReadKey();
    ++opsSinceDelivery_;
    // The current read is already counted, so ops 0 delivers on the next read after a delivery and
    // ops 200 on the 201st. The key queues behind any that are still unread.
    if (!script_.empty() && script_.front().afterOps &&
        opsSinceDelivery_ > *script_.front().afterOps) {
        deliver();
    }
    if (arrived_.empty()) return std::nullopt;
    std::string text = std::move(arrived_.front());
    arrived_.pop_front();
    return text;
}

void SimPlatform::waitInput(std::optional<Nanos> deadline) {
    ++waits;
    readsSinceWait_ = 0;
    // A wait cut short by a key and taken up again for the same deadline is
    // one delay of the program, not two.
    if (keepHistory && deadline && (timedWaits.empty() || timedWaits.back().until != *deadline)) {
        timedWaits.push_back({now_, *deadline});
    }
    // Keys not yet read end the wait at once, with the clock unmoved.
    if (!arrived_.empty()) return;
    // A front key that counts reads cannot end a wait, so the deadline must; without one the
    // program would wait for ever.
    if (script_.empty() || script_.front().afterOps) {
        if (!deadline) throw ScriptEnded{};
        now_ = std::max(now_, *deadline);
        return;
    }
    // With the last delivery at 100, a delay of 500 and the clock at 300, the key is due at 600. A
    // deadline of 400 returns first without it, and the next wait still finds 600; a deadline of
    // exactly 600 delivers it.
    Nanos due = std::max(now_, lastDelivery_ + script_.front().delay);
    if (deadline && *deadline < due) {
        now_ = std::max(now_, *deadline);
        return;
    }
    now_ = due;
    deliver();
}

void SimPlatform::present(const TextScreen& screen) {
    ++frames;
    lastFrame = screen;
    if (keepHistory) shown.push_back({now_, screen});
}

int SimPlatform::printJob(const std::string& bytes) {
    if (printerFailure != 0) return printerFailure;
    printJobs.push_back(bytes);
    return 0;
}

int SimPlatform::runCommand(const std::vector<std::string>& argv, std::string& output) {
    output.clear();
    // runInterpreter() records the run itself, so this branch must come before the push_back below
    // or the run would be listed twice.
    if (interpreter) return runInterpreter(argv);
    interpreterRuns.push_back(argv);
    ProcessOptions options;
    options.captureOutput = true;
    options.captureErrors = true;
    ProcessResult result = runProcess(argv, options);
    output = std::move(result.output);
    return result.started() ? 0 : 5;
}

int SimPlatform::runInterpreter(const std::vector<std::string>& argv) {
    interpreterRuns.push_back(argv);
    if (interpreter) return interpreter(argv);
    pid_t pid = fork();
    if (pid < 0) return 5;
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached when execvp fails. _exit skips the exit handlers and buffered output inherited
        // from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 127 stands for a failed start, so a program that itself exits with 127 also gives 5. Any
    // other exit status gives 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 127 ? 5 : 0;
}
