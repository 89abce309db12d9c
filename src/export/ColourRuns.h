#pragma once

#include "console/screen/CellGrid.h"

// Calls run(first cell, from, to) for each run of cells of one colour
// (foreground, background and blink) in a row, left to right.
template <class Run>
void forEachColourRun(const CellGrid& grid, int row, Run run) {
    int from = 1;
    for (int col = 2; col <= grid.width() + 1; ++col) {
        const Cell& start = grid.at(row, from);
        bool same = col <= grid.width() && grid.at(row, col).fg == start.fg &&
                    grid.at(row, col).bg == start.bg && grid.at(row, col).blink == start.blink;
        if (same) continue;
        run(start, from, col - 1);
        from = col;
    }
}

// The code a cell shows: code 0 is a blank.
inline unsigned char shownCode(const Cell& cell) {
    return cell.code == 0 ? 32 : cell.code;
}
