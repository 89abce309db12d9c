/*
 * Frames blocks at once when the inner width is known, and otherwise holds them until finish can
 * measure the widest.
 */
#include "filters/Border.h"

#include <algorithm>

#include "filters/BannerFrame.h"

BorderFilter::BorderFilter(const BannerLines& lines)
    : aligned_(lines.aligned), colours_(lines.colours) {
    if (lines.widest) inner_ = std::max(aligned_, *lines.widest);
}

void BorderFilter::rows(CellGrid&& block, const BlockSink& next) {
    if (inner_) {
        framed(block, next);
    } else {
        blocks_.push_back(std::move(block));
    }
}

void BorderFilter::finish(const BlockSink& next) {
    if (!inner_) {
        int widest = 0;
        for (const CellGrid& block : blocks_) widest = std::max(widest, block.width());
        inner_ = std::max(aligned_, widest);
        for (const CellGrid& block : blocks_) framed(block, next);
        blocks_.clear();
    }
    // An empty block adds no rows but makes framed write the top if nothing has yet, so even an
    // empty banner gets a closed frame.
    framed(CellGrid(0, 0, colours_), next);
    next(BannerFrame::bottom(*inner_, colours_));
}

// inner_ must be set before this is called.
void BorderFilter::framed(const CellGrid& block, const BlockSink& next) {
    if (!topWritten_) next(BannerFrame::top(*inner_, colours_));
    topWritten_ = true;
    if (block.rows() > 0) next(BannerFrame::rows(block, *inner_, colours_));
}
