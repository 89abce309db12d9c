#include "export/Cp437Writer.h"

#include "export/ColourRuns.h"
#include "export/TextRows.h"

void Cp437Writer::rows(const CellGrid& grid, std::string& out) {
    for (int row = 1; row <= grid.rows(); ++row) {
        int end = lastShownColumn(grid, row);
        for (int col = 1; col <= end; ++col) out += substitution_.byteFor(shownCode(grid.at(row, col)));
        out += "\r\n";
    }
}
