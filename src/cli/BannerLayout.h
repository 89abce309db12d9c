#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "console/screen/CellGrid.h"
#include "console/screen/TextColour.h"
#include "font/Glyph.h"

class MissingCharacters;

enum class Align { left, centre, right };

// How text becomes banner lines.
struct BannerStyle {
    int width = 80;  // the columns to fill; 0 means no limit
    Align align = Align::left;
    bool shadow = false;
    Cell colours{32, TextColour::drawingForeground, TextColour::drawingBackground, false};
};

// Lays text out in the editor's glyphs, one banner line (six rows) at a time,
// as the editor's band draws it: each glyph's rectangle overwrites what lies
// under it, and the pen moves by the glyph's advance. A glyph starts a new
// line where the editor breaks one: when the pen has passed the last column
// from which the widest glyph still fits (70 of 80). The break falls after
// the last space of the line when it has one (the space itself is dropped),
// else between glyphs (a space that would start the new line is dropped too).
// Characters without a glyph are skipped. Each banner line is handed on as
// soon as it is complete, trailing blank columns cut, shadowed and aligned as
// the style asks. A line keeps one byte a glyph until it is drawn. Given
// somewhere to put pieces, a banner line wider than pieceColumns (with its
// alignment) is never held whole: its rows are handed on one after another,
// each in pieces of at most pieceColumns columns, all but a row's last piece
// marked as going on (CellGrid::continues); `first` marks the line's first.
class BannerLayout {
public:
    using Emit = std::function<void(CellGrid&&)>;
    using EmitPiece = std::function<void(CellGrid&&, bool first)>;
    static constexpr int pieceColumns = widestPiece;

    BannerLayout(BannerStyle style, Emit emit, EmitPiece piece = {});

    // One line of text without its line end: one banner line or more.
    void addLine(std::string_view text);
    // More of the current line, and its end. A line whose pen would pass
    // the range of a column number throws CliFailure naming the line. The
    // characters the font lacks are left out, and noted in `missing` when
    // one is given.
    void addText(std::string_view text, MissingCharacters* missing = nullptr);
    void endLine();

    // The column after which the editor's band starts a new line at this width.
    static int lastPenColumn(int width);

private:
    const Glyph& glyph(std::size_t i) const;
    void breakLine();
    void emitLine(std::size_t count);
    CellGrid draw(std::size_t count) const;
    void castShadow(CellGrid& grid) const;
    CellGrid aligned(CellGrid&& grid) const;
    int alignment(int usedWidth) const;

    // A banner line in pieces (BannerPieces.cpp).
    bool wide(std::size_t count) const;
    void emitPieces(std::size_t count);
    int usedWidthInPieces(std::size_t count) const;
    void emitRowInPieces(std::size_t count, int row, int offset, int used, bool& first);
    void drawWindow(std::size_t count, int row, int from, CellGrid& piece, std::size_t& firstGlyph,
                    int& firstPen) const;

    BannerStyle style_;
    Emit emit_;
    EmitPiece piece_;
    // Indices into glyphTable(); a deque grows without copying what it holds.
    std::deque<std::uint8_t> line_;
    long long penCol_ = 1;
    long long lineNumber_ = 1;
};
