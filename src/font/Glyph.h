#pragma once

#include <array>
#include <string_view>

// Rows of every glyph, drawn on the band from its top row down.
inline constexpr int glyphHeight = 6;

// Columns of the widest glyph (every row of the table is this wide).
inline constexpr int widestGlyph = 11;

// The line-break rule: a line of `width` columns is broken before a glyph
// whose pen stands past this column, where the widest glyph would not fit
// (column 70 on the editor's 80 columns).
inline constexpr int lastPenColumn(int width) {
    return width - widestGlyph + 1;
}

// One block glyph of the font: six rows of code page 437 characters, all of
// the glyph's width, and the number of columns the pen moves after drawing it.
struct Glyph {
    std::array<std::string_view, glyphHeight> rows;
    int advance;
};

// Screen row of a glyph's top row: the band covers rows 18 to 23.
inline constexpr int bandTopRow = 18;
