#include "export/Utf8Writer.h"

#include "export/TextRows.h"
#include "export/Utf8Cells.h"

void Utf8Writer::rows(const CellGrid& grid, std::string& out) {
    for (int row = 1; row <= grid.rows(); ++row) {
        Utf8Cells::append(out, grid, row, 1, lastShownColumn(grid, row));
        out += '\n';
    }
}
