#pragma once

#include <vector>

#include "filters/CellFilter.h"

// The blocks of a banner as one grid, as wide as the widest block; the rows
// of a narrower block are filled out with that block's blank.
CellGrid stackedBlocks(const std::vector<CellGrid>& blocks);

// A filter that needs the whole banner: it keeps every block and hands on
// one grid made from all of them when the banner ends.
class WholeBannerFilter : public CellFilter {
public:
    void rows(CellGrid&& block, const BlockSink&) override { blocks_.push_back(std::move(block)); }
    void finish(const BlockSink& next) override;

protected:
    virtual CellGrid whole(const std::vector<CellGrid>& blocks) const = 0;

private:
    std::vector<CellGrid> blocks_;
};
