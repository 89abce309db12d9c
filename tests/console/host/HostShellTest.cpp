/*
 * Checks how a command line is turned into an interpreter call, run, and its output brought back
 * as screen text. The environment picks the interpreter, and that choice also settles the switch
 * and the copy command, so the variables must be the same when a line is built and when it is run.
 * Some tests run a real shell in a scratch directory; others set sim.interpreter to a callback and
 * look just at the recorded arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "console/host/CommandInterpreter.h"
#include "console/host/HostTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/ScratchDir.h"
#include "support/SimPlatform.h"

namespace fs = std::filesystem;

namespace {

using Argv = std::vector<std::string>;

TEST(HostShell, InterpreterAndItsOneCommandSwitch) {
    struct Case {
        std::optional<std::string> comspec, shell;
        std::string line;
        Argv argv;
    };
    // COMSPEC goes before SHELL, an empty COMSPEC counts as none, and /bin/sh is the last resort.
    // The file name decides the switch: COMMAND.COM and cmd.exe get "/C" whatever their case or
    // directory, others get "-c". An empty line adds no switch at all.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, "echo hi", {"/bin/sh", "-c", "echo hi"}},
        {std::nullopt, "/bin/bash", "echo hi", {"/bin/bash", "-c", "echo hi"}},
        {"", "/bin/bash", "", {"/bin/bash"}},
        {"/usr/bin/dash", "/bin/bash", "ls", {"/usr/bin/dash", "-c", "ls"}},
        {"C:\\DOS\\COMMAND.COM", std::nullopt, "DIR", {"C:\\DOS\\COMMAND.COM", "/C", "DIR"}},
        {"/opt/dos/cmd.exe", std::nullopt, "DIR", {"/opt/dos/cmd.exe", "/C", "DIR"}},
        {"/opt/dos/command.com", std::nullopt, "", {"/opt/dos/command.com"}},
    };
    for (const Case& c : cases) {
        ScopedEnv comspec("COMSPEC", c.comspec);
        ScopedEnv shell("SHELL", c.shell);
        EXPECT_EQ(interpreterCommand(c.line), c.argv) << c.comspec.value_or("-") << " " << c.line;
    }
}

TEST(HostShell, RunsALineThroughARealShell) {
    ScratchDir dir;
    SimPlatform sim;
    ScopedEnv comspec("COMSPEC", std::nullopt);
    ScopedEnv shell("SHELL", "/bin/sh");
    // The command's own exit status, 3 here, is not reported as an error.
    runShell(sim, "echo ran > OUT.TXT; exit 3");
    EXPECT_EQ(dir.read("OUT.TXT"), "ran\n");
    EXPECT_EQ(sim.interpreterRuns,
              (std::vector<Argv>{{"/bin/sh", "-c", "echo ran > OUT.TXT; exit 3"}}));
    // An interactive interpreter reads its commands from the keyboard.
    runShell(sim, "");
    EXPECT_EQ(sim.interpreterRuns.back(), Argv{"/bin/sh"});
}

// What one command writes, output and errors, comes back as screen text:
// code page 437, line ends kept, other control codes dropped.
TEST(HostShell, OneCommandsOutputComesBackForTheScreen) {
    ScratchDir dir;
    SimPlatform sim;
    ScopedEnv comspec("COMSPEC", std::nullopt);
    ScopedEnv shell("SHELL", "/bin/sh");
    // CR LF becomes one line end, the tab stays and the escape code goes. Curly quotes turn into
    // plain ones and e acute into code 0x82. The emoji and the stray byte 0xFF give one "?" each.
    EXPECT_EQ(runShell(sim, "printf 'a\\r\\nb\\tc\\033[m \\342\\200\\230\\303\\251\\342\\200\\231 "
                            "\\360\\237\\231\\202\\377\\n'; echo err >&2"),
              "a\nb\tc[m '\x82' ??\nerr\n");
}

TEST(HostShell, ComspecNamesTheInterpreter) {
    ScratchDir dir;
    SimPlatform sim;
    // The script writes a bar after each argument, which shows that "copy a b" arrives as one
    // argument and is not split at its blanks.
    dir.write("SHELL.SH", "#!/bin/sh\nprintf '%s|' \"$@\" > ARGS.TXT\n");
    fs::permissions("SHELL.SH", fs::perms::owner_all);
    ScopedEnv comspec("COMSPEC", (dir.path() / "SHELL.SH").string());
    runShell(sim, "copy a b");
    EXPECT_EQ(dir.read("ARGS.TXT"), "-c|copy a b|");
    ScopedEnv missing("COMSPEC", "\\COMMAND.COM");
    // An interpreter that cannot be found on the host is reported as an illegal argument.
    EXPECT_EQ(errorCodeOf([&] { runShell(sim, "DIR"); }), ErrorCode::illegalArgument);
}

TEST(HostShell, LinesOver124CharactersAreRefused) {
    SimPlatform sim;
    sim.interpreter = [](const Argv&) { return 0; };
    EXPECT_EQ(errorCodeOf([&] { runShell(sim, std::string(125, 'x')); }),
              ErrorCode::illegalArgument);
    // The length is checked before anything is started.
    EXPECT_TRUE(sim.interpreterRuns.empty());
    runShell(sim, std::string(124, 'x'));
    EXPECT_EQ(sim.interpreterRuns.size(), 1u);
    // A nonzero result from the callback is an error of runShell, unlike the exit status of a
    // command run by a real shell.
    sim.interpreter = [](const Argv&) { return 7; };
    EXPECT_EQ(errorCodeOf([&] { runShell(sim, "x"); }), ErrorCode::outOfMemory);
}

TEST(HostShell, CopyLineKeepsAnyNameOneLiteralArgument) {
    const std::vector<std::string> names = {
        "a b'c\"$HOME;touch PWNED`touch PWNED2`$(touch PWNED3)|&<>*?\\x",
        "-rf",
        "'",
        "  ",
        "new\nline",
    };
    SimPlatform sim;
    ScopedEnv comspec("COMSPEC", std::nullopt);
    ScopedEnv shell("SHELL", "/bin/sh");
    // The "--" ends cp's options, so that a name such as "-rf" is still taken as a file.
    EXPECT_EQ(copyCommandLine("TEMP.SCR", "TEMP.BAK"), "cp -- TEMP.SCR 'TEMP.BAK'");
    // A single quote cannot stand inside single quotes: the text is closed, an escaped quote
    // added, and the text opened again.
    EXPECT_EQ(quoteForInterpreter("it's"), "'it'\\''s'");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new directory for each name keeps the copies of earlier names out of the comparison.
        ScratchDir dir;
        dir.write("TEMP.SCR", "capture");
        runShell(sim, copyCommandLine("TEMP.SCR", name));
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(dir.path()))
            entries.push_back(e.path().filename());
        std::vector<std::string> expected = {"TEMP.SCR", name};
        std::sort(entries.begin(), entries.end());
        std::sort(expected.begin(), expected.end());
        // Comparing the whole directory also catches files that a part of the name, run as a
        // command, would have made.
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(dir.read(name), "capture");
    }
}

// The copy line is the copy command of the interpreter that runs it: the
// one that gets "/C" gets COPY with a name in double quotes, a POSIX shell
// gets cp with a name in single quotes.
TEST(HostShell, CopyLineSpeaksTheInterpretersOwnLanguage) {
    struct Case {
        std::optional<std::string> comspec;
        std::string name;
        Argv argv;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "TEMP.BAK", {"/bin/sh", "-c", "cp -- TEMP.SCR 'TEMP.BAK'"}},
        {"/usr/bin/dash", "it's", {"/usr/bin/dash", "-c", "cp -- TEMP.SCR 'it'\\''s'"}},
        {"C:\\DOS\\COMMAND.COM",
         "TEMP.BAK",
         {"C:\\DOS\\COMMAND.COM", "/C", "COPY TEMP.SCR \"TEMP.BAK\""}},
        {"/opt/dos/cmd.exe",
         "SUB\\a b&c|d^e(f)<g>'h!",
         {"/opt/dos/cmd.exe", "/C", "COPY TEMP.SCR \"SUB\\a b&c|d^e(f)<g>'h!\""}},
    };
    SimPlatform sim;
    sim.interpreter = [](const Argv&) { return 0; };
    ScopedEnv shell("SHELL", "/bin/sh");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv comspec("COMSPEC", c.comspec);
        // The line is built and run under the same COMSPEC; otherwise cp could reach a DOS
        // interpreter.
        runShell(sim, copyCommandLine("TEMP.SCR", c.name));
        EXPECT_EQ(sim.interpreterRuns.back(), c.argv);
    }
}

// What double quotes cannot hold for a DOS interpreter, a name cannot hold:
// it would end the quotes, put in a variable, end the line, or become a
// switch or a join of COPY. Such a name is a malformed file name.
TEST(HostShell, DosCopyRefusesANameItCannotQuote) {
    // The error comes while the line is built, so no command is run. A POSIX shell's single quotes
    // can hold a double quote or a line end, so the refusal belongs to the DOS form alone.
    ScopedEnv comspec("COMSPEC", "C:\\DOS\\COMMAND.COM");
    for (const std::string name :
         {"x\" & DEL TEMP.SCR & \"", "%PATH%", "/Y", "A+TEMP.SCR", "NEW\rDEL TEMP.SCR"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorCodeOf([&] { copyCommandLine("TEMP.SCR", name); }), ErrorCode::badFileName);
    }
}

}  // namespace
