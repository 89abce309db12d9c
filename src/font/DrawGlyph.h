#pragma once

#include <string_view>

#include "font/Glyph.h"

class Console;

namespace GlyphDrawing {
// Puts the pen back on the band's top row however the drawing ends. A command
// that takes over between two rows never returns into the glyph; without this
// the pen would stay on a lower row and the next glyph would run off the band.
struct BackToBandTop {
    int& penRow;
    ~BackToBandTop() { penRow = bandTopRow; }
};
}  // namespace GlyphDrawing

// The rectangle rule on any surface that can place a cursor and print text:
// each row of the glyph is printed from (penRow, penCol), followed by a line
// end, so every cell of the glyph's rectangle is rewritten, blanks included.
// The editor's screen and the banner line of the command line both draw with it.
template <class Surface>
void drawGlyphOn(Surface& surface, int& penRow, int& penCol, const Glyph& glyph) {
    GlyphDrawing::BackToBandTop guard{penRow};
    for (std::string_view row : glyph.rows) {
        surface.locate(penRow, penCol);
        surface.printLine(row);
        ++penRow;
    }
    penCol += glyph.advance;
}

// Draws the glyph with its top left corner at (penRow, penCol), one row after
// another, each row followed by a line end, then moves the pen right by the
// glyph's advance. penRow is bandTopRow again afterwards, also when a function
// key's command abandons the glyph half drawn; penCol then stays where it was.
void drawGlyph(Console& con, int& penRow, int& penCol, const Glyph& glyph);
