#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/BannerLayout.h"
#include "support/Scenario.h"

// What render draws is what the editor's band shows for the same keys: the
// banner lines, last one on the band (rows 18 to 23), each earlier one seven
// rows higher, cell for cell, code and colours; beyond a trimmed line the
// editor's row is blank.

namespace {
std::vector<CellGrid> rendered(const std::string& text, bool shadow = false) {
    std::vector<CellGrid> lines;
    BannerStyle style;
    style.shadow = shadow;
    BannerLayout layout(style, [&](CellGrid&& line) { lines.push_back(std::move(line)); });
    layout.addLine(text);
    return lines;
}

// Compares a banner line with the screen rows from `top`, columns 1 to lastCol.
void expectSameCells(const CellGrid& line, const TextScreen& screen, int top, int lastCol,
                     const std::string& label) {
    const Cell blank{32, 15, 1, false};
    for (int row = 1; row <= line.rows(); ++row) {
        for (int col = 1; col <= lastCol; ++col) {
            const Cell& expected = col <= line.width() ? line.at(row, col) : blank;
            ASSERT_EQ(screen.cell(top + row - 1, col), expected)
                << label << ": row " << top + row - 1 << ", column " << col << " (rendered "
                << int(expected.code) << ", editor " << int(screen.cell(top + row - 1, col).code) << ")";
        }
    }
}

// The editor breaks the line on the pass after a glyph that takes the pen past
// column 70, so after such a glyph the band is empty and the lines stand
// seven rows higher.
void expectAgreement(const std::vector<CellGrid>& lines, const TextScreen& screen, bool bandEmpty,
                     const std::string& label, int lastCol = 80) {
    ASSERT_FALSE(lines.empty());
    ASSERT_LE(lines.size(), 3u) << label << ": more lines than the screen keeps";
    int top = bandTopRow;
    if (bandEmpty) {
        expectSameCells(CellGrid(6, 0, Cell{32, 15, 1, false}), screen, top, lastCol, label + " (empty band)");
        top -= 7;
    }
    for (auto line = lines.rbegin(); line != lines.rend(); ++line, top -= 7) {
        expectSameCells(*line, screen, top, lastCol, label);
    }
}

struct Agreement {
    std::string text;
    std::string keys;  // what the editor is typed; Enter where render breaks at a space
};
}  // namespace

TEST(RenderAgreement, BannerLinesAreTheEditorsBandCellForCell) {
    const std::vector<Agreement> cases = {
        {"HELLO", "HELLO"},
        {"0123456", "0123456"},
        {"Hi, you're? a-b=c/d\\e.:", "Hi, you're? a-b=c/d\\e.:"},
        {"A   B", "A   B"},
        {"NNil tl", "NNil tl"},                         // glyphs whose rectangles overwrite their neighbour
        {"A!B@C#{}", "A!B@C#{}"},                       // characters without a glyph are skipped
        {"0123456789ABCDEF", "0123456789ABCDEF"},       // wraps between glyphs, as the editor past column 70
        {"HELLO WORLD, AGAIN", "HELLO\rWORLD,\rAGAIN"},  // wraps at the last space that fits
    };
    for (const Agreement& c : cases) {
        Scenario s;
        s.startEditing(c.keys);
        s.run();
        expectAgreement(rendered(c.text), s.screen(), s.state().penCol == 1, c.text);
    }
}

TEST(RenderAgreement, ShadowIsTheShadowToolsOnTheBand) {
    for (const std::string text : {"HI", "a/b", "W=V"}) {
        Scenario s;
        s.startEditing(text).command(9, Scenario::afterCurtain + std::chrono::seconds(1));
        s.run();
        // The tool's scan stops at column 79.
        expectAgreement(rendered(text, true), s.screen(), false, text, 79);
    }
}
