#pragma once

#include "console/screen/CellGrid.h"

// The banner's rows framed with the box tool's double lines, one blank cell
// of margin inside the frame, in three parts that can be written as they
// come: the top (the frame's line and a blank row), each block of rows, and
// the bottom. innerWidth is the width of the rows within the margin (rows
// narrower than it are filled with blanks, wider ones are cut).
namespace BannerFrame {
// Columns (and rows) the frame and its margin add, both sides together.
inline constexpr int frameCells = 4;

CellGrid top(int innerWidth, Cell colours);
CellGrid rows(const CellGrid& block, int innerWidth, Cell colours);
CellGrid bottom(int innerWidth, Cell colours);
}  // namespace BannerFrame
