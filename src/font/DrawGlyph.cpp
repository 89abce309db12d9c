/*
 * Binds the glyph drawing shared by all surfaces to the console.
 */
#include "font/DrawGlyph.h"

#include "console/Console.h"

void drawGlyph(Console& con, int& penRow, int& penCol, const Glyph& glyph) {
    drawGlyphOn(con, penRow, penCol, glyph);
}
