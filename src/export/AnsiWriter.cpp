#include "export/AnsiWriter.h"

#include "export/ColourRuns.h"
#include "export/Palette.h"
#include "export/Utf8Cells.h"

namespace {
void appendColours(std::string& out, const Cell& cell, bool terminalBackground) {
    out += "\x1b[0;";
    out += std::to_string((cell.fg < 8 ? 30 : 90) + ansiColour(cell.fg));
    out += ';';
    out += std::to_string(terminalBackground ? 49 : (cell.bg < 8 ? 40 : 100) + ansiColour(cell.bg));
    if (cell.blink) out += ";5";
    out += 'm';
}
}  // namespace

void AnsiWriter::rows(const CellGrid& grid, std::string& out) {
    for (int row = 1; row <= grid.rows(); ++row) {
        forEachColourRun(grid, row, [&](const Cell& colours, int from, int to) {
            appendColours(out, colours, terminalBackground_);
            Utf8Cells::append(out, grid, row, from, to);
        });
        if (!grid.continues()) out += "\x1b[0m\n";
    }
}
