/*
 * Draws a double-line frame around banner rows as three separate grids: top, framed rows and
 * bottom. Each starts as blank rows between side lines, and the top and bottom then overwrite one
 * row with an edge. The same innerWidth must go to all three, or their sides will not line up.
 */
#include "cli/BannerFrame.h"

#include <string>

#include "cli/BannerCanvas.h"
#include "tools/BoxLines.h"

namespace {
// Columns the frame and its margin add to the inner width.
constexpr int frameColumns = 4;

void printRow(BannerCanvas& canvas, int row, char left, char fill, char right, int width) {
    canvas.locate(row, 1);
    std::string text(static_cast<std::size_t>(width), fill);
    text.front() = left;
    text.back() = right;
    canvas.printText(text, false);
}

// Rows of the frame's sides with blanks between them.
CellGrid sides(int rows, int innerWidth, Cell colours) {
    CellGrid grid(rows, innerWidth + frameColumns, colours);
    BannerCanvas canvas(grid, 1);
    for (int row = 1; row <= rows; ++row) {
        printRow(canvas, row, BoxLines::vertical, ' ', BoxLines::vertical, grid.width());
    }
    return grid;
}
}  // namespace

namespace BannerFrame {

CellGrid top(int innerWidth, Cell colours) {
    CellGrid grid = sides(2, innerWidth, colours);
    BannerCanvas canvas(grid, 1);
    // Overwrites the first side row with the edge; the second stays as the blank margin row.
    printRow(canvas, 1, BoxLines::topLeft, BoxLines::horizontal, BoxLines::topRight, grid.width());
    return grid;
}

CellGrid rows(const CellGrid& block, int innerWidth, Cell colours) {
    CellGrid grid = sides(block.rows(), innerWidth, colours);
    for (int row = 1; row <= block.rows(); ++row) {
        // Cells past innerWidth are dropped, so they can't overwrite the right margin or side.
        // With innerWidth 6 the grid is 10 wide: block column 6 lands in column 8, before margin 9
        // and side 10.
        for (int col = 1; col <= block.width() && col <= innerWidth; ++col) {
            grid.at(row, col + 2) = block.at(row, col);
        }
    }
    return grid;
}

CellGrid bottom(int innerWidth, Cell colours) {
    CellGrid grid = sides(2, innerWidth, colours);
    BannerCanvas canvas(grid, 1);
    printRow(canvas, 2, BoxLines::bottomLeft, BoxLines::horizontal, BoxLines::bottomRight, grid.width());
    return grid;
}

}  // namespace BannerFrame
