#include "export/Utf8Cells.h"

#include <gtest/gtest.h>

#include "export/ColourRuns.h"

// Every code's bytes from the table are those of the code's own character,
// one after another in a row, code 0 a blank; a part of a row only its cells.
TEST(Utf8Cells, EveryCodeAsItsCharacterInARow) {
    CellGrid grid(1, 256, Cell{});
    std::string expected;
    for (int code = 0; code < 256; ++code) {
        grid.at(1, code + 1).code = static_cast<std::uint8_t>(code);
        Cp437::appendUtf8(expected, Cp437::toUnicode(static_cast<std::uint8_t>(code == 0 ? 32 : code)));
    }
    std::string out = "x";
    Utf8Cells::append(out, grid, 1, 1, 256);
    EXPECT_EQ(out, "x" + expected);

    std::string part;
    Utf8Cells::append(part, grid, 1, 0xDB + 1, 0xDC + 1);
    Utf8Cells::append(part, grid, 1, 5, 4);
    EXPECT_EQ(part, "\u2588\u2584");
}

// Runs break where the foreground, the background or the blink changes, never
// at a change of code alone.
TEST(Utf8Cells, ColourRunsBreakOnEachColourOnly) {
    CellGrid grid(1, 6, Cell{});
    for (int col = 1; col <= 6; ++col) grid.at(1, col).code = static_cast<std::uint8_t>('a' + col);
    grid.at(1, 3).fg = 4;
    grid.at(1, 4).bg = 2;
    grid.at(1, 5).blink = true;
    grid.at(1, 6).blink = true;
    std::vector<std::pair<int, int>> runs;
    forEachColourRun(grid, 1, [&](const Cell&, int from, int to) { runs.emplace_back(from, to); });
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{1, 2}, {3, 3}, {4, 4}, {5, 6}}));
}
