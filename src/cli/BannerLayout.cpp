#include "cli/BannerLayout.h"

#include <algorithm>
#include <limits>

#include "cli/BannerCanvas.h"
#include "cli/MissingCharacters.h"
#include "export/CliFailure.h"
#include "font/DrawGlyph.h"
#include "font/GlyphTable.h"
#include "tools/ShadowRule.h"

namespace {
std::uint8_t spaceGlyph() {
    return glyphIndex(' ');
}

// The pen may not pass this column: the banner line's widest glyph, its
// shadow and its cells must stay within a column number's range.
constexpr long long lastPen = std::numeric_limits<int>::max() - widestGlyph - 1;
}  // namespace

BannerLayout::BannerLayout(BannerStyle style, Emit emit, EmitPiece piece)
    : style_(style), emit_(std::move(emit)), piece_(std::move(piece)) {}

const Glyph& BannerLayout::glyph(std::size_t i) const {
    return glyphTable()[line_[i]].glyph;
}

int BannerLayout::lastPenColumn(int width) {
    if (width <= 0) return std::numeric_limits<int>::max();
    return std::max(1, ::lastPenColumn(width));
}

void BannerLayout::addLine(std::string_view text) {
    addText(text);
    endLine();
}

void BannerLayout::addText(std::string_view text, MissingCharacters* missing) {
    int last = lastPenColumn(style_.width);
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::uint8_t index = glyphIndex(text[at]);
        if (index == noGlyph) {
            if (missing != nullptr) at += missing->note(text.substr(at)) - 1;
            continue;
        }
        bool broken = !line_.empty() && penCol_ > last;
        while (!line_.empty() && penCol_ > last) breakLine();
        if (broken && line_.empty() && index == spaceGlyph()) continue;
        line_.push_back(index);
        penCol_ += glyphTable()[index].glyph.advance;
        if (penCol_ > lastPen) {
            throw CliFailure{"line " + std::to_string(lineNumber_) + " is too long to draw: its banner would be "
                             "wider than " + std::to_string(lastPen) + " columns"};
        }
    }
}

void BannerLayout::endLine() {
    emitLine(line_.size());
    line_.clear();
    penCol_ = 1;
    ++lineNumber_;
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
    for (std::size_t i = 0; i < line_.size(); ++i) penCol_ += glyph(i).advance;
}

void BannerLayout::emitLine(std::size_t count) {
    if (piece_ && wide(count)) return emitPieces(count);
    CellGrid grid = draw(count);
    if (style_.shadow) castShadow(grid);
    grid.cut(grid.usedWidth());
    emit_(aligned(std::move(grid)));
}

CellGrid BannerLayout::draw(std::size_t count) const {
    int width = widestGlyph;
    for (std::size_t i = 0; i < count; ++i) width += glyph(i).advance;
    CellGrid grid(glyphHeight, width, style_.colours);
    BannerCanvas canvas(grid, bandTopRow);
    int penRow = bandTopRow;
    int penCol = 1;
    for (std::size_t i = 0; i < count; ++i) drawGlyphOn(canvas, penRow, penCol, glyph(i));
    return grid;
}

// The shadow tool's scan over the banner line, with one blank column more
// than it uses so that a run ending in the last column still gets its shade.
void BannerLayout::castShadow(CellGrid& grid) const {
    grid.cut(grid.usedWidth());
    grid.widen(grid.width() + 1);
    BannerCanvas canvas(grid, 1);
    ShadowScanState scan;
    for (int row = 1; row <= grid.rows(); ++row) {
        for (int col = 1; col <= grid.width(); ++col) {
            ShadowRule::scanCell(canvas, row, col, scan);
        }
    }
}

// The blank columns before a banner line of this width.
int BannerLayout::alignment(int usedWidth) const {
    int room = style_.width - usedWidth;
    if (style_.width <= 0 || room <= 0 || style_.align == Align::left) return 0;
    return style_.align == Align::centre ? room / 2 : room;
}

CellGrid BannerLayout::aligned(CellGrid&& grid) const {
    int offset = alignment(grid.width());
    if (offset == 0) return std::move(grid);
    CellGrid moved(grid.rows(), grid.width() + offset, grid.blank());
    for (int row = 1; row <= grid.rows(); ++row) {
        for (int col = 1; col <= grid.width(); ++col) moved.at(row, col + offset) = grid.at(row, col);
    }
    return moved;
}
