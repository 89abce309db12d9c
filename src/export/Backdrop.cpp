/*
 * Sets each block into a grid of blank cells with the margin at its sides, and adds the top margin
 * only to the first block.
 */
#include "export/Backdrop.h"

CellGrid Backdrop::around(const CellGrid& block) {
    widen(block.width());
    int top = started_ ? 0 : margin_;
    started_ = true;
    CellGrid framed(top + block.rows(), width_ + 2 * margin_, blank_);
    for (int row = 1; row <= block.rows(); ++row) {
        for (int col = 1; col <= block.width(); ++col) framed.at(top + row, margin_ + col) = block.at(row, col);
    }
    return framed;
}

CellGrid Backdrop::bottom() const {
    return CellGrid(started_ ? margin_ : 0, width_ + 2 * margin_, blank_);
}
