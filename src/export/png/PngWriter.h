#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "export/BitmapFont.h"
#include "export/CellWriter.h"
#include "export/PictureCells.h"

// A picture of the cells, 8x16 pixels a cell, in the 16 PC colours: blocks
// and box lines as geometry, every other character from the console font.
// The document's text goes into the picture's Description. Rows of different
// widths are filled out to the widest with their own blank colour. With the
// terminal's background the background is transparent. The picture's width
// is known only at the end, so its cells are kept (PictureCells, whose
// limit on a side is libpng's own), never its pixels: each row of pixels is
// drawn and encoded in turn.
class PngWriter : public CellWriter {
public:
    PngWriter(const BitmapFont* font, bool transparentBackground)
        : font_(font), transparentBackground_(transparentBackground) {}
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption& caption, std::string& out) override;
    // The characters that neither geometry nor the font could draw.
    std::string shortcomings() const override;

private:
    bool cellPixel(const Cell& cell, int x, int y);
    std::uint8_t background(const Cell& cell) const;
    // Draws one row of pixels (y from 0 to 15) of a row of cells.
    void drawPixelRow(const PictureRow& row, int y, std::vector<std::uint8_t>& line);

    const BitmapFont* font_;
    bool transparentBackground_;
    PictureCells cells_{"a PNG picture"};
    std::set<std::uint8_t> undrawn_;
};
