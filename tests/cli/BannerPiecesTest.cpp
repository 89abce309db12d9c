/*
 * Drives BannerLayout through its two ways of handing out a banner line and checks that they
 * agree. With one callback a line arrives as a whole grid; with a second one a wide line arrives
 * as one-row pieces, left to right and row after row, and continues() tells that the row goes on
 * in the next piece. The last test makes a similar comparison through the render command, with the
 * same text given on standard input and as an argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/BannerLayout.h"
#include "cli/CliTestSupport.h"

namespace {
// The banner lines of a text as whole grids.
std::vector<CellGrid> wholeLines(const BannerStyle& style, const std::string& text) {
    std::vector<CellGrid> lines;
    BannerLayout layout(style, [&](CellGrid&& line) { lines.push_back(std::move(line)); });
    layout.addLine(text);
    return lines;
}

// The rows of the banner lines as they come in pieces, each row's pieces put side by side.
std::vector<std::vector<Cell>> rowsFromPieces(const BannerStyle& style, const std::string& text, int& lines) {
    // The row being filled is the last one. A piece that does not continue ends it and opens the
    // next, so six finished rows leave a seventh, empty one, which pop_back() takes off.
    std::vector<std::vector<Cell>> rows(1);
    lines = 0;
    BannerLayout layout(
        style, [&](CellGrid&&) { ADD_FAILURE() << "a wide line came whole"; },
        [&](CellGrid&& piece, bool first) {
            // `first` has to mark the start of the banner line, not of a row: a line of six rows
            // must give a count of 1.
            lines += first ? 1 : 0;
            EXPECT_EQ(piece.rows(), 1);
            EXPECT_LE(piece.width(), BannerLayout::pieceColumns);
            for (int col = 1; col <= piece.width(); ++col) rows.back().push_back(piece.at(1, col));
            if (!piece.continues()) rows.emplace_back();
        });
    layout.addLine(text);
    rows.pop_back();
    return rows;
}
}  // namespace

TEST(BannerPieces, AWideLineInPiecesIsTheWholeLineCellForCell) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "Wide \\/ sign_" + std::to_string(i) + " ";
    struct Case {
        int width;
        Align align;
        bool shadow;
    };
    const std::vector<Case> cases = {
        {0, Align::left, false}, {0, Align::left, true}, {12000, Align::centre, true}, {9000, Align::right, false}};
    for (const Case& c : cases) {
        BannerStyle style;
        style.width = c.width;
        style.align = c.align;
        style.shadow = c.shadow;
        std::vector<CellGrid> whole = wholeLines(style, text);
        ASSERT_EQ(whole.size(), 1u);
        // A line no wider than one piece would not put the splitting to the test.
        ASSERT_GT(whole[0].width(), BannerLayout::pieceColumns);
        int lines = 0;
        std::vector<std::vector<Cell>> rows = rowsFromPieces(style, text, lines);
        EXPECT_EQ(lines, 1);
        ASSERT_EQ(rows.size(), 6u) << c.width;
        for (int row = 1; row <= 6; ++row) {
            const std::vector<Cell>& cells = rows[static_cast<std::size_t>(row - 1)];
            ASSERT_EQ(static_cast<int>(cells.size()), whole[0].width()) << c.width << " row " << row;
            for (int col = 1; col <= whole[0].width(); ++col) {
                ASSERT_EQ(cells[static_cast<std::size_t>(col - 1)], whole[0].at(row, col))
                    << c.width << " row " << row << " col " << col;
            }
        }
    }
}

TEST(BannerPieces, PaddingIsWrittenNotHeld) {
    BannerStyle style;
    style.width = 5'000'000;
    style.align = Align::right;
    std::size_t widest = 0;
    long long rowWidth = 0;
    // -1 stands for no row finished yet. Piece widths are summed until a piece ends the row; the
    // first sum is kept and later rows are held to it.
    long long firstRow = -1;
    BannerLayout layout(style, [](CellGrid&&) { ADD_FAILURE() << "a padded line came whole"; },
                        [&](CellGrid&& piece, bool) {
                            widest = std::max(widest, static_cast<std::size_t>(piece.width()));
                            rowWidth += piece.width();
                            if (piece.continues()) return;
                            if (firstRow < 0) firstRow = rowWidth;
                            EXPECT_EQ(rowWidth, firstRow);
                            rowWidth = 0;
                        });
    layout.addLine("Hi");
    EXPECT_EQ(firstRow, 5'000'000);
    EXPECT_LE(widest, static_cast<std::size_t>(BannerLayout::pieceColumns));
}

TEST(BannerPieces, ALongLineReadInPartsIsTheLineAsGiven) {
    // Past the 64 KB parts of standard input, with a tab and a two-byte
    // character across a part's end.
    std::string line;
    while (line.size() < 64 * 1024 - 1) line += "Ab\tcd ";
    // Cuts the last repeat to leave 65,535 bytes, ending in "Ab" and a tab. The byte 0xC3 then
    // completes the first 64 KB and 0xA9 opens the next part, so the character comes out right
    // only if the parts are joined.
    line.resize(64 * 1024 - 1);
    line += "\xc3\xa9 and on\tto the end";
    CliSetting setting;
    setting.input = line + "\nSecond\n";
    CliRun piped = runCli({"render", "-f", "utf8"}, setting);
    CliRun given = runCli({"render", "-f", "utf8", "--", line + "\nSecond"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    // Compared inside EXPECT_TRUE, a mismatch prints the message instead of two very long texts.
    EXPECT_TRUE(piped.out == given.out) << "the line read in parts is drawn otherwise";
    EXPECT_EQ(piped.err, given.err);
}
