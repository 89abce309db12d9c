#pragma once

#include <vector>

#include "export/CellShapes.h"
#include "export/CellWriter.h"

// A scalable picture of the cells with the png picture's geometry: 8 by 16
// units a cell, the background of each run of cells as one rectangle, the
// blocks, shades and box lines as the exact rectangles of their pixels (a
// run of full or half blocks as one rectangle, any other shape defined once
// and placed at each of its cells),
// and every other character as text in a monospace font, in the 16 PC
// colours. Its title and description carry the document's text, so that it
// can be found and read aloud. Rows of different widths are filled out to
// the widest with their own blank colour. The rows are kept until the end,
// since the picture's size comes first.
class SvgWriter : public CellWriter {
public:
    explicit SvgWriter(bool terminalBackground) : terminalBackground_(terminalBackground) {}
    void rows(const CellGrid& grid, std::string& out) override;
    void finish(const Caption& caption, std::string& out) override;

private:
    // Calls each(grid, row, top) for every row kept, top being its first pixel row.
    template <class Each>
    void forEachRow(Each each) const {
        int top = 0;
        for (const CellGrid& grid : blocks_) {
            for (int row = 1; row <= grid.rows(); ++row, top += CellShapes::height)
                each(grid, row, top);
        }
    }

    bool terminalBackground_;
    std::vector<CellGrid> blocks_;
};

// Text for XML: &, <, >, " and ' as references, bytes that are not UTF-8 as
// U+FFFD, and control characters other than tab and line feed left out.
std::string escapeXml(std::string_view text);
