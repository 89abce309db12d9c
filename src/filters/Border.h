#pragma once

#include "filters/WholeBanner.h"

// border: the whole banner framed with the box tool's double lines, one
// blank cell of margin inside the frame, in the colours of its first block.
// The rows within the margin are `innerWidth` wide when that is wider than
// the banner (--box keeps aligned lines within the width they were aligned in).
class BorderFilter : public WholeBannerFilter {
public:
    explicit BorderFilter(int innerWidth = 0) : innerWidth_(innerWidth) {}

    // Columns (and rows) the frame and its margin take, both sides together.
    static constexpr int frameCells = 4;

protected:
    CellGrid whole(const std::vector<CellGrid>& blocks) const override;

private:
    int innerWidth_;
};
