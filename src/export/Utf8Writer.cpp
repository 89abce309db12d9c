/*
 * Writes rows as plain UTF-8 lines, holding trailing blanks between pieces.
 */
#include "export/Utf8Writer.h"

#include "export/TextRows.h"
#include "export/Utf8Cells.h"

void Utf8Writer::rows(const CellGrid& grid, std::string& out) {
    forEachTextRow(grid, held_, out, "\n", [&](int row, int end) { Utf8Cells::append(out, grid, row, 1, end); });
}
