/*
 * Keeps a cursor that may roam far beyond the capture while only cells inside it are stored. Every
 * move passes through bounded, so row and column stay at 1 or more, which the indexing in put
 * relies on.
 */
#include "import/ImportCanvas.h"

#include <algorithm>

namespace {
constexpr int tabStop = 8;
constexpr std::uint8_t blank = 32;
// Far enough for any drawing, near enough that no move overflows.
constexpr int farthest = 1 << 20;

int bounded(long value) {
    return static_cast<int>(std::clamp<long>(value, 1, farthest));
}
}  // namespace

ImportCanvas::ImportCanvas(int wrapWidth) : wrapWidth_(wrapWidth) {
    for (Row& row : cells_) row.fill(blank);
}

void ImportCanvas::put(std::uint8_t code) {
    // The wrap waits for the next code: with a width of 80, a full row followed by a line feed
    // moves down one row, not two.
    if (wrapWidth_ > 0 && col_ > wrapWidth_) lineFeed();
    bool inside = row_ <= CaptureFormat::rows && col_ <= CaptureFormat::columns;
    if (inside) {
        cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(col_ - 1)] = code;
    } else if (code != blank) {
        // One code can lie past both edges and then raises both marks; blanks out there lose
        // nothing visible and are not noted.
        if (row_ > CaptureFormat::rows) lastRowLeftOut_ = std::max(lastRowLeftOut_, row_);
        if (col_ > CaptureFormat::columns) lastColumnLeftOut_ = std::max(lastColumnLeftOut_, col_);
    }
    col_ = bounded(col_ + 1L);
}

void ImportCanvas::lineFeed() {
    row_ = bounded(row_ + 1L);
    col_ = 1;
}

void ImportCanvas::tab() {
    // Integer division finds the stop at or before the cursor: columns 1 to 8 go to 9, and column
    // 9 goes to 17.
    col_ = bounded((col_ - 1L) / tabStop * tabStop + tabStop + 1);
}

void ImportCanvas::moveBy(int rows, int cols) {
    moveTo(bounded(static_cast<long>(row_) + rows), bounded(static_cast<long>(col_) + cols));
}

void ImportCanvas::moveTo(int row, int col) {
    row_ = bounded(row);
    col_ = bounded(col);
}

void ImportCanvas::saveCursor() {
    savedRow_ = row_;
    savedCol_ = col_;
}

void ImportCanvas::restoreCursor() {
    row_ = savedRow_;
    col_ = savedCol_;
}

std::string ImportCanvas::capture() const {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(CaptureFormat::rows) *
                  (CaptureFormat::columns + CaptureFormat::lineEnd.size()));
    for (const Row& row : cells_) {
        bytes.append(row.begin(), row.end());
        bytes += CaptureFormat::lineEnd;
    }
    return bytes;
}
