/*
 * Gives each colour run one complete escape sequence followed by its UTF-8 text, and keeps no
 * state between calls, so the pieces of a row simply follow one another.
 */
#include "export/AnsiWriter.h"

#include "console/screen/PcPalette.h"
#include "export/ColourRuns.h"
#include "export/Utf8Cells.h"

namespace {
void appendColours(std::string& out, const Cell& cell, bool terminalBackground, PcColours palette) {
    out += "\x1b[0;";
    bool own = palette == PcColours::terminal;
    // Foreground 12 is sent as 90 plus what ansiColour gives, foreground 7 as 30 plus it.
    out += own ? std::to_string((cell.fg < 8 ? 30 : 90) + PcPalette::ansiColour(cell.fg))
               : PcPalette::sgrParameters(palette, true, cell.fg);
    out += ';';
    if (terminalBackground) {
        out += "49";
    } else {
        out += own ? std::to_string((cell.bg < 8 ? 40 : 100) + PcPalette::ansiColour(cell.bg))
                   : PcPalette::sgrParameters(palette, false, cell.bg);
    }
    if (cell.blink) out += ";5";
    out += 'm';
}
}  // namespace

void AnsiWriter::rows(const CellGrid& grid, std::string& out) {
    for (int row = 1; row <= grid.rows(); ++row) {
        forEachColourRun(grid, row, [&](const Cell& colours, int from, int to) {
            appendColours(out, colours, terminalBackground_, palette_);
            Utf8Cells::append(out, grid, row, from, to);
        });
        // The reset comes before the LF so that the background does not run on into the next line.
        if (!grid.continues()) out += "\x1b[0m\n";
    }
}
