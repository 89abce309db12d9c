#include "filters/Border.h"

#include <algorithm>

#include "tools/BoxLines.h"

namespace {
void frameRow(CellGrid& framed, int row, char left, char fill, char right) {
    for (int col = 1; col <= framed.width(); ++col) {
        char code = col == 1 ? left : col == framed.width() ? right : fill;
        framed.at(row, col).code = static_cast<std::uint8_t>(code);
    }
}
}  // namespace

CellGrid BorderFilter::whole(const std::vector<CellGrid>& blocks) const {
    CellGrid banner = stackedBlocks(blocks);
    int inner = std::max(innerWidth_, banner.width());
    CellGrid framed(banner.rows() + frameCells, inner + frameCells, banner.blank());
    frameRow(framed, 1, BoxLines::topLeft, BoxLines::horizontal, BoxLines::topRight);
    for (int row = 2; row < framed.rows(); ++row) frameRow(framed, row, BoxLines::vertical, ' ', BoxLines::vertical);
    frameRow(framed, framed.rows(), BoxLines::bottomLeft, BoxLines::horizontal, BoxLines::bottomRight);
    for (int row = 1; row <= banner.rows(); ++row) {
        for (int col = 1; col <= banner.width(); ++col) framed.at(row + 2, col + 2) = banner.at(row, col);
    }
    return framed;
}
