#pragma once

#include <cstdint>

#include "console/screen/TextScreen.h"

// How a screen cell looks on the terminal: pure rules, no terminal in them.

// What the terminal can show: no colours (attributes only), the 8 basic
// colours (bright foregrounds through bold), or 16 colours.
enum class ColourDepth { mono, eight, sixteen };

struct CellLook {
    char32_t glyph = U' ';
    int fg = 7;  // terminal colour number; unused in mono
    int bg = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// The terminal's number for a PC colour 0-15. PC colours count blue as 1 and
// red as 4, the terminal counts red as 1 and blue as 4, so bits 0 and 2 swap;
// the bright half (8-15) is kept as 8-15.
int terminalColour(int pc);

// A cell as drawn. In mono, backgrounds other than black and blue (the
// coloured bands) show in reverse video, and a glyph in its own background
// colour shows as a blank, as it does in colour.
CellLook lookOf(const Cell& cell, ColourDepth depth);

// The codes drawn in the two terminal columns of a cell in 40-column width:
// block and shade characters fill both, half blocks their own half, lines
// running to the right go on into the second, and everything else leaves
// the second blank.
struct CellHalves {
    std::uint8_t left;
    std::uint8_t right;
};
CellHalves halvesOf(std::uint8_t code);

// The cursor style for the scan lines start to end of an 8-line cell: a
// blinking block (1) for tall shapes, a blinking underline (3) for low ones.
int cursorStyle(int start, int end);
