#pragma once

#include <vector>

#include "console/screen/CellGrid.h"

// The banner's rows framed with the box tool's double lines, one blank cell
// of margin inside the frame; innerWidth is the width of the rows within the
// margin (rows narrower than it are filled with blanks).
CellGrid framedBanner(const std::vector<CellGrid>& blocks, int innerWidth, Cell colours);
