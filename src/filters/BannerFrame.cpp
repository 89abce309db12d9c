/*
 * Builds the frame's parts as separate grids, all innerWidth + 4 columns wide so that they line up
 * when stacked. Each starts as sides, a vertical line at both edges with blanks between; top and
 * bottom then overwrite their outer row with corners and a horizontal line, which leaves the other
 * row as margin.
 */
#include "filters/BannerFrame.h"

#include "tools/BoxLines.h"

namespace {
void frameRow(CellGrid& grid, int row, char left, char fill, char right) {
    for (int col = 1; col <= grid.width(); ++col) {
        char code = col == 1 ? left : col == grid.width() ? right : fill;
        grid.at(row, col).code = static_cast<std::uint8_t>(code);
    }
}

// Rows of the frame's sides with blanks between them.
CellGrid sides(int rows, int innerWidth, Cell colours) {
    CellGrid grid(rows, innerWidth + BannerFrame::frameCells, colours);
    for (int row = 1; row <= rows; ++row)
        frameRow(grid, row, BoxLines::vertical, ' ', BoxLines::vertical);
    return grid;
}
}  // namespace

namespace BannerFrame {

CellGrid top(int innerWidth, Cell colours) {
    CellGrid grid = sides(2, innerWidth, colours);
    frameRow(grid, 1, BoxLines::topLeft, BoxLines::horizontal, BoxLines::topRight);
    return grid;
}

CellGrid rows(const CellGrid& block, int innerWidth, Cell colours) {
    CellGrid grid = sides(block.rows(), innerWidth, colours);
    for (int row = 1; row <= block.rows(); ++row) {
        for (int col = 1; col <= block.width() && col <= innerWidth; ++col) {
            // Skips the side line and the margin: with innerWidth 10, block columns 1 to 10 land
            // in 3 to 12 of 14. The whole cell is copied, so the block keeps its own colours.
            grid.at(row, col + 2) = block.at(row, col);
        }
    }
    return grid;
}

CellGrid bottom(int innerWidth, Cell colours) {
    CellGrid grid = sides(2, innerWidth, colours);
    frameRow(grid, 2, BoxLines::bottomLeft, BoxLines::horizontal, BoxLines::bottomRight);
    return grid;
}

}  // namespace BannerFrame
