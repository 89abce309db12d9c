/*
 * Runs parseOptions on argument lists and compares the outcome with plain strings, so that a case
 * is one line of a table. The parsed helper turns a usage error into "error: " and its message,
 * and passes a successful result through summary. The last test leaves the parser aside and checks
 * the option table itself against the help text.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "cli/HelpText.h"
#include "cli/OptionTable.h"
#include "cli/Options.h"

namespace {
// What a parse set, in one line, for comparing with a table's expectation.
std::string summary(const CliOptions& o) {
    // Pieces are added in this fixed order, whatever the order of the arguments: "--sh", "--bo"
    // gives "box shadow". A field left at its default adds nothing, so an unexpected setting shows
    // up as extra text.
    std::string text;
    if (o.width) text += " width=" + std::to_string(*o.width);
    if (o.align != Align::left) text += o.align == Align::centre ? " centre" : " right";
    if (o.box) text += " box";
    if (o.shadow) text += " shadow";
    // The format appears as its enum number, which is why the expected strings are built from the
    // same cast.
    if (o.format) text += " format=" + std::to_string(static_cast<int>(*o.format));
    if (o.fg) text += " fg=" + std::to_string(*o.fg);
    if (o.bg) text += " bg=" + std::to_string(*o.bg);
    if (o.output) text += " output=" + *o.output;
    if (o.help) text += " help";
    if (o.version) text += " version";
    for (const std::string& operand : o.operands) text += " [" + operand + "]";
    // Each piece starts with a space, and the first one is cut off here. The test for empty is
    // needed because substr(1) throws on an empty string.
    return text.empty() ? text : text.substr(1);
}

std::string parsed(Subcommand command, const std::vector<std::string>& args) {
    try {
        return summary(parseOptions(command, args));
    } catch (const UsageError& error) {
        return "error: " + error.message;
    }
}
}  // namespace

TEST(Options, GetoptHabitsBundlingAttachedValuesPrefixesAndTheEndOfOptions) {
    const int utf8 = static_cast<int>(Format::utf8);
    const int html = static_cast<int>(Format::html);
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // In "-cw40" c takes no value, so reading goes on to w, which takes the rest as its value; in
    // "-cw", "40" nothing is left and the next argument serves. "-w", "-5" shows that this
    // argument is taken even when it starts with a dash: the error is about the value, not an
    // unknown option.
    const std::vector<Case> cases = {
        {{"-cw40", "Hi"}, "width=40 centre [Hi]"},
        {{"-cw", "40", "Hi"}, "width=40 centre [Hi]"},
        {{"-cf", "utf8"}, "centre format=" + std::to_string(utf8)},
        {{"-fUTF8"}, "format=" + std::to_string(utf8)},
        {{"--format=Html"}, "format=" + std::to_string(html)},
        {{"--wid=7", "--rig"}, "width=7 right"},
        {{"--wid", "7"}, "width=7"},
        {{"--sh", "--bo"}, "box shadow"},
        {{"A", "-r", "B"}, "right [A] [B]"},
        {{"--", "-r", "--box"}, "[-r] [--box]"},
        {{"-", "-o-"}, "output=- [-]"},
        {{"--fg", "Light-Cyan", "--bg=BLUE"}, "fg=11 bg=1"},
        {{"--fg=WHITE", "--bg", "Black"}, "fg=15 bg=0"},
        {{"-hV"}, "help version"},
        {{"--vers"}, "version"},
        {{"--cent", "A"}, "centre [A]"},  // --center or --centre: the same option
        {{"-w", "-5"}, "error: invalid width '-5'"},
        {{"-w"}, "error: option '-w' needs a value"},
        {{"--width"}, "error: option '--width' needs a value"},
        {{"-cz"}, "error: unknown option '-z'"},
        {{"--bogus=1"}, "error: unknown option '--bogus'"},
        {{"--box=yes"}, "error: option '--box' takes no value"},
        {{"--b"}, "error: option '--b' is ambiguous; it may be --box --bg"},
        {{"-f", "gif"}, "error: unknown format 'gif'; the formats are utf8, ansi, cp437, ans, html, svg, irc, png"},
        {{"-f", "Slant"},
         "error: unknown format 'Slant': -f picks the output format (utf8, ansi, cp437, ans, html, svg, irc, png); "
         "the block-letter font is built in"},
        {{"-f", "big.flf"},
         "error: unknown format 'big.flf': -f picks the output format (utf8, ansi, cp437, ans, html, svg, irc, png); "
         "the block-letter font is built in"},
        {{"--fg", "mauve"}, "error: invalid foreground colour 'mauve'"},
    };
    // Every case needs at least one argument, since front() labels the failure.
    for (const Case& c : cases)
        EXPECT_EQ(parsed(Subcommand::render, c.args), c.expected) << c.args.front();
}

TEST(Options, EachSubcommandTakesOnlyItsOwnRows) {
    EXPECT_EQ(parsed(Subcommand::exportCapture, {"--box"}),
              "error: export takes no option '--box'");
    EXPECT_EQ(parsed(Subcommand::exportCapture, {"-r"}), "error: export takes no option '-r'");
    EXPECT_EQ(parsed(Subcommand::exportCapture, {"--b=1"}),
              "bg=1");  // --box is not export's, so --b is --bg
    EXPECT_EQ(parsed(Subcommand::program, {"--box"}), "error: bannerix takes no option '--box'");
    EXPECT_EQ(parsed(Subcommand::program, {"-v"}), "version");
}

// Names and letters must be unique over the whole table, even between rows of different
// subcommands; insert reports a repeat through its second member.
TEST(OptionTable, NamesAreUniqueAndHelpShowsEveryRowWithinEightyColumns) {
    std::set<std::string> longNames;
    std::set<char> letters;
    std::string help = helpText();
    for (const OptionRow& row : optionTable()) {
        EXPECT_TRUE(longNames.insert(row.longName).second) << row.longName;
        for (char letter : row.shortNames) {
            EXPECT_TRUE(letters.insert(letter).second) << letter;
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letter)))
                << row.longName;  // getopt's own signs are not names
        }
        EXPECT_NE(help.find(std::string("--") + row.longName), std::string::npos) << row.longName;
        EXPECT_FALSE(row.help.empty()) << row.longName;
    }
    // Measures each line up to its newline, so the help has to end with one. The length is in
    // bytes, and 79 leaves the last of eighty columns free.
    for (std::size_t from = 0; from < help.size();) {
        std::size_t end = help.find('\n', from);
        EXPECT_LE(end - from, 79u) << help.substr(from, end - from);
        from = end + 1;
    }
}
