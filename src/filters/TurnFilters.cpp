/*
 * Widens each block to the filter's width, then mirrors it and passes it on without waiting for
 * the next.
 */
#include "filters/TurnFilters.h"

void FlipFilter::rows(CellGrid&& block, const BlockSink& next) {
    block.widen(width_);
    next(turned(block, Turn::flip));
}
