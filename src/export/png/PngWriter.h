#pragma once

#include <set>
#include <vector>

#include "export/BitmapFont.h"
#include "export/CellWriter.h"

// A picture of the cells, 8x16 pixels a cell, in the 16 PC colours: blocks
// and box lines as geometry, every other character from the console font.
// The document's text goes into the picture's Description. Rows of different
// widths are filled out to the widest with their own blank colour. With the
// terminal's background the background is transparent.
class PngWriter : public CellWriter {
public:
    PngWriter(const BitmapFont* font, bool transparentBackground)
        : font_(font), transparentBackground_(transparentBackground) {}
    void rows(const CellGrid& grid, std::string& out) override;
    void finish(const Caption& caption, std::string& out) override;
    // The characters that neither geometry nor the font could draw.
    std::string shortcomings() const override;

private:
    struct Row {
        std::vector<Cell> cells;
        Cell blank;
    };
    bool cellPixel(const Cell& cell, int x, int y);
    std::uint8_t background(const Cell& cell) const;

    const BitmapFont* font_;
    bool transparentBackground_;
    std::vector<Row> rows_;
    std::set<std::uint8_t> undrawn_;
};
