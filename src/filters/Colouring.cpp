/*
 * Recolours the foreground of cells that show something, by column or by row, and passes each
 * block on.
 */
#include "filters/Colouring.h"

#include <array>

namespace {
constexpr std::array<std::uint8_t, 6> rainbow = {12, 14, 10, 11, 9, 13};
constexpr std::array<std::uint8_t, 4> metal = {15, 7, 8, 7};

template <class Colour>
void recolour(CellGrid& block, Colour colourAt) {
    for (int row = 1; row <= block.rows(); ++row) {
        for (int col = 1; col <= block.width(); ++col) {
            Cell& cell = block.at(row, col);
            if (!isBlankCode(cell.code)) cell.fg = colourAt(row, col);
        }
    }
}
}  // namespace

void RainbowFilter::rows(CellGrid&& block, const BlockSink& next) {
    recolour(block, [](int, int col) {
        // Columns count from 1: column 8 gives index 7 % 6 = 1, colour 14.
        return rainbow[static_cast<std::size_t>(col - 1) % rainbow.size()];
    });
    next(std::move(block));
}

void MetalFilter::rows(CellGrid&& block, const BlockSink& next) {
    int before = rowsBefore_;
    recolour(block, [before](int row, int) {
        // Counting earlier blocks' rows keeps the shading unbroken: row 2 after 5 rows gives 6 % 4
        // = 2, colour 8.
        return metal[static_cast<std::size_t>(before + row - 1) % metal.size()];
    });
    rowsBefore_ += block.rows();
    next(std::move(block));
}
