#pragma once

#include <functional>

#include "console/screen/CellGrid.h"

// Where a filter hands its blocks of rows on.
using BlockSink = std::function<void(CellGrid&&)>;

// One step between the banner's cells and the output format: blocks of rows
// come in top to bottom, and the filter hands on what it makes of them. A
// filter that can hands each block on as it comes; one that needs the whole
// banner keeps the blocks and hands on its result when the banner ends.
class CellFilter {
public:
    virtual ~CellFilter() = default;
    virtual void rows(CellGrid&& block, const BlockSink& next) = 0;
    // The banner has ended: what the filter still holds goes on.
    virtual void finish(const BlockSink&) {}
};
