#pragma once

#include <string_view>

#include "console/screen/CellGrid.h"

// A grid of cells that the editor's drawing rules (the glyph's rectangle, the
// shadow scan) can draw on as they draw on the screen: a cursor placed with
// locate, text printed at it in the grid's colours, a line end that goes to
// column 1 of the next row, and charAt. Its first row is numbered `top`, so
// a banner line drawn with the pen on the glyph band lands on its six rows.
// The grid widens as text runs past its right edge: it has no width limit.
class BannerCanvas {
public:
    BannerCanvas(CellGrid& grid, int top) : grid_(grid), top_(top) {}

    void locate(int row, int col) {
        row_ = row;
        col_ = col;
    }
    void printLine(std::string_view text) { printText(text, true); }
    void printText(std::string_view text, bool lineEnd) {
        if (col_ + static_cast<int>(text.size()) - 1 > grid_.width()) {
            grid_.widen(col_ + static_cast<int>(text.size()) - 1);
        }
        // Through one pointer and a cell built aside: a store of a cell's
        // bytes could otherwise alias the grid's own fields at every cell.
        Cell* at = &grid_.at(row_ - top_ + 1, col_);
        Cell cell = grid_.blank();
        for (char c : text) {
            cell.code = static_cast<std::uint8_t>(c);
            *at++ = cell;
        }
        col_ += static_cast<int>(text.size());
        if (lineEnd) {
            ++row_;
            col_ = 1;
        }
    }
    int charAt(int row, int col) const {
        return shownCode(grid_.at(row - top_ + 1, col));
    }

private:
    CellGrid& grid_;
    int top_;
    int row_ = 1;
    int col_ = 1;
};
