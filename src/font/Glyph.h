#pragma once

#include <array>
#include <string_view>

// One block glyph of the font: six rows of code page 437 characters, all of
// the glyph's width, and the number of columns the pen moves after drawing it.
struct Glyph {
    std::array<std::string_view, 6> rows;
    int advance;
};

// Screen row of a glyph's top row: the band covers rows 18 to 23.
inline constexpr int bandTopRow = 18;
