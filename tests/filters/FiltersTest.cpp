/*
 * Runs small banners through the filters and compares what comes out with rows of text written in
 * the test. gridOf makes the blocks, filtered() sends them through a FilterChain, and rowsOf turns
 * the result back into text; colours are checked on the cells themselves. filtered() also notes
 * how many blocks came out before finish(), which tells filters that stream from those that need
 * the whole banner. The last tests go through the command line instead, with render and export.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliTestSupport.h"
#include "console/screen/Cp437.h"
#include "filters/FilterChain.h"
#include "filters/FilterNames.h"
#include "support/ScratchDir.h"

// Each filter on one small banner, cell for cell against its expected transform.

namespace {
// A blank in colour 15 on 1. It fills short rows and blank blocks, and the colour tests count on
// 15 and 1 where a filter changes nothing.
constexpr Cell banner{32, 15, 1, false};

// A grid from rows of text (code page 437 characters written in UTF-8).
CellGrid gridOf(const std::vector<std::string>& rows) {
    // All rows are decoded first, because the grid needs the widest one before any cell is set.
    // Width counts characters, not bytes: "▀▄" is six bytes but two cells. Shorter rows keep
    // banner blanks on their right. The text must be valid UTF-8 and within code page 437, as both
    // lookups are used without a check.
    std::vector<std::u32string> chars;
    int width = 0;
    for (const std::string& row : rows) {
        std::u32string line;
        for (std::string_view rest = row; !rest.empty();) {
            Cp437::Utf8Character c = Cp437::utf8At(rest);
            line += *c.ch;
            rest.remove_prefix(c.used);
        }
        width = std::max(width, static_cast<int>(line.size()));
        chars.push_back(line);
    }
    CellGrid grid(static_cast<int>(rows.size()), width, banner);
    for (std::size_t row = 0; row < chars.size(); ++row) {
        for (std::size_t col = 0; col < chars[row].size(); ++col) {
            // Cells are numbered from 1, the decoded characters from 0.
            grid.at(static_cast<int>(row) + 1, static_cast<int>(col) + 1).code =
                *Cp437::fromUnicode(chars[row][col]);
        }
    }
    return grid;
}

// Gives the characters only, so a comparison of these rows says nothing about colour. A row of
// width 0 becomes an empty string.
std::vector<std::string> textOf(const CellGrid& grid) {
    std::vector<std::string> rows;
    for (int row = 1; row <= grid.rows(); ++row) {
        std::string text;
        for (int col = 1; col <= grid.width(); ++col)
            Cp437::appendUtf8(text, Cp437::toUnicode(grid.at(row, col).code));
        rows.push_back(text);
    }
    return rows;
}

// The blocks through the named filters, and what had come out before the end.
struct Filtered {
    std::vector<CellGrid> blocks;
    std::size_t beforeEnd = 0;
};

// The filters are made in the order of the names, which must all be known ones, and each gets the
// same lines. The blocks are taken by value because the chain moves them away; a caller can thus
// use its own copy again.
Filtered filtered(const std::vector<std::string>& names, std::vector<CellGrid> blocks,
                  BannerLines lines = {0, {}, banner}) {
    Filtered result;
    std::vector<std::unique_ptr<CellFilter>> filters;
    for (const std::string& name : names) filters.push_back(makeFilter(*filterNamed(name), lines));
    FilterChain chain(std::move(filters),
                      [&](CellGrid&& block) { result.blocks.push_back(std::move(block)); });
    for (CellGrid& block : blocks) chain.rows(std::move(block));
    // Taken after the last block and before finish(): whatever comes later was held back until the
    // banner's end.
    result.beforeEnd = result.blocks.size();
    chain.finish();
    return result;
}

// A banner with every character the turns change: the half blocks, the
// slashes, box corners and a T, a bracket and a dash, over two blocks of
// different widths with a blank row between.
const std::vector<std::string> sample = {"▀▄▌▐/", "╔╗┴(-"};
// Three columns against the five of the sample, so filters that take the banner as a whole have to
// fill this row out.
const std::vector<std::string> second = {"█ ╒"};
std::vector<CellGrid> sampleBlocks() {
    return {gridOf(sample), CellGrid(1, 0, banner), gridOf(second)};
}
}  // namespace

// Joins the rows of all blocks, so where one block ends and the next begins is not compared.
std::vector<std::string> rowsOf(const std::vector<CellGrid>& blocks) {
    std::vector<std::string> rows;
    for (const CellGrid& block : blocks) {
        for (const std::string& row : textOf(block)) rows.push_back(row);
    }
    return rows;
}

TEST(Filters, EachFilterTransformsTheBannerCellForCell) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> expected;
        bool streams;  // every block out before the banner ends
    };
    // For "left", the four rows of up to five columns become five rows of four. The last column,
    // read downwards, is a slash, a dash and two blanks; it becomes the first row, with the slash
    // and the dash turned too.
    const std::vector<Case> cases = {
        // Each block mirrored within its own width as it comes.
        {{"flip"}, {"\\▌▐▄▀", "-)┴╔╗", "", "╕ █"}, true},
        // The whole banner, its rows filled out to the widest.
        {{"flop"}, {"█ ╘  ", "     ", "╚╝┬(-", "▄▀▌▐\\"}, false},
        {{"180"}, {"  ╛ █", "     ", "-)┬╚╝", "/▌▐▀▄"}, false},
        {{"left"}, {"\\|  ", "▀(  ", "▄┤ ╙", "▐╔  ", "▌╚ █"}, false},
        {{"right"}, {"█ ╗▐", "  ╝▌", "╖ ├▀", "  (▄", "  |\\"}, false},
        {{"border"},
         {"╔═══════╗", "║       ║", "║ ▀▄▌▐/ ║", "║ ╔╗┴(- ║", "║       ║", "║ █ ╒   ║", "║       ║",
          "╚═══════╝"},
         false},
        // In the order given.
        {{"crop", "flip"}, {"\\▌▐▄▀", "-)┴╔╗", "     ", "  ╕ █"}, false},
        {{"flip", "flip"}, {"▀▄▌▐/", "╔╗┴(-", "", "█ ╒"}, true},
        // A quarter turn keeps a bracket, which has no turned form; 180 turns it.
        {{"left", "left"}, {"  ╛ █", "     ", "-(┬╚╝", "/▌▐▀▄"}, false},
        {{"right", "left"}, {"▀▄▌▐/", "╔╗┴(-", "     ", "█ ╒  "}, false},
        {{"left", "right", "flop", "flop", "180", "180"},
         {"▀▄▌▐/", "╔╗┴(-", "     ", "█ ╒  "},
         false},
    };
    for (const Case& c : cases) {
        Filtered out = filtered(c.names, sampleBlocks());
        EXPECT_EQ(rowsOf(out.blocks), c.expected) << c.names.front();
        // For a streaming case all blocks must be out before finish(), for the others none.
        EXPECT_EQ(out.beforeEnd, c.streams ? out.blocks.size() : 0u) << c.names.front();
    }
}

TEST(Filters, CropLeavesOutTheBlankRowsAndColumnsAround) {
    std::vector<CellGrid> blocks = {gridOf({"      ", "  ▀▄  ", "   █ "}), CellGrid(1, 0, banner),
                                    gridOf({"        "})};
    EXPECT_EQ(rowsOf(filtered({"crop"}, std::move(blocks)).blocks),
              (std::vector<std::string>{"▀▄", " █"}));
    // A banner of blanks alone gives no block at all, not an empty one.
    EXPECT_TRUE(filtered({"crop"}, {gridOf({"   "}), CellGrid(1, 0, banner)}).blocks.empty());
}

TEST(Filters, FlipAndBorderKeepLinesWithinTheWidthTheyWereAlignedIn) {
    std::vector<CellGrid> blocks = {gridOf({"  ▀▄"}), gridOf({" █"})};
    // Lines aligned in 6 columns are mirrored in 6, though the blocks are narrower: column 3 goes
    // to 4, column 4 to 3, and in the second block column 2 goes to 5. The border likewise
    // encloses these 6 columns and a blank on each side.
    BannerLines aligned{6, {}, banner};
    EXPECT_EQ(rowsOf(filtered({"flip"}, blocks, aligned).blocks),
              (std::vector<std::string>{"  ▄▀  ", "    █ "}));
    EXPECT_EQ(rowsOf(filtered({"border"}, blocks, aligned).blocks),
              (std::vector<std::string>{"╔════════╗", "║        ║", "║   ▀▄   ║", "║  █     ║",
                                        "║        ║", "╚════════╝"}));
}

TEST(Filters, BorderStreamsWhenTheWidestLineIsKnownAhead) {
    // With the widest line given as 5, the rows must equal those of the waiting border; only the
    // time they come out differs.
    Filtered out = filtered({"border"}, sampleBlocks(), BannerLines{0, 5, banner});
    EXPECT_EQ(rowsOf(out.blocks), rowsOf(filtered({"border"}, sampleBlocks()).blocks));
    EXPECT_EQ(out.beforeEnd, 4u);  // the top, then each block framed
    // The fifth block is the one finish() adds to close the frame.
    EXPECT_EQ(out.blocks.size(), 5u);
}

TEST(Filters, RainbowColoursTheColumnsAndMetalShadesTheRows) {
    std::vector<CellGrid> blocks = {gridOf({"████████", "█ █ █ █ "}), CellGrid(1, 0, banner),
                                    gridOf({"███"})};
    Filtered rainbow = filtered({"rainbow"}, blocks);
    // The colours repeat after six columns, so column 7 is 12 again. They follow the column, not
    // the count of characters: in the second row the blanks at even columns stay 15, yet the block
    // at column 3 still gets 10.
    const std::vector<int> bright = {12, 14, 10, 11, 9, 13, 12, 14};
    for (int col = 1; col <= 8; ++col) {
        EXPECT_EQ(rainbow.blocks[0].at(1, col).fg, bright[static_cast<std::size_t>(col - 1)])
            << col;
        EXPECT_EQ(rainbow.blocks[0].at(2, col).fg,
                  col % 2 == 1 ? bright[static_cast<std::size_t>(col - 1)] : 15);
    }
    EXPECT_EQ(rainbow.blocks[2].at(1, 3).fg, 10);
    EXPECT_EQ(filtered({"GAY"}, blocks).blocks[0].at(1, 2).fg, 14);

    Filtered metal = filtered({"metal"}, blocks);
    EXPECT_EQ(metal.blocks[0].at(1, 1).fg, 15);
    EXPECT_EQ(metal.blocks[0].at(2, 3).fg, 7);
    EXPECT_EQ(metal.blocks[0].at(2, 2).fg, 15);  // a blank keeps its colour
    // Rows are counted across blocks; a count that began anew in each would give 15 here, as in
    // the banner's first row.
    EXPECT_EQ(metal.blocks[2].at(1, 1).fg, 7);   // the fourth row: after the blank row
    for (const Filtered* f : {&rainbow, &metal}) {
        EXPECT_EQ(f->beforeEnd, 3u);
        EXPECT_EQ(f->blocks[0].at(1, 1).bg, 1);
    }
}

TEST(Filters, NamesInAnyCase) {
    EXPECT_EQ(filterNamed("Flip"), FilterKind::flip);
    EXPECT_EQ(filterNamed("gay"), FilterKind::rainbow);
    EXPECT_EQ(filterNamed("180"), FilterKind::halfTurn);
    EXPECT_FALSE(filterNamed("blur"));
    // The second name "gay" finds rainbow but is not in this list; the command line's own list
    // shows it in brackets.
    EXPECT_EQ(filterNames(), "crop, flip, flop, 180, left, right, border, rainbow, metal");
}

TEST(Filters, OnTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string inErr;
    };
    const std::vector<Case> cases = {
        {{"render", "-F", "blur", "A"},
         2,
         "unknown filter 'blur'; the filters are crop, flip, flop, 180, left, right"},
        {{"render", "-F", "crop::flip", "A"}, 2, "unknown filter ''"},
        {{"render", "-Fcrop:FLIP", "A"}, 0, ""},
        {{"render", "--filter=border", "-F", "metal", "A"}, 0, ""},
        {{"export", "-F", "flop", "/nonexistent/TEMP.SCR"}, 1, "cannot read"},
    };
    for (const Case& c : cases) {
        CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[2];
        // An empty inErr is found in any text, so those cases check the status alone.
        EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
    }
    CliRun list = runCli({"render", "-F", "list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("rainbow (or gay)"), std::string::npos);
}

TEST(Filters, RenderAppliesThemToTheBannerInOrderAfterTheBox) {
    auto utf8 = [](std::vector<std::string> args) {
        args.insert(args.begin(), {"render", "-f", "utf8"});
        CliRun run = runCli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return linesOf(run.out);
    };
    std::vector<std::string> plain = utf8({"-w", "30", "--box", "I", "Go"});
    // A half turn is a flip and a flop together, so the three cancel out and the box comes back as
    // it was, its corners included.
    std::vector<std::string> turned = utf8({"-w", "30", "--box", "-F", "180:flop:flip", "I", "Go"});
    EXPECT_EQ(turned, plain);
    EXPECT_EQ(utf8({"-w", "30", "-F", "border", "I", "Go"}), plain);
    // The box takes four columns of the width it is given, the border adds four outside it: both
    // centre the text in 30 columns and end up 34 wide.
    EXPECT_EQ(utf8({"-c", "-w", "30", "-F", "border", "I", "Go"}),
              utf8({"-c", "-w", "34", "--box", "I", "Go"}));
}

TEST(Filters, ExportAppliesThemToTheDrawingArea) {
    ScratchDir dir;
    // Pads a line to 78 bytes; the text must not be longer, since the difference is unsigned.
    auto line = [](std::string text) { return text + std::string(78 - text.size(), ' ') + "\r\n"; };
    dir.write("TEMP.SCR", line("") + line("   AB/\xDF") + line("    \xDB("));
    CliRun run = runCli({"export", "-f", "utf8", "-F", "crop:flop"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Crop leaves "AB/▀" over " █(". Flop then swaps the two rows, turns the slash over and makes
    // the upper half block a lower one.
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{" █(", "AB\\▄"}));
    // Without crop the blank columns count as well.
    CliRun turned = runCli({"export", "-f", "utf8", "-F", "left"});
    ASSERT_EQ(turned.status, 0) << turned.err;
    EXPECT_EQ(linesOf(turned.out).size(), 80u);  // the drawing area's 80 columns become rows
}
