#pragma once

#include <algorithm>

#include "console/screen/CellGrid.h"

// A picture's background as one rectangle, the rule every format follows:
// each block of rows is filled out with blank cells of the background colour
// to the picture's width (a blank row between banner lines and a short line's
// end are painted like the rest), and `margin` such cells surround the whole
// on every side. The picture is as wide as the widest block so far, or as
// wide as it was made before the first block (a stream of rows whose widest is
// not known yet). Writers get only rows of the rectangle's width, whole or,
// when the rectangle is wider than widestPiece or a block is a piece of a
// row (CellGrid::continues), in pieces of at most widestPiece columns.
class Backdrop {
public:
    Backdrop(int margin, Cell blank) : margin_(margin), blank_(blank) {}

    int margin() const { return margin_; }
    // Makes the picture at least this wide, not counting the margin.
    void widen(int width) { width_ = std::max(width_, width); }

    // Hands put the block filled out and framed by the margin's columns; the
    // first block comes after the margin's top rows.
    template <class Put>
    void around(const CellGrid& block, Put put);
    // The margin's bottom rows, when a block came; else no rows.
    template <class Put>
    void bottom(Put put) const;

private:
    bool inPieces(const CellGrid& block) const {
        return block.continues() || rowSoFar_ > 0 || static_cast<long long>(width_) + 2 * margin_ > widestPiece ||
               block.width() + 2LL * margin_ > widestPiece;
    }
    template <class Put>
    void blankRows(int rows, Put put) const;
    template <class Put>
    void blanks(long long width, bool rowEnds, Put put) const;
    template <class Put>
    void rowInPieces(const CellGrid& block, int row, Put put);

    int width_ = 0;
    int margin_;
    Cell blank_;
    bool started_ = false;
    long long rowSoFar_ = 0;  // of a row that came in pieces, without the margin
};

template <class Put>
void Backdrop::around(const CellGrid& block, Put put) {
    int top = started_ ? 0 : margin_;
    started_ = true;
    if (!block.continues() && rowSoFar_ == 0) widen(block.width());
    if (!inPieces(block)) {
        CellGrid framed(top + block.rows(), width_ + 2 * margin_, blank_);
        for (int row = 1; row <= block.rows(); ++row) {
            for (int col = 1; col <= block.width(); ++col) framed.at(top + row, margin_ + col) = block.at(row, col);
        }
        return put(framed);
    }
    blankRows(top, put);
    for (int row = 1; row <= block.rows(); ++row) rowInPieces(block, row, put);
}

template <class Put>
void Backdrop::bottom(Put put) const {
    if (started_) blankRows(margin_, put);
}

template <class Put>
void Backdrop::blankRows(int rows, Put put) const {
    for (int row = 0; row < rows; ++row) blanks(static_cast<long long>(width_) + 2 * margin_, true, put);
}

// Blank cells in pieces; the last ends the row when rowEnds.
template <class Put>
void Backdrop::blanks(long long width, bool rowEnds, Put put) const {
    long long done = 0;
    do {
        CellGrid piece(1, static_cast<int>(std::min<long long>(widestPiece, width - done)), blank_);
        done += piece.width();
        piece.setContinues(!rowEnds || done < width);
        put(piece);
    } while (done < width);
}

template <class Put>
void Backdrop::rowInPieces(const CellGrid& block, int row, Put put) {
    if (rowSoFar_ == 0 && margin_ > 0) blanks(margin_, false, put);
    CellGrid cells(1, block.width(), blank_);
    for (int col = 1; col <= block.width(); ++col) cells.at(1, col) = block.at(row, col);
    cells.setContinues(true);
    put(cells);
    rowSoFar_ += block.width();
    if (block.continues()) return;
    width_ = static_cast<int>(std::max<long long>(width_, rowSoFar_));
    blanks(width_ - rowSoFar_ + margin_, true, put);
    rowSoFar_ = 0;
}
