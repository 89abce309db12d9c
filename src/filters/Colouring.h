#pragma once

#include "filters/CellFilter.h"

// rainbow (also called gay): the bright colours in turn along the columns,
// red, yellow, green, cyan, blue and magenta, one a column from the left
// edge. Each block is coloured as it comes; blanks keep their colours.
class RainbowFilter : public CellFilter {
public:
    void rows(CellGrid&& block, const BlockSink& next) override;
};

// metal: a shading of the rows, bright white, light grey, dark grey and
// light grey in turn from the banner's top row down. Each block is shaded as
// it comes; blanks keep their colours.
class MetalFilter : public CellFilter {
public:
    void rows(CellGrid&& block, const BlockSink& next) override;

private:
    int rowsBefore_ = 0;
};
