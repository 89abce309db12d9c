/*
 * Keeps the cells of all rows in one vector, row after row, so a cell's place depends on the
 * current width. Changing the width therefore means moving every row after the first, and width_
 * is updated last because index still needs the old value to find the source rows.
 */
#include "console/screen/CellGrid.h"

#include <algorithm>

CellGrid::CellGrid(int rows, int width, Cell blank)
    : rows_(rows),
      width_(width),
      blank_(blank),
      cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width), blank) {}

// Both ends are included: rows 3 to 5 give a grid of three rows, with screen row 3 as row 1.
CellGrid CellGrid::fromScreen(const TextScreen& screen, int top, int bottom) {
    CellGrid grid(bottom - top + 1, screen.width(), Cell{});
    for (int row = top; row <= bottom; ++row) {
        for (int col = 1; col <= screen.width(); ++col) grid.at(row - top + 1, col) = screen.cell(row, col);
    }
    return grid;
}

void CellGrid::widen(int width) {
    if (width <= width_) return;
    std::vector<Cell> wider(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(width), blank_);
    for (int row = 1; row <= rows_; ++row) {
        auto from = cells_.begin() + static_cast<std::ptrdiff_t>(index(row, 1));
        std::copy(from, from + width_, wider.begin() + static_cast<std::ptrdiff_t>((row - 1)) * width);
    }
    cells_ = std::move(wider);
    width_ = width;
}

void CellGrid::cut(int width) {
    if (width >= width_) return;
    // Row by row to the front, in place: each row moves to a lower place.
    for (int row = 2; row <= rows_; ++row) {
        auto from = cells_.begin() + static_cast<std::ptrdiff_t>(index(row, 1));
        // Going from width 5 to 3, row 2 moves from offset 5 to 3 and row 3 from 10 to 6.
        std::copy(from, from + width, cells_.begin() + static_cast<std::ptrdiff_t>(row - 1) * width);
    }
    cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(width));
    width_ = width;
}

int CellGrid::usedWidth() const {
    int used = 0;
    for (int row = 1; row <= rows_; ++row) {
        const Cell* cells = &cells_[index(row, 1)];
        // Stops at the widest column found so far, since cells left of it cannot raise the result.
        for (int col = width_; col > used; --col) {
            if (!isBlankCode(cells[col - 1].code)) {
                used = col;
                break;
            }
        }
    }
    return used;
}
