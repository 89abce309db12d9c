#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "export/BitmapFont.h"
#include "export/CellWriter.h"

// A picture of the cells, 8x16 pixels a cell, in the 16 PC colours: blocks
// and box lines as geometry, every other character from the console font.
// The document's text goes into the picture's Description. Rows of different
// widths are filled out to the widest with their own blank colour. With the
// terminal's background the background is transparent. The picture's width
// is known only at the end, so its cells are kept (4 bytes a cell), never
// its pixels: each row of pixels is drawn and encoded in turn.
// A picture larger than maxSide pixels a side (libpng's own limit) or than
// maxCells cells fails as soon as its rows pass the limit, before anything
// is drawn.
class PngWriter : public CellWriter {
public:
    static constexpr long long maxSide = 1000000;
    static constexpr long long maxCells = 4LL * 1024 * 1024;

    PngWriter(const BitmapFont* font, bool transparentBackground)
        : font_(font), transparentBackground_(transparentBackground) {}
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption& caption, std::string& out) override;
    // The characters that neither geometry nor the font could draw.
    std::string shortcomings() const override;

private:
    struct Row {
        std::size_t start;  // in cells_
        std::size_t width;
        Cell blank;
    };
    bool cellPixel(const Cell& cell, int x, int y);
    std::uint8_t background(const Cell& cell) const;
    // Draws one row of pixels (y from 0 to 15) of a row of cells.
    void drawPixelRow(const Cell* cells, std::size_t count, Cell blank, int y, std::vector<std::uint8_t>& line);
    void checkSize(std::size_t widest, std::size_t rows) const;

    const BitmapFont* font_;
    bool transparentBackground_;
    std::vector<Cell> cells_;
    std::vector<Row> rows_;
    std::size_t widest_ = 1;
    bool continuing_ = false;  // the last row goes on in the next grid
    std::set<std::uint8_t> undrawn_;
};
