// The look of the screen's cells on the terminal.
#include "platform/terminal/TerminalWriter.h"

#include <algorithm>

#include "platform/terminal/TerminalWriterCells.h"

using writerCells::firstUnlike;

TerminalCell TerminalWriter::lookedUp(const Cell& cell, std::uint8_t code) const {
    Cell drawn = cell;
    drawn.code = code;
    CellLook look = lookOf(drawn, depth_);
    TerminalCell out{look.glyph, -1, -1, look.bold, look.blink, look.reverse};
    bool ownColours = depth_ == ColourDepth::mono || (greyIsDefault_ && look.fg == 7 && look.bg == 0);
    if (!ownColours) {
        out.fg = look.fg;
        out.bg = look.bg;
    }
    return out;
}

// For every colour attribute its look, with the glyph marked as the code's
// own where the attribute shows it; and every code's glyph.
void TerminalWriter::makeLooks() {
    for (int code = 0; code < 256; ++code) {
        glyphs_[code] = lookedUp(Cell{}, static_cast<std::uint8_t>(code)).glyph;
    }
    constexpr std::uint8_t probe = 'A';
    for (int at = 0; at < 256; ++at) {
        Cell cell{probe, static_cast<std::uint8_t>(at & 15), static_cast<std::uint8_t>((at >> 4) & 7),
                  (at & 128) != 0};
        TerminalCell look = lookedUp(cell, probe);
        if (look.glyph == glyphs_[probe]) look.glyph = showsCode;
        looks_[attributeOf(cell)] = look;
    }
}

void TerminalWriter::wantedRow(const TextScreen& screen, int row, Row& out) const {
    wantedFrom(screen, row, 0, columns, out);
}

// The cells of a screen row in the terminal columns [from, to), and on past
// them for as long as they go on alike, up to the first that differs: as far
// as a run of alike cells that starts before `to` can reach.
void TerminalWriter::wantedFrom(const TextScreen& screen, int row, int from, int to,
                                Row& out) const {
    if (screen.width() != columns) {
        for (int col = from / 2 + 1; col <= screen.width(); ++col) {
            const Cell& cell = screen.cell(row, col);
            CellHalves halves = halvesOf(cell.code);
            out[(col - 1) * 2] = shownCell(cell, halves.left);
            out[(col - 1) * 2 + 1] = shownCell(cell, halves.right);
        }
        return;
    }
    // Rows hold long runs of one cell: its look is worked out once a run.
    const Cell* cells = &screen.cell(row, 1);
    Cell last = cells[from];
    TerminalCell lastShown = shownCell(last, last.code);
    for (int at = from;;) {
        int end = firstUnlike(cells, at, columns, last);
        std::fill(out.begin() + at, out.begin() + end, lastShown);
        if (end == columns) return;
        last = cells[end];
        TerminalCell shown = shownCell(last, last.code);
        out[end] = shown;
        if (end >= to && !(shown == lastShown)) return;
        lastShown = shown;
        at = end + 1;
    }
}
