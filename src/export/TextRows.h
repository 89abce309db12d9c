#pragma once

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
