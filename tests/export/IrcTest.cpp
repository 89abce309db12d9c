#include <gtest/gtest.h>

#include <string>

#include "cli/CliTestSupport.h"
#include "export/IrcWriter.h"

// The irc format's bytes: mIRC colour codes where the colours change.

namespace {
Cell cell(std::uint8_t code, std::uint8_t fg, std::uint8_t bg) {
    return Cell{code, fg, bg, false};
}

std::string written(const CellGrid& grid) {
    IrcWriter writer;
    std::string out;
    writer.rows(grid, out);
    return out;
}
}  // namespace

TEST(Irc, ColourCodesOnlyWhereACellShowsAColourNotGivenYet) {
    CellGrid grid(3, 5, cell(' ', 15, 1));
    // Row 1: a blank, two white blocks, a yellow block, a blank on red.
    grid.at(1, 2) = cell(219, 15, 1);
    grid.at(1, 3) = cell(219, 15, 4);  // a full block shows no background
    grid.at(1, 4) = cell(219, 14, 1);
    grid.at(1, 5) = cell(' ', 14, 4);
    // Row 2: starts again with both colours; a comma and a digit after a new foreground.
    grid.at(2, 1) = cell('A', 12, 1);
    grid.at(2, 2) = cell(',', 10, 1);
    grid.at(2, 3) = cell('5', 10, 1);
    std::string expected =
        "\x03"
        "00,02 \xE2\x96\x88\xE2\x96\x88\x03"
        "08\xE2\x96\x88\x03"
        "08,05 \n"
        "\x03"
        "04,02A\x03"
        "09,02,5  \n"
        "\x03"
        "00,02     \n";
    EXPECT_EQ(written(grid), expected);
    EXPECT_EQ(written(CellGrid(1, 0, cell(' ', 15, 1))),
              "\x03"
              "00,02 \n");  // a blank row is one blank cell
}

TEST(Irc, EveryPcColourHasItsIrcColour) {
    const int expected[16] = {1, 2, 3, 10, 5, 6, 7, 15, 14, 12, 9, 11, 4, 13, 8, 0};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ircColour(pc), expected[pc]) << pc;
}

TEST(Irc, ARowPerLineUnderTheMessageLimitOrSaid) {
    CliRun run = runCli({"render", "-f", "irc", "-F", "rainbow", "Hi there"});
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = linesOf(run.out);
    EXPECT_EQ(lines.size(), 6u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), IrcWriter::lineLimit);
    EXPECT_EQ(run.err, "");
    CliRun wide = runCli({"render", "-f", "irc", "-F", "rainbow", "-w", "0", "WWWWWWWWWWWW"});
    EXPECT_EQ(wide.status, 0);
    EXPECT_NE(wide.err.find("rows are longer than 400 bytes"), std::string::npos) << wide.err;
}

// A row in pieces is one line whose colour codes run on across each edge,
// byte for byte the line of the whole row, however it is cut.
TEST(Irc, ARowInPiecesIsTheWholeRowsLine) {
    CellGrid whole(1, 6, cell(' ', 15, 1));
    whole.at(1, 2) = cell('A', 12, 1);
    whole.at(1, 3) = cell(',', 10, 1);
    whole.at(1, 4) = cell('5', 10, 1);
    whole.at(1, 5) = cell(219, 14, 4);
    std::string expected = written(whole);
    for (int cut : {0, 1, 2, 3, 4, 5, 6}) {
        IrcWriter writer;
        std::string out;
        for (bool first : {true, false}) {
            int from = first ? 1 : cut + 1;
            int width = first ? cut : 6 - cut;
            CellGrid piece(1, width, whole.blank());
            for (int col = 1; col <= width; ++col) piece.at(1, col) = whole.at(1, from + col - 1);
            piece.setContinues(first);
            writer.rows(piece, out);
        }
        EXPECT_EQ(out, expected) << "cut after " << cut;
    }
}

TEST(Irc, ALineTooWideToHoldIsStillOneLineARowAndSaidToBeLong) {
    std::string text(2000, 'M');
    CliRun run = runCli({"render", "-f", "irc", "-w", "0", text});
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& line : lines) EXPECT_GT(line.size(), static_cast<std::size_t>(widestPiece));
    EXPECT_NE(run.err.find("6 rows are longer than 400 bytes"), std::string::npos) << run.err;
}
