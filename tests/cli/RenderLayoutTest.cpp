#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliTestSupport.h"

// Width, wrap, alignment and the unbounded width, read from render's utf8 output.

namespace {
std::vector<std::string> rendered(std::vector<std::string> args) {
    args.insert(args.begin(), {"render", "-f", "utf8"});
    CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return linesOf(run.out);
}

std::size_t longest(const std::vector<std::string>& lines) {
    std::size_t width = 0;
    for (const std::string& line : lines) {
        std::size_t chars = 0;
        for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
        width = std::max(width, chars);
    }
    return width;
}

std::size_t leadingBlanks(const std::string& line) {
    return line.find_first_not_of(' ');
}
}  // namespace

TEST(RenderLayout, BannerLinesAreSixRowsWithOneBlankRowBetween) {
    struct Case {
        std::vector<std::string> args;
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {{"HELLO"}, 1},
        {{"-w", "40", "HELLO"}, 2},               // "HELL" fills 36 columns; O would start past 30
        {{"0123456789ABCDEF"}, 2},                // between glyphs, past column 70
        {{"-w", "0", "0123456789ABCDEF"}, 1},     // no limit
        {{"-w", "0", std::string(300, 'W')}, 1},  // far wider than a screen
        {{"A\nB"}, 2},                            // a newline breaks
        {{"ONE", "TWO", "THREE", "-w", "60"}, 3}, // words joined by one space, wrapped at spaces
        {{"-w", "5", "AB"}, 2},                   // too narrow for any glyph: one a line
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = rendered(c.args);
        ASSERT_EQ(lines.size(), c.lines * 7 - 1) << c.args.back();
        for (std::size_t blank = 6; blank < lines.size(); blank += 7) EXPECT_EQ(lines[blank], "");
    }
    EXPECT_GT(longest(rendered({"-w", "0", std::string(300, 'W')})), 2000u);
}

TEST(RenderLayout, WrapsAtTheLastSpaceThatFitsAndDropsIt) {
    // "ONE TWO" fits in 80; with THREE it would not, so THREE starts the next
    // line at column 1 with no blank glyph before it.
    std::vector<std::string> lines = rendered({"ONE TWO THREE"});
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines, rendered({"ONE TWO\nTHREE"}));
    EXPECT_EQ(leadingBlanks(lines[7]), 1u);  // T's first row starts in column 2
}

TEST(RenderLayout, TrimsAndAlignsWithinTheWidth) {
    // "I" is five columns wide once trimmed; its first row is "  ███".
    EXPECT_EQ(rendered({"I"})[0], "  ███");
    // The offset, then the glyph's own two blank columns.
    EXPECT_EQ(leadingBlanks(rendered({"-c", "-w", "61", "I"})[0]), 28u + 2);  // (61 - 5) / 2
    EXPECT_EQ(leadingBlanks(rendered({"-r", "-w", "61", "I"})[0]), 56u + 2);  // 61 - 5
    EXPECT_EQ(leadingBlanks(rendered({"-c", "-w", "0", "I"})[0]), 2u);    // no width to centre in
    for (const std::string& line : rendered({"-c", "-w", "61", "HELLO", "THERE"})) {
        EXPECT_LE(longest({line}), 61u);
        EXPECT_TRUE(line.empty() || line.back() != ' ');
    }
}

TEST(RenderLayout, BoxFramesTheBannerWithAMarginInsideTheWidth) {
    std::vector<std::string> lines = rendered({"--box", "-w", "30", "I"});
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "╔═══════╗");
    EXPECT_EQ(lines[1], "║       ║");
    EXPECT_EQ(lines[2], "║   ███ ║");
    EXPECT_EQ(lines.back(), "╚═══════╝");
    std::vector<std::string> centred = rendered({"--box", "-c", "-w", "30", "I", "II"});
    EXPECT_EQ(longest(centred), 30u);
}
