/*
 * Gathers a banner's blocks and, once it ends, joins them top to bottom for the derived filter's
 * whole() to transform, so nothing reaches the next stage before finish.
 */
#include "filters/WholeBanner.h"

#include <algorithm>

CellGrid stackedBlocks(const std::vector<CellGrid>& blocks) {
    int rows = 0;
    int width = 0;
    for (const CellGrid& block : blocks) {
        rows += block.rows();
        width = std::max(width, block.width());
    }
    CellGrid stacked(rows, width, blocks.empty() ? Cell{} : blocks.front().blank());
    // Rows already filled; cells count from 1, so after a block of 6 rows the next one starts on
    // row 7.
    int top = 0;
    for (const CellGrid& block : blocks) {
        for (int row = 1; row <= block.rows(); ++row) {
            for (int col = 1; col <= width; ++col) {
                stacked.at(top + row, col) =
                    col <= block.width() ? block.at(row, col) : block.blank();
            }
        }
        top += block.rows();
    }
    return stacked;
}

void WholeBannerFilter::finish(const BlockSink& next) {
    if (blocks_.empty()) return;
    CellGrid result = whole(blocks_);
    // Emptied so that a second finish hands on nothing and a later banner starts afresh.
    blocks_.clear();
    if (result.rows() > 0) next(std::move(result));
}
