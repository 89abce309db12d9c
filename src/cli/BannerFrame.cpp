/*
 * Stacks finished blocks of cells one below the other and draws a frame around them. The grid is
 * sized first from the blocks' rows, then the frame and the blank margin are printed, and the
 * blocks are copied in last, since printing a framed row would blank whatever already stood
 * between its edges.
 */
#include "cli/BannerFrame.h"

#include <string>

#include "cli/BannerCanvas.h"
#include "tools/BoxLines.h"

namespace {
int rowCount(const std::vector<CellGrid>& blocks) {
    int rows = 0;
    for (const CellGrid& block : blocks) rows += block.rows();
    return rows;
}

void printRow(BannerCanvas& canvas, int row, char left, char fill, char right, int width) {
    canvas.locate(row, 1);
    std::string text(static_cast<std::size_t>(width), fill);
    text.front() = left;
    text.back() = right;
    canvas.printText(text, false);
}
}  // namespace

CellGrid framedBanner(const std::vector<CellGrid>& blocks, int innerWidth, Cell colours) {
    int width = innerWidth + 4;
    int height = rowCount(blocks) + 4;
    CellGrid framed(height, width, colours);
    BannerCanvas canvas(framed, 1);
    printRow(canvas, 1, BoxLines::topLeft, BoxLines::horizontal, BoxLines::topRight, width);
    for (int row = 2; row < height; ++row) printRow(canvas, row, BoxLines::vertical, ' ', BoxLines::vertical, width);
    printRow(canvas, height, BoxLines::bottomLeft, BoxLines::horizontal, BoxLines::bottomRight, width);
    int top = 3;
    for (const CellGrid& block : blocks) {
        for (int row = 1; row <= block.rows(); ++row) {
            for (int col = 1; col <= block.width() && col <= innerWidth; ++col) {
                // Rows and columns count from 1, so cell 1,1 of the first block lands at row 3 + 1
                // - 1 = 3 and column 1 + 2 = 3.
                framed.at(top + row - 1, col + 2) = block.at(row, col);
            }
        }
        top += block.rows();
    }
    return framed;
}
