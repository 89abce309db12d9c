/*
 * Gathers a picture's cells in one flat array, with a start and width for each row, until the
 * writer reads them back. A flag carried between calls tells whether the next grid's row extends
 * the last one.
 */
#include "export/PictureCells.h"

#include <algorithm>

#include "export/CellShapes.h"
#include "export/CliFailure.h"

void PictureCells::checkSize(std::size_t widest, std::size_t rows) const {
    long long width = static_cast<long long>(widest) * CellShapes::width;
    long long height = static_cast<long long>(rows) * CellShapes::height;
    // The sides are tested first, which keeps the product small. Every row counts as wide as the
    // widest: at 80 columns, 52428 rows pass and 52429 do not.
    if (width <= maxSide && height <= maxSide && static_cast<long long>(widest * rows) <= maxCells) return;
    throw CliFailure{"the picture would be at least " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels; " + picture_ + " may be at most " + std::to_string(maxSide) +
                     " pixels a side and " + std::to_string(maxCells) +
                     " cells: draw fewer lines, or narrower ones with -w"};
}

void PictureCells::add(const CellGrid& grid) {
    for (int row = 1; row <= grid.rows(); ++row) {
        if (!continuing_) rows_.push_back({cells_.size(), 0, grid.blank()});
        Kept& kept = rows_.back();
        kept.width += static_cast<std::size_t>(grid.width());
        checkSize(std::max(widest_, kept.width), rows_.size());
        widest_ = std::max(widest_, kept.width);
        for (int col = 1; col <= grid.width(); ++col) cells_.push_back(grid.at(row, col));
        continuing_ = grid.continues();
    }
}

PictureRow PictureCells::row(int index) const {
    const Kept& kept = rows_[static_cast<std::size_t>(index)];
    // Points into the shared array, so a later add or clear can leave it dangling.
    return {cells_.data() + kept.start, static_cast<int>(kept.width), kept.blank};
}

void PictureCells::clear() {
    cells_.clear();
    rows_.clear();
    widest_ = 1;
    continuing_ = false;
}
