#pragma once

#include <cstdint>

// The block elements (shades, full, half blocks) and the single and double
// box lines of code page 437, drawn as exact geometry in an 8x16 cell so that
// neighbouring cells join without a seam, whatever the font.
namespace CellShapes {
inline constexpr int width = 8;
inline constexpr int height = 16;

bool isShape(std::uint8_t code);
// Whether pixel (x, y) of the cell, from its top left corner, is foreground.
bool pixel(std::uint8_t code, int x, int y);
}  // namespace CellShapes
