#pragma once

#include "export/CellShapes.h"
#include "export/CellWriter.h"
#include "export/PictureCells.h"

// A scalable picture of the cells with the png picture's geometry: 8 by 16
// units a cell, the background of each run of cells as one rectangle, the
// blocks, shades and box lines as the exact rectangles of their pixels (a
// run of full or half blocks as one rectangle, any other shape defined once
// and placed at each of its cells),
// and every other character as text in a monospace font, in the 16 PC
// colours. Its title and description carry the document's text, so that it
// can be found and read aloud. Rows of different widths are filled out to
// the widest with their own blank colour. The picture's size comes first, so
// its cells are kept until the end, within the png picture's limit
// (PictureCells); the document is then handed on a row at a time.
class SvgWriter : public CellWriter {
public:
    explicit SvgWriter(bool terminalBackground) : terminalBackground_(terminalBackground) {}
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption& caption, std::string& out) override;

private:
    // Calls each(row, top) for every row kept, top being its first pixel row.
    template <class Each>
    void forEachRow(Each each) const {
        for (int row = 0; row < cells_.rows(); ++row) each(cells_.row(row), row * CellShapes::height);
    }

    bool terminalBackground_;
    PictureCells cells_{"an SVG picture"};
};

// Text for XML: &, <, >, " and ' as references, bytes that are not UTF-8 as
// U+FFFD, and control characters other than tab and line feed left out.
std::string escapeXml(std::string_view text);
