/*
 * Writes each row's cells as single bytes up to the end that forEachTextRow hands over.
 */
#include "export/Cp437Writer.h"

#include "export/ColourRuns.h"
#include "export/TextRows.h"

void Cp437Writer::rows(const CellGrid& grid, std::string& out) {
    forEachTextRow(grid, held_, out, "\r\n", [&](int row, int end) {
        for (int col = 1; col <= end; ++col) out += substitution_.byteFor(shownCode(grid.at(row, col)));
    });
}
