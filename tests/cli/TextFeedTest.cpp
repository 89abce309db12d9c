/*
 * Table-driven checks of how text is prepared and reported. The first test calls expandTabs
 * directly; the other two build a render command line from each case, run it through runCli with
 * the case's input, and compare what comes back. One looks at the exit status and the error
 * output, the other searches the html output for the label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliTestSupport.h"
#include "cli/TextFeed.h"

// What render tells of the text it is given: the characters the font lacks,
// once each, and the text itself as the html page's spoken label.

TEST(TextFeed, TabsReachTheNextMultipleOfEightCharacters) {
    struct Case {
        std::string line;
        std::string expanded;
    };
    // A tab landing exactly on a multiple of eight still adds eight spaces. In "AB\t\tC" the first
    // tab fills 2 to 8 and the second 8 to 16, so 14 spaces. The é row needs seven spaces;
    // counting its two bytes would give six.
    const std::vector<Case> cases = {
        {"\tA", "        A"},
        {"A\tB", "A       B"},
        {"ABCDEFGH\tI", "ABCDEFGH        I"},
        {"AB\t\tC", "AB              C"},
        {"\xC3\xA9\tB", "\xC3\xA9       B"},  // é is one character
        {"no tab", "no tab"},
    };
    for (const Case& c : cases) EXPECT_EQ(expandTabs(c.line), c.expanded) << c.line;
}

TEST(TextFeed, CharactersNotInTheFontAreToldOnceEachAndTheRunSucceeds) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string err;
    };
    // Arguments share one message, in order of first appearance. Input without -p is told as it
    // goes, so the second message names only @, the ! being told already; with -p there is one
    // message. Literals are split because a hex escape would swallow a following b or c.
    const std::vector<Case> cases = {
        {{"Caf\xC3\xA9 \xC2\xBD price! 50% off"},
         "",
         "bannerix: not in the font, left out: \xC3\xA9 \xC2\xBD ! %\n"},
        {{"!!", "@!", "\xF0\x9F\x99\x82"},
         "",
         "bannerix: not in the font, left out: ! @ \xF0\x9F\x99\x82\n"},
        {{"-q", "Caf\xC3\xA9!"}, "", ""},
        {{"HELLO, WORLD"}, "", ""},
        {{},
         "a!\nb!@\n\nc\n",
         "bannerix: not in the font, left out: !\nbannerix: not in the font, left out: @\n"},
        {{"-p"}, "a!\nb!@\n", "bannerix: not in the font, left out: ! @\n"},
        // control codes and bytes that are no UTF-8 never reach the terminal as themselves
        {{"a\x01"
          "b\xFF"
          "c\x1B[2J"},
         "",
         "bannerix: not in the font, left out: U+0001 \\xFF U+001B [\n"},
        {{}, "A\xE2\x82", "bannerix: not in the font, left out: \\xE2\\x82\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", "-f", "utf8"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliSetting setting;
        setting.input = c.input;
        CliRun run = runCli(args, setting);
        EXPECT_EQ(run.status, 0);
        // Output is expected even for the second case, where every character is missing from the
        // font.
        EXPECT_FALSE(run.out.empty());
        // back() on an empty vector is undefined, so a case without arguments is named by its
        // input.
        EXPECT_EQ(run.err, c.err) << (c.args.empty() ? c.input : c.args.back());
    }
}

TEST(TextFeed, TheHtmlLabelIsTheTextAsGiven) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string label;
    };
    // Line ends, tabs and control codes become spaces, a run of line ends just one, and none is
    // left at the end.
    const std::vector<Case> cases = {
        {{"Caf\xC3\xA9 \xC2\xBD price! 50% off"}, "", "Caf\xC3\xA9 \xC2\xBD price! 50% off"},
        {{"Open", "today"}, "", "Open today"},
        {{}, "Open\n\ntoday\n", "Open today"},
        {{"-p"}, "Open\ntoday\n", "Open today"},
        {{},
         "a\tb\x1b"
         "c\r\n",
         "a b c"},
        {{"<b>&\""}, "", "&lt;b&gt;&amp;&quot;"},
    };
    // The search includes the markup on both sides of the label, so a stray space at either end
    // fails.
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", "-q", "-f", "html"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliSetting setting;
        setting.input = c.input;
        CliRun run = runCli(args, setting);
        // the page's spoken label: the hidden text the banner is labelled by
        EXPECT_NE(run.out.find(" hidden>" + c.label + "</p>"), std::string::npos) << c.label;
    }
}
