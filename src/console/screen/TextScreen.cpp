/*
 * Turns text and control codes into cells, cursor moves and scrolls on a grid whose rows and
 * columns count from 1 in the interface and from 0 in storage. Printing sends each character to
 * storeCell, which writes a cell, or to putChar, which also carries out control codes; both can
 * reach lineEnd, which scrolls from the print area's bottom row. Filling the last column leaves
 * col_ at width_ + 1, and the next stored character performs the line end first, so a full bottom
 * row does not scroll early.
 */
#include "console/screen/TextScreen.h"

#include <algorithm>
#include <string>

#include "console/ErrorCode.h"
#include "console/screen/NumberText.h"
#include "console/screen/TextColour.h"

namespace {
void require(bool ok) {
    if (!ok) throw ServiceError{ErrorCode::illegalArgument};
}
bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

TextScreen::TextScreen() {
    for (auto& r : grid_) r.fill(Cell{});
}

void TextScreen::touchAll() {
    for (int r = 1; r <= rows; ++r) touch(r);
}

void TextScreen::locate(std::optional<int> row, std::optional<int> col) {
    int r = row.value_or(row_);
    // Both checks come before either store, so a bad column leaves the row unchanged too. An
    // omitted column keeps col_, even in the pending state.
    if (row) require(inPrintArea(r) || r == 25);
    if (col) require(within(*col, 1, width_));
    row_ = r;
    if (col) col_ = *col;
    ++version_;
}

void TextScreen::setCursor(int visible, std::optional<int> start, std::optional<int> end) {
    require(visible == 0 || visible == 1);
    if (start) require(within(*start, 0, 31));
    if (end) require(within(*end, 0, 31));
    cursorVisible_ = visible == 1;
    if (start) {
        cursorStart_ = *start;
        // A start given alone also sets the end, making a one-line cursor; an end given alone
        // keeps the start.
        cursorEnd_ = end.value_or(*start);
    } else if (end) {
        cursorEnd_ = *end;
    }
    ++version_;
}

void TextScreen::setColor(int fg, std::optional<int> bg, std::optional<int> border) {
    require(within(fg, 0, 31));
    if (bg) require(within(*bg, 0, 15));
    if (border) require(within(*border, 0, 15));
    fg_ = fg;
    if (bg) bg_ = *bg;
    // Backgrounds 8 to 15 fold onto 0 to 7 in the cell (12 gives 4), while bg_ keeps the number as
    // given.
    pen_ = Cell{32, TextColour::foregroundColour(fg_), static_cast<std::uint8_t>(bg_ & 7),
                TextColour::foregroundBlinks(fg_)};
    if (border) border_ = *border;
}

// The colours are worked out once for the whole text: no character of it
// changes them (a clear of the print area takes them as they are).
void TextScreen::printText(std::string_view text, bool lineEndAfter) {
    // At column 78 of 80 the room is 3: three characters stay, four start on the next line. From
    // column 1, longer text wraps cell by cell instead.
    int room = width_ - col_ + 1;
    if (col_ > 1 && static_cast<int>(text.size()) > room) lineEnd();
    const Cell pen = blankCell();
    for (char ch : text) {
        auto c = static_cast<std::uint8_t>(ch);
        if (isControl(c)) {
            putChar(c);
        } else {
            storeCell(pen, c);
        }
    }
    if (lineEndAfter) lineEnd();
    ++version_;
}

void TextScreen::writeChars(std::string_view text, bool asGlyphs) {
    for (char c : text) {
        if (asGlyphs) {
            storeChar(static_cast<std::uint8_t>(c));
        } else {
            putChar(static_cast<std::uint8_t>(c));
        }
    }
    ++version_;
}

void TextScreen::printNumber(int value) { printText(numberText(value), false); }

void TextScreen::fillRow(int row, Cell blank) {
    grid_[row - 1].fill(blank);
    touch(row);
}

void TextScreen::clearPrintArea() {
    for (int r = printTop_; r <= printBottom_; ++r) fillRow(r, blankCell());
    row_ = printTop_;
    col_ = 1;
    ++version_;
}

void TextScreen::clearScreen() {
    clearPrintArea();
    fillRow(25, blankCell());
}

void TextScreen::setPrintArea(int top, int bottom) {
    require(within(top, 1, 25) && within(bottom, top, 25));
    printTop_ = top;
    printBottom_ = bottom;
    row_ = top;
    col_ = 1;
    ++version_;
}

void TextScreen::setWidth(int newWidth) {
    require(newWidth == 40 || newWidth == 80);
    // Setting the current width again keeps the cells, print area and cursor; a real change resets
    // them all, but not the colours.
    if (newWidth == width_) return;
    width_ = newWidth;
    for (auto& r : grid_) r.fill(Cell{});
    touchAll();
    printTop_ = 1;
    printBottom_ = 24;
    row_ = 1;
    col_ = 1;
    cursorStart_ = 7;
    cursorEnd_ = 7;
    ++version_;
}

int TextScreen::charAt(int row, int col) const {
    require(within(row, 1, 25) && within(col, 1, width_));
    return shownCode(grid_[row - 1][col - 1]);
}

int TextScreen::cursorRow() const {
    if (!pendingLineEnd()) return row_;
    // Foretells where lineEnd will put the cursor: a scroll leaves it on the bottom row, and row
    // 25 returns there as well.
    if (row_ == printBottom_ || row_ == 25) return printBottom_;
    return row_ + 1;
}

int TextScreen::cursorCol() const { return pendingLineEnd() ? 1 : col_; }

int TextScreen::takeBells() {
    int n = bells_;
    bells_ = 0;
    return n;
}

// The rows below the top move up in one block copy.
void TextScreen::scrollPrintArea() {
    // For rows 1 to 24, indexes 1 to 23 move to 0 to 22. The target starts before the source, so
    // the forward copy may overlap; a one-row area copies nothing.
    std::copy(grid_.begin() + printTop_, grid_.begin() + printBottom_,
              grid_.begin() + (printTop_ - 1));
    for (int r = printTop_; r < printBottom_; ++r) touch(r);
    fillRow(printBottom_, blankCell());
    noteScroll();
}

// Scrolls of the same area in a row add up in one event: what the area
// holds afterwards is redrawn by its rows' stamps anyway.
void TextScreen::noteScroll() {
    if (scrolls_ > 0) {
        Scroll& last = scrollLog_[(scrolls_ - 1) % keptScrolls];
        if (last.top == printTop_ && last.bottom == printBottom_) {
            ++last.count;
            return;
        }
    }
    // Event n sits in slot (n - 1) % keptScrolls, so the ninth overwrites the first.
    scrollLog_[scrolls_ % keptScrolls] = Scroll{printTop_, printBottom_, 1};
    ++scrolls_;
}

void TextScreen::lineEnd() {
    col_ = 1;
    // Row 25 below the print area has no next row: the cursor re-enters at the area's bottom,
    // which scrolls to free a line.
    if (row_ == 25 && printBottom_ < 25) {
        row_ = printBottom_;
        scrollPrintArea();
    } else if (row_ == printBottom_) {
        scrollPrintArea();
    } else if (row_ < 25) {
        ++row_;
    }
    ++version_;
}

void TextScreen::storeChar(std::uint8_t c) { storeCell(blankCell(), c); }

void TextScreen::tab() {
    // Blanks overwrite cells up to the next stop, at least one: column 1 goes to 9, and 9 to 17.
    // The pending check keeps a tab from wrapping past the right edge.
    do {
        storeChar(32);
    } while (!pendingLineEnd() && (col_ - 1) % 8 != 0);
}

void TextScreen::cursorRight() {
    if (col_ < width_) {
        // On the bottom row the cursor stays put, since cursor moves never scroll.
        ++col_;
    } else if (inPrintArea(row_) && row_ != printBottom_) {
        ++row_;
        col_ = 1;
    }
}

void TextScreen::cursorLeft() {
    if (pendingLineEnd()) {
        col_ = width_;
    } else if (col_ > 1) {
        --col_;
    } else if (inPrintArea(row_) && row_ != printTop_) {
        --row_;
        col_ = width_;
    }
}

void TextScreen::cursorUp() {
    if (inPrintArea(row_) && row_ != printTop_) --row_;
}

void TextScreen::cursorDown() {
    if (inPrintArea(row_) && row_ != printBottom_) ++row_;
}

void TextScreen::putChar(std::uint8_t c) {
    // The cases must match isControl, by which printText decides what to send here. Other codes
    // below 32, such as 8, are stored as glyphs.
    switch (c) {
        case 7: ++bells_; return;
        case 9: tab(); return;
        case 10:
        case 13: lineEnd(); return;
        case 11:
            row_ = printTop_;
            col_ = 1;
            return;
        case 12: clearPrintArea(); return;
        case 28: cursorRight(); return;
        case 29: cursorLeft(); return;
        case 30: cursorUp(); return;
        case 31: cursorDown(); return;
        default: storeChar(c);
    }
}
