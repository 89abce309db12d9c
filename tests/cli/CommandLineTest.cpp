/*
 * Pins down what the command line answers: status 0 for success, 1 for a file that fails and 2 for
 * a refused request, with the wording on standard error. Tests that need a terminal, its width or
 * chosen variables go through runCli(), where CliSetting supplies them in this process; the others
 * start the built program. The streaming test forks its own child, because it must read output
 * while the child's input is still open.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "cli/CliTestSupport.h"
#include "export/Formats.h"
#include "support/ScratchDir.h"

// The real binary's answers, exit codes and streams, with no terminal anywhere.

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputWithoutATerminal) {
    CliRun help = runBinary({"--help"}, "", {});  // not even TERM or PATH
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: bannerix\n"));
    for (const char* item : {"render", "export", "--width", "--shadow", "--box", "--format", "--font", "--version"}) {
        EXPECT_NE(help.out.find(item), std::string::npos) << item;
    }
    EXPECT_EQ(help.err, "");
    // Asked for after a command, the help must be the same text as the general one.
    EXPECT_EQ(runBinary({"render", "--help"}).out, help.out);

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--version"}, {"-v"}, {"render", "-V"}, {"export", "--version"}}) {
        CliRun version = runBinary(args);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(linesOf(version.out).front(), "bannerix " BANNERIX_VERSION) << args.back();
    }
}

TEST(CommandLine, AWrongCommandLineIsOneLineAndTheHintWithStatusTwo) {
    // Covers an unknown option or command, an option whose value is missing, malformed or out of
    // range, an option that export does not take, and one file too many. "16x" checks that a
    // number with trailing letters is refused rather than read as 16.
    const std::vector<std::vector<std::string>> wrong = {
        {"--bogus"},
        {"draw", "A"},
        {"render", "--bogus", "A"},
        {"render", "-w"},
        {"render", "-w", "wide", "A"},
        {"render", "--fg", "16x", "A"},
        {"render", "--bg", "16", "A"},  // backgrounds are 0 to 15
        {"render", "-f", "gif", "A"},
        {"export", "--box"},
        {"export", "A.SCR", "B.SCR"},
    };
    for (const auto& args : wrong) {
        CliRun run = runBinary(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(run.out, "");
        std::vector<std::string> lines = linesOf(run.err);
        // Has to be an ASSERT: the lines below index both entries.
        ASSERT_EQ(lines.size(), 2u) << run.err;
        EXPECT_TRUE(lines[0].starts_with("bannerix: "));
        EXPECT_EQ(lines[1], "Try 'bannerix --help' for more information.");
    }
}

TEST(CommandLine, FilesThatCannotBeReadOrWrittenAreNamedWithStatusOne) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The system's own error text ends these messages. /dev/full opens normally and fails with "No
    // space left on device" once data reaches it, so that case covers an error which opening the
    // file cannot reveal.
    const std::vector<Case> cases = {
        {{"render", "-o", "/nonexistent/dir/banner.txt", "A"},
         "bannerix: cannot write '/nonexistent/dir/banner.txt': No such file or directory\n"},
        {{"render", "-o", "/", "A"}, "bannerix: cannot write '/': Is a directory\n"},
        {{"render", "-o", "/dev/full", "A"}, "bannerix: cannot write '/dev/full': No space left on device\n"},
        {{"export", "/nonexistent/TEMP.SCR"}, "bannerix: cannot read '/nonexistent/TEMP.SCR': No such file or directory\n"},
        {{"export", "/"}, "bannerix: cannot read '/': Is a directory\n"},
    };
    for (const Case& c : cases) {
        CliRun run = runBinary(c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, c.message);
    }
    // Both outcomes give status 1, but the text depends on the build. pngAvailable() answers for
    // the test program, so the expectation holds only when the tested binary has the same PNG
    // support.
    CliRun font = runBinary({"render", "-f", "png", "--font", "/nonexistent.psf", "-o", "/dev/null", "A"});
    EXPECT_EQ(font.status, 1);
    EXPECT_EQ(font.err, pngAvailable() ? "bannerix: cannot read font '/nonexistent.psf': No such file or directory\n"
                                       : "bannerix: this bannerix was built without PNG support; install "
                                         "libpng-dev and zlib1g-dev and build it again\n");
}

TEST(CommandLine, ColoursByDefaultOnATerminalThatTakesThemOrWhenForced) {
    struct Case {
        bool terminal;
        std::map<std::string, std::string> env;
        bool colours;
    };
    // The order of precedence: a non-empty NO_COLOR turns colours off; otherwise a CLICOLOR_FORCE
    // that is neither empty nor "0" turns them on; otherwise it takes a terminal whose TERM is not
    // "dumb". So a dumb terminal with CLICOLOR_FORCE=yes gets colours, and a pipe with both
    // variables set to 1 gets none.
    const std::vector<Case> cases = {
        {true, {{"TERM", "xterm"}}, true},
        {true, {{"TERM", "xterm"}, {"NO_COLOR", "1"}}, false},
        {true, {{"TERM", "xterm"}, {"NO_COLOR", ""}}, true},  // an empty NO_COLOR does not count
        {true, {{"TERM", "dumb"}}, false},
        {false, {{"TERM", "xterm"}}, false},
        {false, {{"CLICOLOR_FORCE", "1"}}, true},  // forced into a pipe
        {true, {{"TERM", "dumb"}, {"CLICOLOR_FORCE", "yes"}}, true},
        {false, {{"CLICOLOR_FORCE", "0"}}, false},
        {false, {{"CLICOLOR_FORCE", ""}}, false},
        {false, {{"CLICOLOR_FORCE", "1"}, {"NO_COLOR", "1"}}, false},  // NO_COLOR wins
    };
    for (const Case& c : cases) {
        CliSetting setting;
        setting.outIsTerminal = c.terminal;
        setting.env = c.env;
        CliRun run = runCli({"render", "A"}, setting);
        EXPECT_EQ(run.out.find("\x1b[") != std::string::npos, c.colours);
    }
    // A file named on a terminal is plain text unless colours are forced.
    for (const auto& [env, colours] : std::vector<std::pair<std::map<std::string, std::string>, bool>>{
             {{{"TERM", "xterm"}}, false}, {{{"TERM", "xterm"}, {"CLICOLOR_FORCE", "1"}}, true}}) {
        ScratchDir dir;
        CliSetting setting;
        setting.outIsTerminal = true;
        setting.env = env;
        ASSERT_EQ(runCli({"render", "-o", (dir.path() / "sign").string(), "A"}, setting).status, 0);
        EXPECT_EQ(dir.read("sign").find("\x1b[") != std::string::npos, colours);
    }
}

// What would show as garbage on a terminal is refused there with a hint, and
// written when a file is named.
TEST(CommandLine, PicturesAndPcBytesAreRefusedOnATerminal) {
    struct Case {
        std::string format;
        std::string message;
    };
    std::vector<Case> cases = {
        {"ans", "will not write ans to a terminal: its code page 437 bytes would show as garbage; use -o FILE, "
                "or -f ansi to see it in colour"},
        {"cp437", "will not write cp437 to a terminal: its code page 437 bytes would show as garbage; use -o "
                  "FILE, or -f ansi to see it in colour"},
    };
    // Added only when PNG is built in, since the case also expects a picture to be written to a
    // file.
    if (pngAvailable()) cases.push_back({"png", "will not write a PNG picture to a terminal; use -o FILE or redirect the output"});
    CliSetting terminal;
    terminal.outIsTerminal = true;
    for (const Case& c : cases) {
        CliRun refused = runCli({"render", "-f", c.format, "A"}, terminal);
        EXPECT_EQ(refused.status, 2) << c.format;
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "bannerix: " + c.message + "\nTry 'bannerix --help' for more information.\n");
        ScratchDir dir;
        // The setting is still a terminal; only -o differs from the refused run, so the refusal
        // must depend on where the bytes go.
        CliRun toFile = runCli({"render", "-f", c.format, "-o", (dir.path() / "out").string(), "A"}, terminal);
        EXPECT_EQ(toFile.status, 0) << toFile.err;
        EXPECT_FALSE(dir.read("out").empty()) << c.format;
    }
    EXPECT_EQ(runCli({"render", "-f", "ansi", "A"}, terminal).status, 0);
}

TEST(CommandLine, DefaultWidthIsTheTerminalsElseEighty) {
    CliSetting narrow;
    narrow.outIsTerminal = true;
    narrow.terminalColumns = 40;
    narrow.env = {{"NO_COLOR", "1"}};
    // At 40 columns the word breaks after HELL: 6 rows, 1 between the two banner lines and 6 for
    // the O make 13. The run below has no terminal, and at 80 columns the whole word fits in 6.
    EXPECT_EQ(linesOf(runCli({"render", "HELLO"}, narrow).out).size(), 13u);  // HELL / O
    EXPECT_EQ(linesOf(runCli({"render", "HELLO"}).out).size(), 6u);
}

// A line typed into the pipe is drawn and flushed before the input ends.
TEST(CommandLine, StreamsEachLineOfAPipeAsItComes) {
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    pid_t child = fork();
    if (child == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        // The child must drop its copy of the writing end, or its own standard input would never
        // reach end of file and waitpid() below would not return.
        close(toChild[1]);
        close(fromChild[0]);
        execl(BANNERIX_BINARY, BANNERIX_BINARY, "render", "-f", "utf8", static_cast<char*>(nullptr));
        // Reached only when execl() fails. _exit() leaves without running the test program's exit
        // handlers in the child, and 127 then fails the status check at the end.
        _exit(127);
    }
    close(toChild[0]);
    // With the parent's copy closed, read() returns 0 once the child is gone, which ends the loop
    // before the deadline.
    close(fromChild[1]);
    ASSERT_EQ(write(toChild[1], "HI\n", 3), 3);
    std::string got;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Six line feeds make one banner line. poll() waits at most 100 ms at a time, so the 10-second
    // limit is checked again even when nothing arrives. The writing end toChild[1] stays open
    // throughout, so these rows cannot have been released by the end of the input.
    while (std::count(got.begin(), got.end(), '\n') < 6 && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fromChild[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[4096];
        ssize_t n = read(fromChild[0], buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 6) << "the banner line did not come before the input ended";
    EXPECT_EQ(linesOf(got).front(), " ███   ███  ███");
    // This is the end of input the child is waiting for; it has to come before waitpid(), or
    // parent and child would wait for each other.
    close(toChild[1]);
    int status = 0;
    waitpid(child, &status, 0);
    close(fromChild[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
