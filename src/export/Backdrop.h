#pragma once

#include <algorithm>

#include "console/screen/CellGrid.h"

// A picture's background as one rectangle, the rule every format follows:
// each block of rows is filled out with blank cells of the background colour
// to the picture's width (a blank row between banner lines and a short line's
// end are painted like the rest), and `margin` such cells surround the whole
// on every side. The picture is as wide as the widest block so far, or as
// wide as it was made before the first block (a stream of rows whose widest is
// not known yet). Writers get only rows of the rectangle's width.
class Backdrop {
public:
    Backdrop(int margin, Cell blank) : margin_(margin), blank_(blank) {}

    int margin() const { return margin_; }
    // Makes the picture at least this wide, not counting the margin.
    void widen(int width) { width_ = std::max(width_, width); }

    // The block filled out and framed by the margin's columns; the first
    // block comes after the margin's top rows.
    CellGrid around(const CellGrid& block);
    // The margin's bottom rows, when a block came; else no rows.
    CellGrid bottom() const;

private:
    int width_ = 0;
    int margin_;
    Cell blank_;
    bool started_ = false;
};
