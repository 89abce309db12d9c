#pragma once

#include "font/Glyph.h"

class Console;

// Draws the glyph with its top left corner at (penRow, penCol), one row after
// another, each row followed by a line end, then moves the pen right by the
// glyph's advance. penRow is bandTopRow again afterwards, also when a function
// key's command abandons the glyph half drawn; penCol then stays where it was.
void drawGlyph(Console& con, int& penRow, int& penCol, const Glyph& glyph);
