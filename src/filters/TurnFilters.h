#pragma once

#include "filters/Turn.h"
#include "filters/WholeBanner.h"

// flip: each block mirrored as it comes, within `width` columns when the
// banner's width is known ahead (0: within the block's own width), so that
// lines centred or aligned within that width stay so.
class FlipFilter : public CellFilter {
public:
    explicit FlipFilter(int width) : width_(width) {}
    void rows(CellGrid&& block, const BlockSink& next) override;

private:
    int width_;
};

// flop, 180, left and right: the whole banner turned at its end.
class WholeTurnFilter : public WholeBannerFilter {
public:
    explicit WholeTurnFilter(Turn turn) : turn_(turn) {}

protected:
    CellGrid whole(const std::vector<CellGrid>& blocks) const override {
        return turned(stackedBlocks(blocks), turn_);
    }

private:
    Turn turn_;
};
