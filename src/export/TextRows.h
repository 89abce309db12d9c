#pragma once

#include <string>

#include "console/screen/CellGrid.h"

// The last column of a row that is not blank, 0 for a blank row: where the
// formats without colours end a line.
inline int lastShownColumn(const CellGrid& grid, int row) {
    int col = grid.width();
    if (col == 0) return 0;
    const Cell* cells = &grid.at(row, 1);
    while (col > 0 && isBlankCode(cells[col - 1].code)) --col;
    return col;
}

// The blanks at the end of a piece of a row that goes on (CellGrid::continues):
// written before the next shown cell, dropped where the row ends. A run of
// them longer than `limit` is written as it grows, so that memory stays
// bounded whatever the row's width.
class HeldBlanks {
public:
    static constexpr std::size_t limit = 64 * 1024;

    // The row's shown cells go on: the held blanks come first.
    void release(std::string& out) {
        out.append(count_, ' ');
        count_ = 0;
    }
    void hold(std::size_t blanks, std::string& out) {
        count_ += blanks;
        if (count_ > limit) release(out);
    }
    void drop() { count_ = 0; }

private:
    std::size_t count_ = 0;
};

// Writes each row of a grid up to its last shown cell with put(row, to),
// then its line end, or holds its trailing blanks when the row goes on.
template <class Put>
void forEachTextRow(const CellGrid& grid, HeldBlanks& held, std::string& out, const char* lineEnd, Put put) {
    for (int row = 1; row <= grid.rows(); ++row) {
        int end = lastShownColumn(grid, row);
        if (end > 0) held.release(out);
        put(row, end);
        if (grid.continues()) {
            held.hold(static_cast<std::size_t>(grid.width() - end), out);
        } else {
            held.drop();
            out += lineEnd;
        }
    }
}
