/*
 * Maps offsets in the edited line to screen cells and redraws the line there. Rows are added
 * before anything is drawn, because adding one may scroll the screen and change the rows already
 * recorded in rows_.
 */
#include "console/keyboard/LineEcho.h"

#include <algorithm>

#include "console/screen/TextScreen.h"

LineEcho::LineEcho(TextScreen& screen) : screen_(screen), width_(screen.width()) {
    if (screen_.pendingLineEnd()) screen_.lineEnd();
    startCol_ = screen_.col();
    rows_.push_back(screen_.row());
}

// With a start column of 75 and a width of 80, offset 6 gives (74 + 6) / 80 = row 1, column 1.
std::size_t LineEcho::rowOf(std::size_t offset) const {
    return (static_cast<std::size_t>(startCol_) - 1 + offset) / width_;
}

int LineEcho::columnOf(std::size_t offset) const {
    return static_cast<int>((static_cast<std::size_t>(startCol_) - 1 + offset) % width_) + 1;
}

// The next row, as a line end from the line's last row makes it; rows of the
// print area that scroll move up with it.
void LineEcho::addRow() {
    int last = rows_.back();
    screen_.locate(last, 1);
    screen_.lineEnd();
    int next = screen_.row();
    // When the line end did not lead to the row below, the print area has scrolled.
    if (next != last + 1) {
        for (int& row : rows_) {
            if (row >= screen_.printTop() && row <= screen_.printBottom()) {
                row = row == screen_.printTop() ? 0 : row - 1;
            }
        }
    }
    rows_.push_back(next);
}

void LineEcho::reach(std::size_t offset) {
    while (rows_.size() <= rowOf(offset)) addRow();
}

void LineEcho::place(std::size_t offset) {
    int row = rows_[rowOf(offset)];
    screen_.locate(row != 0 ? row : screen_.printTop(), columnOf(offset));
}

void LineEcho::show(const std::string& text, std::size_t position) {
    // Counts the cells of the previous, longer text too, so that they are overwritten with blanks.
    std::size_t cells = std::max(text.size(), shown_);
    // The edit position may need a row of its own: 80 characters from column 1 of an 80-column
    // screen put it at offset 80, in row 1.
    reach(std::max(cells > 0 ? cells - 1 : 0, position));
    std::string drawn = text;
    drawn.resize(cells, ' ');
    for (std::size_t offset = 0; offset < cells;) {
        std::size_t piece = std::min<std::size_t>(cells - offset, width_ - columnOf(offset) + 1);
        if (rows_[rowOf(offset)] != 0) {
            place(offset);
            screen_.writeChars(std::string_view(drawn).substr(offset, piece), true);
        }
        offset += piece;
    }
    shown_ = text.size();
    place(position);
}

void LineEcho::finish(const std::string& text) {
    if (text.empty()) {
        place(0);
        return;
    }
    // Writing the last character again leaves the cursor as ordinary output would, which placing
    // it would not show.
    std::size_t last = text.size() - 1;
    place(last);
    screen_.writeChars(std::string_view(text).substr(last, 1), true);
}
