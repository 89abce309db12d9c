#pragma once

#include "console/screen/CellGrid.h"

// Calls run(first cell, from, to) for each run of cells of one colour
// (foreground, background and blink) in a row, left to right.
template <class Run>
void forEachColourRun(const CellGrid& grid, int row, Run run) {
    if (grid.width() == 0) return;
    const Cell* cells = &grid.at(row, 1);
    // The colours of two cells alike: the first with the second's code, the
    // two compared as a whole.
    auto sameColours = [](Cell a, const Cell& b) {
        a.code = b.code;
        return a == b;
    };
    int from = 1;
    for (int col = 2; col <= grid.width(); ++col) {
        if (sameColours(cells[col - 1], cells[from - 1])) continue;
        run(cells[from - 1], from, col - 1);
        from = col;
    }
    run(cells[from - 1], from, grid.width());
}
