#include "console/screen/CellGrid.h"

#include <gtest/gtest.h>

// Cut and widened, every row keeps its own cells at its own columns, and the
// used width counts the last column that is not blank in any row.
TEST(CellGrid, CutAndWidenKeepEachRowsCells) {
    CellGrid grid(3, 5, Cell{});
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 3; ++col) grid.at(row, col).code = static_cast<std::uint8_t>('a' + 10 * row + col);
    }
    grid.at(2, 4).code = 0;
    EXPECT_EQ(grid.usedWidth(), 3);
    grid.cut(2);
    grid.widen(4);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 2; ++col) EXPECT_EQ(grid.at(row, col).code, 'a' + 10 * row + col) << row << col;
        EXPECT_EQ(grid.at(row, 3).code, 32);
    }
    EXPECT_EQ(grid.usedWidth(), 2);
}
