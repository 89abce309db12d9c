#include "font/DrawGlyph.h"

#include "console/Console.h"

namespace {
// Puts the pen back on the band's top row however the drawing ends. A command
// that takes over between two rows never returns into the glyph; without this
// the pen would stay on a lower row and the next glyph would run off the band.
struct BackToBandTop {
    int& penRow;
    ~BackToBandTop() { penRow = bandTopRow; }
};
}  // namespace

void drawGlyph(Console& con, int& penRow, int& penCol, const Glyph& glyph) {
    BackToBandTop guard{penRow};
    for (std::string_view row : glyph.rows) {
        con.locate(penRow, penCol);
        con.printText(row, true);
        ++penRow;
    }
    penCol += glyph.advance;
}
