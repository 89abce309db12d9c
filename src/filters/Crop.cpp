/*
 * Stacks the blocks into one grid, finds the smallest rectangle around its non-blank cells and
 * copies that out.
 */
#include "filters/Crop.h"

#include <algorithm>

CellGrid CropFilter::whole(const std::vector<CellGrid>& blocks) const {
    CellGrid banner = stackedBlocks(blocks);
    // The limits start crossed over, so the first cell shown sets all four, and bottom stays 0
    // only when there is none.
    int top = banner.rows() + 1, bottom = 0, first = banner.width() + 1, last = 0;
    for (int row = 1; row <= banner.rows(); ++row) {
        for (int col = 1; col <= banner.width(); ++col) {
            if (isBlankCode(banner.at(row, col).code)) continue;
            top = std::min(top, row);
            bottom = row;
            first = std::min(first, col);
            last = std::max(last, col);
        }
    }
    if (bottom == 0) return CellGrid(0, 0, banner.blank());
    CellGrid cropped(bottom - top + 1, last - first + 1, banner.blank());
    for (int row = top; row <= bottom; ++row) {
        for (int col = first; col <= last; ++col)
            cropped.at(row - top + 1, col - first + 1) = banner.at(row, col);
    }
    return cropped;
}
