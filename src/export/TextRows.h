#pragma once

#include "console/screen/CellGrid.h"

// The last column of a row that is not blank, 0 for a blank row: where the
// formats without colours end a line.
inline int lastShownColumn(const CellGrid& grid, int row) {
    int col = grid.width();
    while (col > 0 && isBlankCode(grid.at(row, col).code)) --col;
    return col;
}
