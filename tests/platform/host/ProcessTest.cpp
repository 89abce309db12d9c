/*
 * Runs small system programs through runProcess and checks how each ending is reported: a normal
 * exit, a signal, the time limit or a failure to start. Other tests cover what passes between the
 * two processes, namely arguments, input, output, environment and signals. The last one checks
 * findOnPath against files laid out in a scratch directory. Each test builds its own options, so
 * none depends on another having run.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "platform/host/Process.h"
#include "support/ScratchDir.h"

namespace {

ProcessOptions capturing() {
    ProcessOptions o;
    o.captureOutput = true;
    return o;
}

}  // namespace

TEST(ProcessTest, ExitStatusAndOutput) {
    // A nonzero exit still counts as exited; only succeeded() tells it from a good one.
    ProcessResult r = runProcess({"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}, capturing());
    EXPECT_EQ(r.outcome, ProcessResult::Outcome::exited);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, "out\n");  // standard error is discarded
    EXPECT_FALSE(r.succeeded());
}

TEST(ProcessTest, OutputIsDiscardedUnlessCaptured) {
    ProcessResult r = runProcess({"/bin/echo", "hello"}, ProcessOptions{});
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.output, "");
}

TEST(ProcessTest, ArgumentsAreNotInterpretedByAShell) {
    // A shell would expand $HOME and the star and run rm as a second command; here echo must get
    // both words unchanged.
    ProcessResult r = runProcess({"/bin/echo", "$HOME; rm -rf x", "*"}, capturing());
    EXPECT_EQ(r.output, "$HOME; rm -rf x *\n");
}

// More input than a pipe holds, while the program writes as much back.
TEST(ProcessTest, InputIsFedWhileOutputIsRead) {
    ProcessOptions o = capturing();
    // If all input were written before any output was read, cat would block on its full output
    // pipe and both sides would wait for ever. The running alphabet also shows bytes lost or
    // swapped.
    for (int i = 0; i < 200000; ++i) o.input += static_cast<char>('a' + i % 26);
    ProcessResult r = runProcess({"/bin/cat"}, o);
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.output, o.input);
}

TEST(ProcessTest, ProgramThatDoesNotReadItsInput) {
    ProcessOptions o;
    // The program can exit with most of this megabyte unwritten. Writing to a pipe without a
    // reader raises SIGPIPE, which by default would kill the test process.
    o.input = std::string(1 << 20, 'x');
    ProcessResult r = runProcess({"/bin/true"}, o);
    EXPECT_TRUE(r.succeeded());
}

TEST(ProcessTest, WithoutInputReadsNothing) {
    // cat ends only at end of input, so it must not be left waiting on the test's own standard
    // input.
    ProcessResult r = runProcess({"/bin/cat"}, capturing());
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.output, "");
}

TEST(ProcessTest, TimeLimitKillsTheProgram) {
    ProcessOptions o;
    o.limit = std::chrono::milliseconds(200);
    auto start = std::chrono::steady_clock::now();
    ProcessResult r = runProcess({"/bin/sleep", "30"}, o);
    EXPECT_EQ(r.outcome, ProcessResult::Outcome::timedOut);
    // Five seconds allows for a slow machine yet is far below the 30 that sleep would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ProcessTest, EndBySignal) {
    ProcessResult r = runProcess({"/bin/sh", "-c", "kill -TERM $$"}, ProcessOptions{});
    EXPECT_EQ(r.outcome, ProcessResult::Outcome::signalled);
    // The status is the bare signal number, not the 128 + 15 = 143 a shell would report.
    EXPECT_EQ(r.status, SIGTERM);
}

TEST(ProcessTest, ProgramThatCannotStart) {
    ProcessResult missing = runProcess({"/nonexistent/program"}, ProcessOptions{});
    EXPECT_FALSE(missing.started());
    // Tells a program that could not be executed from a process that could not be created.
    EXPECT_FALSE(missing.forkFailed);
    EXPECT_EQ(missing.error, ENOENT);

    ScratchDir dir;
    dir.write("data", "not a program");
    ProcessResult notExecutable = runProcess({(dir.path() / "data").string()}, ProcessOptions{});
    EXPECT_FALSE(notExecutable.started());
    EXPECT_EQ(notExecutable.error, EACCES);

    // An empty argument list names no program and must come back as not started.
    EXPECT_FALSE(runProcess({}, ProcessOptions{}).started());
}

TEST(ProcessTest, EnvironmentAddedAndReplaced) {
    ProcessOptions o = capturing();
    // Only the first equals sign separates name from value, so BANNERIX_B becomes "two=2".
    o.environment = {"BANNERIX_A=one", "PATH=/bin:/usr/bin", "BANNERIX_B=two=2"};
    ProcessResult r = runProcess({"/bin/sh", "-c", "echo \"$BANNERIX_A $BANNERIX_B $PATH\""}, o);
    EXPECT_EQ(r.output, "one two=2 /bin:/usr/bin\n");
}

// While the program runs this process ignores SIGINT; the program itself
// gets it with its normal action, and afterwards the old action is back.
TEST(ProcessTest, InterruptsIgnoredWhileWaiting) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    ProcessOptions o;
    o.ignoreInterrupts = true;
    o.inheritTerminal = true;
    // $PPID is this test process, which must survive the first signal. The second must end the
    // shell; were SIGINT still ignored there, it would sleep and then exit normally.
    ProcessResult r = runProcess({"/bin/sh", "-c", "kill -INT $PPID; kill -INT $$; sleep 5"}, o);
    EXPECT_EQ(r.outcome, ProcessResult::Outcome::signalled);
    EXPECT_EQ(r.status, SIGINT);
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(ProcessTest, FindOnPath) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "bin");
    // Directories normally carry execute permission too, so that check alone would accept tool.d
    // as a program.
    std::filesystem::create_directory(dir.path() / "bin" / "tool.d");
    dir.write("bin/tool", "#!/bin/sh\n");
    dir.write("bin/plain", "text");
    std::filesystem::permissions(dir.path() / "bin" / "tool", std::filesystem::perms::owner_all);
    std::string bin = (dir.path() / "bin").string();

    EXPECT_EQ(findOnPath("tool", "/nonexistent:" + bin), bin + "/tool");
    EXPECT_FALSE(findOnPath("plain", bin));   // not executable
    EXPECT_FALSE(findOnPath("tool.d", bin));  // a directory
    EXPECT_FALSE(findOnPath("tool", "/nonexistent"));
    // Joining an empty name to the entry would give the directory itself.
    EXPECT_FALSE(findOnPath("", bin));

    // An empty entry is the current directory.
    dir.write("here", "#!/bin/sh\n");
    std::filesystem::permissions(dir.path() / "here", std::filesystem::perms::owner_all);
    // The trailing colon makes the empty entry, and the match relies on the scratch directory
    // being the current one.
    EXPECT_EQ(findOnPath("here", "/nonexistent:"), "./here");
}
