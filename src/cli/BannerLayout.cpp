#include "cli/BannerLayout.h"

#include <algorithm>
#include <limits>

#include "cli/BannerCanvas.h"
#include "font/DrawGlyph.h"
#include "font/GlyphTable.h"
#include "tools/ShadowRule.h"

namespace {
const Glyph* spaceGlyph() {
    static const Glyph* space = findGlyph(" ");
    return space;
}
}  // namespace

BannerLayout::BannerLayout(BannerStyle style, Emit emit) : style_(style), emit_(std::move(emit)) {}

int BannerLayout::lastPenColumn(int width) {
    if (width <= 0) return std::numeric_limits<int>::max();
    return std::max(1, ::lastPenColumn(width));
}

void BannerLayout::addLine(std::string_view text) {
    line_.clear();
    penCol_ = 1;
    int last = lastPenColumn(style_.width);
    for (char c : text) {
        const Glyph* glyph = findGlyph(std::string_view(&c, 1));
        if (glyph == nullptr) continue;
        bool broken = !line_.empty() && penCol_ > last;
        while (!line_.empty() && penCol_ > last) breakLine();
        if (broken && line_.empty() && glyph == spaceGlyph()) continue;
        line_.push_back(glyph);
        penCol_ += glyph->advance;
    }
    emitLine(line_.size());
    line_.clear();
}

// Ends the current banner line after its last space (not a leading one), or
// after its last glyph when it has none; what follows the space starts the next line.
void BannerLayout::breakLine() {
    auto space = std::find(line_.rbegin(), line_.rend() - 1, spaceGlyph());
    std::size_t keep = line_.size();
    std::size_t next = line_.size();
    if (space != line_.rend() - 1) {
        keep = static_cast<std::size_t>(line_.rend() - space) - 1;
        next = keep + 1;
    }
    emitLine(keep);
    line_.erase(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(next));
    penCol_ = 1;
    for (const Glyph* glyph : line_) penCol_ += glyph->advance;
}

void BannerLayout::emitLine(std::size_t count) {
    CellGrid grid = draw(count);
    if (style_.shadow) castShadow(grid);
    grid.cut(grid.usedWidth());
    emit_(aligned(std::move(grid)));
}

CellGrid BannerLayout::draw(std::size_t count) const {
    int width = widestGlyph;
    for (std::size_t i = 0; i < count; ++i) width += line_[i]->advance;
    CellGrid grid(glyphHeight, width, style_.colours);
    BannerCanvas canvas(grid, bandTopRow);
    int penRow = bandTopRow;
    int penCol = 1;
    for (std::size_t i = 0; i < count; ++i) drawGlyphOn(canvas, penRow, penCol, *line_[i]);
    return grid;
}

// The shadow tool's scan over the banner line, with one blank column more
// than it uses so that a run ending in the last column still gets its shade.
void BannerLayout::castShadow(CellGrid& grid) const {
    grid.cut(grid.usedWidth());
    grid.widen(grid.width() + 1);
    BannerCanvas canvas(grid, 1);
    int workValue = 0;
    int shadowPending = 0;
    for (int row = 1; row <= grid.rows(); ++row) {
        for (int col = 1; col <= grid.width(); ++col) {
            ShadowRule::scanCell(canvas, row, col, workValue, shadowPending);
        }
    }
}

CellGrid BannerLayout::aligned(CellGrid&& grid) const {
    int room = style_.width - grid.width();
    if (style_.width <= 0 || room <= 0 || style_.align == Align::left) return std::move(grid);
    int offset = style_.align == Align::centre ? room / 2 : room;
    CellGrid moved(grid.rows(), grid.width() + offset, grid.blank());
    for (int row = 1; row <= grid.rows(); ++row) {
        for (int col = 1; col <= grid.width(); ++col) moved.at(row, col + offset) = grid.at(row, col);
    }
    return moved;
}
