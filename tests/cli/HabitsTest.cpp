/*
 * Runs the command line in-process style through runCli and checks its width, justification,
 * paragraph, tab, format and filter options. Accepted spellings are tested by drawing twice, once
 * as typed and once in a plainer spelling, and comparing the two outputs, so no drawing is stored
 * here. Refused spellings are compared with their exact message and exit status, and the last test
 * compares files written at different widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliTestSupport.h"
#include "support/ScratchDir.h"

// Command lines figlet and toilet users type, each drawn as its plain
// BANNERIX spelling draws it, or refused with the message they should see.

namespace {
// Ends every refusal expected below. The messages are compared whole, so a change to this wording
// in the program must be made here too.
const std::string hint = "\nTry 'bannerix --help' for more information.\n";

struct Typed {
    std::vector<std::string> args;
    std::string input;
};

Typed typed(std::vector<std::string> args, std::string input = "") {
    return {std::move(args), std::move(input)};
}

// The case's arguments follow "-f utf8", so a case that names a format of its own gives -f twice.
// The status is left for the caller to check.
CliRun rendered(const Typed& run) {
    std::vector<std::string> args{"render", "-f", "utf8"};
    args.insert(args.end(), run.args.begin(), run.args.end());
    CliSetting setting;
    setting.input = run.input;
    return runCli(args, setting);
}
}  // namespace

TEST(Habits, FigletAndToiletCommandLinesDrawWhatTheirPlainSpellingDraws) {
    struct Case {
        Typed typed;
        Typed plain;
    };
    // Tab cases are worked out by column: in "ABC\t\tD" the text ends at column 3, the first tab
    // reaches 8 and the second 16, which leaves 13 blanks before D. With -p a single line end
    // becomes a blank, while an empty line still separates paragraphs.
    const std::vector<Case> cases = {
        {typed({"-c", "-w", "40", "Hi"}), typed({"--center", "--width=40", "Hi"})},
        {typed({"-cw40", "Hi"}), typed({"--center", "--width=40", "Hi"})},
        {typed({"-cw", "40", "Hi"}), typed({"--center", "--width=40", "Hi"})},
        {typed({"Hi", "-rw60"}), typed({"--right", "--width", "60", "Hi"})},
        {typed({"-l", "-w", "30", "Hi there"}), typed({"--width=30", "Hi there"})},
        {typed({"-x", "-w30", "Hi there"}), typed({"--width=30", "Hi there"})},
        {typed({"-c", "-l", "Hi"}), typed({"Hi"})},  // the last justification counts
        {typed({"-t", "-w", "30", "Hi there"}), typed({"-w30", "Hi there"})},  // and the last width
        {typed({"-p", "-w0"}, "Hi\nthere\n"), typed({"-w0", "Hi there"})},
        {typed({"-p", "-w0"}, "Hi\nthere\n\nyou\n"), typed({"-w0", "Hi there\n\nyou"})},
        {typed({"-w0"}, "A\tB\n"),
         typed({"-w0", "A       B"})},  // a tab to the next multiple of eight
        {typed({"-w0"}, "ABC\t\tD\n"), typed({"-w0", "ABC             D"})},
        {typed({"--", "-c"}), typed({}, "-c\n")},
        {typed({"-fANSI", "--fg", "Yellow", "--bg", "Red", "Hi"}),
         typed({"-f", "ansi", "--fg=14", "--bg=4", "Hi"})},
        {typed({"-cw40", "-F", "border:rainbow", "Hi there"}),
         typed({"-c", "-w", "40", "--filter=border", "-F", "gay", "Hi there"})},
        {typed({"-Fflip:FLOP", "Hi"}), typed({"-F", "180", "Hi"})},
    };
    for (const Case& c : cases) {
        CliRun typedRun = rendered(c.typed);
        CliRun plain = rendered(c.plain);
        EXPECT_EQ(typedRun.status, 0) << c.typed.args.front() << typedRun.err;
        // Guards the comparison below: two empty outputs would be equal, and a plain run that drew
        // nothing now fails it.
        EXPECT_FALSE(typedRun.out.empty());
        EXPECT_EQ(typedRun.out, plain.out) << c.typed.args.front();
    }
}

TEST(Habits, FigletAndToiletHabitsThatDoNotCarryOverAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The list of formats is spelled out in two of these messages, so adding a format means
    // changing both.
    const std::vector<Case> cases = {
        {{"-f", "slant", "Hi"},
         "unknown format 'slant': -f picks the output format (utf8, ansi, cp437, ans, html, svg, "
         "irc, png); the block-letter font is built in"},
        {{"-f", "mini.flf", "Hi"},
         "unknown format 'mini.flf': -f picks the output format (utf8, ansi, cp437, ans, html, "
         "svg, irc, png); the block-letter font is built in"},
        {{"-k", "Hi"}, "unknown option '-k'"},
        {{"-E", "html", "Hi"},
         "unknown option '-E': -f picks the output format (see FIGLET AND TOILET in the manual)"},
        {{"-d", "/usr/share/figlet", "Hi"}, "unknown option '-d'"},
        {{"-w"}, "option '-w' needs a value"},
        {{"--width=wide", "Hi"}, "invalid width 'wide'"},
    };
    for (const Case& c : cases) {
        // No format is put in front here, unlike in rendered, so the case's own -f is the only
        // one.
        std::vector<std::string> args{"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "bannerix: " + c.message + hint);
    }
}

// -t fills the terminal's width even when the banner goes to a file, which
// otherwise gets 80 columns wherever it is made.
TEST(Habits, TermwidthIsTheTerminalsWidthEvenWithOutput) {
    // Must exist before the runs, whose relative output names are read back through it.
    ScratchDir dir;
    CliSetting terminal;
    terminal.outIsTerminal = true;
    terminal.terminalColumns = 40;
    ASSERT_EQ(runCli({"render", "-f", "utf8", "-t", "-o", "t.txt", "HELLO"}, terminal).status, 0);
    ASSERT_EQ(runCli({"render", "-f", "utf8", "-o", "plain.txt", "HELLO"}, terminal).status, 0);
    ASSERT_EQ(runCli({"render", "-f", "utf8", "-o", "w40.txt", "-w40", "HELLO"}, terminal).status,
              0);
    CliRun standardOutput = runCli({"render", "-f", "utf8", "-o", "-", "HELLO"}, terminal);
    EXPECT_EQ(dir.read("t.txt"), dir.read("w40.txt"));
    EXPECT_EQ(standardOutput.out, dir.read("w40.txt"));  // "-" is the terminal itself
    // At 40 columns HELLO wraps into two lines of six rows with a blank row between, 6 + 1 + 6 =
    // 13; at 80 it fits on one line of six.
    EXPECT_EQ(linesOf(dir.read("t.txt")).size(), 13u);   // HELL / O
    EXPECT_EQ(linesOf(dir.read("plain.txt")).size(), 6u);
}
