#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "capture/CaptureFormat.h"

// The drawing an import fills: the capture's 23 rows of 78 cells, written at
// a cursor as a terminal writes them, from row 1, column 1. What lands
// outside is not kept, only how far it reached, so that it can be told.
class ImportCanvas {
  public:
    // wrapWidth: the column after which the next character goes to the
    // next row (ANSI art's width); 0 for text, whose rows end only at line
    // ends.
    explicit ImportCanvas(int wrapWidth);

    // Stores a code the capture holds at the cursor, which moves right.
    void put(std::uint8_t code);
    void carriageReturn() { col_ = 1; }
    // The next row, from column 1.
    void lineFeed();
    // To the next tab stop, every 8 columns.
    void tab();
    // The cursor moves; it stops at row 1 and column 1.
    void moveBy(int rows, int cols);
    void moveTo(int row, int col);
    void saveCursor();
    void restoreCursor();

    // The capture file's bytes: 23 lines of 78 codes, each with CR LF.
    std::string capture() const;
    // The last row and the last column that held something other than a
    // blank outside the capture; 0 when nothing was left out that way.
    int lastRowLeftOut() const { return lastRowLeftOut_; }
    int lastColumnLeftOut() const { return lastColumnLeftOut_; }

  private:
    using Row = std::array<std::uint8_t, CaptureFormat::columns>;

    int wrapWidth_;
    int row_ = 1;
    int col_ = 1;
    int savedRow_ = 1;
    int savedCol_ = 1;
    int lastRowLeftOut_ = 0;
    int lastColumnLeftOut_ = 0;
    std::array<Row, CaptureFormat::rows> cells_;
};
