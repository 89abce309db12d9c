#pragma once

#include <vector>

#include "filters/BannerLines.h"
#include "filters/CellFilter.h"

// border: the banner framed with the box tool's double lines (BannerFrame),
// in the banner's colours. The rows within the frame's margin are as wide as
// the widest line, or the width the lines are aligned within when that is
// wider. When the widest line is known ahead the frame is handed on as the
// lines come; else the lines are kept and framed when the banner ends.
class BorderFilter : public CellFilter {
public:
    explicit BorderFilter(const BannerLines& lines);
    void rows(CellGrid&& block, const BlockSink& next) override;
    void finish(const BlockSink& next) override;

private:
    void framed(const CellGrid& block, const BlockSink& next);

    int aligned_;
    Cell colours_;
    std::optional<int> inner_;
    bool topWritten_ = false;
    std::vector<CellGrid> blocks_;
};
