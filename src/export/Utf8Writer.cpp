/*
 * Writes each row straight to the output as UTF-8, up to its last non-blank column; a blank row
 * leaves an empty line.
 */
#include "export/Utf8Writer.h"

#include "console/screen/Cp437.h"
#include "export/ColourRuns.h"
#include "export/TextRows.h"

void Utf8Writer::rows(const CellGrid& grid, std::string& out) {
    for (int row = 1; row <= grid.rows(); ++row) {
        int end = lastShownColumn(grid, row);
        for (int col = 1; col <= end; ++col) Cp437::appendUtf8(out, Cp437::toUnicode(shownCode(grid.at(row, col))));
        out += '\n';
    }
}
