// A banner line too wide to hold at once, handed on in pieces: each of its
// rows is drawn through windows of pieceColumns columns, left to right, by
// the same glyph rectangle and shadow scan as a whole line, so the pieces
// put side by side are the whole line's row cell for cell.

#include <algorithm>

#include "cli/BannerCanvas.h"
#include "cli/BannerLayout.h"
#include "font/DrawGlyph.h"
#include "font/GlyphTable.h"
#include "tools/ShadowRule.h"

namespace {
// One row of a banner line seen through a window of its columns: glyph rows
// printed on other rows are passed over, and what falls outside is clipped.
class RowWindow {
public:
    RowWindow(CellGrid& piece, int row, int from) : piece_(piece), row_(row), from_(from) {}

    void locate(int row, int col) {
        at_ = row;
        col_ = col;
    }
    void printLine(std::string_view text) { printText(text, true); }
    void printText(std::string_view text, bool lineEnd) {
        if (at_ == row_) {
            Cell cell = piece_.blank();
            for (std::size_t i = 0; i < text.size(); ++i) {
                long long col = static_cast<long long>(col_) + static_cast<long long>(i) - from_ + 1;
                if (col < 1 || col > piece_.width()) continue;
                cell.code = static_cast<std::uint8_t>(text[i]);
                piece_.at(1, static_cast<int>(col)) = cell;
            }
        }
        col_ += static_cast<int>(text.size());
        if (lineEnd) {
            ++at_;
            col_ = 1;
        }
    }

private:
    CellGrid& piece_;
    int row_;
    int from_;
    int at_ = 0;
    int col_ = 1;
};

// The shadow scan of one row, carried from piece to piece.
struct RowShadow {
    ShadowScanState state;

    void scan(CellGrid& piece) {
        BannerCanvas canvas(piece, 1);
        for (int col = 1; col <= piece.width(); ++col) {
            ShadowRule::scanCell(canvas, 1, col, state);
        }
    }
};

// Blank pieces that together are this wide, all going on.
template <class Put>
void blankPieces(long long width, Cell blank, Put put) {
    for (long long done = 0; done < width; done += BannerLayout::pieceColumns) {
        CellGrid piece(1, static_cast<int>(std::min<long long>(BannerLayout::pieceColumns, width - done)), blank);
        piece.setContinues(true);
        put(std::move(piece));
    }
}
}  // namespace

bool BannerLayout::wide(std::size_t count) const {
    long long width = widestGlyph + 1;
    for (std::size_t i = 0; i < count; ++i) width += glyph(i).advance;
    bool aligned = style_.align != Align::left && style_.width > pieceColumns;
    return width > pieceColumns || aligned;
}

// Draws the glyphs that reach into the piece's window, which starts at
// column `from`; firstGlyph and firstPen follow the first glyph that can
// still reach a window at or after this one.
void BannerLayout::drawWindow(std::size_t count, int row, int from, CellGrid& piece, std::size_t& firstGlyph,
                              int& firstPen) const {
    while (firstGlyph < count && firstPen + widestGlyph <= from) firstPen += glyph(firstGlyph++).advance;
    RowWindow window(piece, bandTopRow + row - 1, from);
    int penRow = bandTopRow;
    int penCol = firstPen;
    for (std::size_t i = firstGlyph; i < count && penCol < from + piece.width(); ++i) {
        drawGlyphOn(window, penRow, penCol, glyph(i));
    }
}

// The last column of the line that is not blank in any row, the shadow cast.
int BannerLayout::usedWidthInPieces(std::size_t count) const {
    long long drawn = widestGlyph + 1;
    for (std::size_t i = 0; i < count; ++i) drawn += glyph(i).advance;
    int used = 0;
    for (int row = 1; row <= glyphHeight; ++row) {
        std::size_t firstGlyph = 0;
        int firstPen = 1;
        RowShadow shadow;
        for (long long from = 1; from <= drawn; from += pieceColumns) {
            CellGrid piece(1, static_cast<int>(std::min<long long>(pieceColumns, drawn - from + 1)), style_.colours);
            drawWindow(count, row, static_cast<int>(from), piece, firstGlyph, firstPen);
            if (style_.shadow) shadow.scan(piece);
            if (piece.usedWidth() > 0) used = std::max(used, static_cast<int>(from) + piece.usedWidth() - 1);
        }
    }
    return used;
}

void BannerLayout::emitRowInPieces(std::size_t count, int row, int offset, int used, bool& first) {
    auto put = [&](CellGrid&& piece) {
        piece_(std::move(piece), first);
        first = false;
    };
    blankPieces(offset, style_.colours, put);
    std::size_t firstGlyph = 0;
    int firstPen = 1;
    RowShadow shadow;
    long long from = 1;
    do {
        CellGrid piece(1, static_cast<int>(std::clamp<long long>(used - from + 1, 0, pieceColumns)), style_.colours);
        drawWindow(count, row, static_cast<int>(from), piece, firstGlyph, firstPen);
        if (style_.shadow) shadow.scan(piece);
        from += pieceColumns;
        piece.setContinues(from <= used);
        put(std::move(piece));
    } while (from <= used);
}

void BannerLayout::emitPieces(std::size_t count) {
    int used = usedWidthInPieces(count);
    int offset = alignment(used);
    bool first = true;
    for (int row = 1; row <= glyphHeight; ++row) emitRowInPieces(count, row, offset, used, first);
}
