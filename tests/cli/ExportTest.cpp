#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliTestSupport.h"
#include "console/screen/Cp437.h"
#include "support/Scenario.h"

// export lays a capture out as the start-up replays it: the same rows, in the
// colours the editor shows them in.

namespace {
// Rows 1 to 23 as the editor shows them, as UTF-8, trailing blanks cut.
std::vector<std::string> editorRows(const Scenario& s) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 23; ++row) {
        std::string text = cp437ToUtf8Glyphs(s.text(row));
        rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    return rows;
}
}  // namespace

TEST(Export, RowsAreTheStartUpsReplay) {
    const std::vector<std::string> captures = {
        withLineEnds(std::vector<std::string>(23, std::string(78, '\xdb'))),     // as the save writes it
        withLineEnds({"short", "lines", "share", std::string(100, 'w'), "x"}),  // wrap, fit rule
        withLineEnds({"before", std::string("a\x1a") + "after", "never"}),       // end-of-file byte
        withLineEnds({"gone", "\x0c" "cleared", "tab\there", "\x01\x02\x7f"}),   // control codes act
        withLineEnds(std::vector<std::string>(23, std::string(100, 's'))),      // more rows than fit
    };
    for (const std::string& capture : captures) {
        Scenario s;
        s.dir.write("TEMP.SCR", capture);
        s.startEditing();
        s.run();
        CliRun run = runCli({"export", "-f", "utf8"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(linesOf(run.out), editorRows(s)) << capture.substr(0, 20);
    }
}

TEST(Export, ColoursAndShadowAreTheEditorsToo) {
    Scenario s;
    std::vector<std::string> lines(23, std::string(78, ' '));
    lines[0].replace(0, 6, "AB  CD");
    lines[1].replace(0, 5, "\xdb\xdb/ x");
    s.writeCapture(lines);
    s.startEditing().command(9);
    s.run();
    CliRun run = runCli({"export", "-f", "ansi", "--shadow", "TEMP.SCR"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> rows = linesOf(run.out);
    ASSERT_EQ(rows.size(), 23u);
    std::string first = "\x1b[0;97;44m" + cp437ToUtf8Glyphs(s.text(1)) + "\x1b[0m";
    EXPECT_EQ(rows[0], first);
    EXPECT_EQ(rows[1], "\x1b[0;97;44m" + cp437ToUtf8Glyphs(s.text(2)) + "\x1b[0m");
    EXPECT_NE(first.find("AB░ CD░"), std::string::npos);
}

TEST(Export, CaptureIsFoundAsTheEditorFindsItsFiles) {
    ScratchDir dir;
    dir.write("temp.scr", withLineEnds({"lower case on disk"}));
    CliRun run = runCli({"export", "-f", "utf8"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(linesOf(run.out).front(), "lower case on disk");
    EXPECT_EQ(linesOf(run.out).size(), 23u);
}

// A capture is read no further than it holds: 23 lines, each read at most a
// whole capture's codes at a time (a longer line goes on as the next line,
// wrapping as before); what follows is not read, so an endless file ends.
TEST(Export, ReadsNoMoreThanACaptureHolds) {
    auto exported = [](const std::string& capture) {
        CliRun run = runBinary({"export", "-f", "utf8", "-"}, capture);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    std::vector<std::string> lines(23, "line ");
    std::string held = exported(withLineEnds(lines));
    std::vector<std::string> more = lines;
    more.push_back("" "beyond");  // a form feed would clear the screen
    EXPECT_EQ(exported(withLineEnds(more)), held);

    const std::size_t most = 23 * 78;
    std::string longLine(most, 'a');
    std::string rest(50, 'b');  // more than the row has room for after the cut
    std::vector<std::string> cut = {longLine, rest, "next"};
    EXPECT_EQ(exported(withLineEnds({longLine + rest, "next"})), exported(withLineEnds(cut)));

    CliRun zero = runBinary({"export", "-f", "utf8", "/dev/zero"});
    EXPECT_EQ(zero.status, 0) << zero.err;
    EXPECT_EQ(linesOf(zero.out), std::vector<std::string>(23, ""));
}
