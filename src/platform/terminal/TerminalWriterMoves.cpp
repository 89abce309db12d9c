// Moving the cursor the shortest way the terminal has.
#include "platform/terminal/TerminalWriter.h"

namespace {

// Back spaces are worth sending instead of a counted move up to this many.
constexpr int mostBackSpaces = 4;

}  // namespace

void TerminalWriter::moveForGlyph(int row, int col) {
    if (row == cursorRow_ && col == cursorCol_) {
        wrapRow_ = -1;
        return;
    }
    bool goesOn = wrapRow_ >= 0 && row == wrapRow_ + 1 && col == 0 && row < lines_ &&
                  strings_.autoMargins && terminalWidth_ == columns;
    wrapRow_ = -1;
    if (goesOn) {
        cursorRow_ = row;
        cursorCol_ = col;
        return;
    }
    if (!bridgeTo(row, col)) moveTo(row, col);
}

// Where the cursor stands a few cells before on the row, and those cells
// are plain characters in the pen's look, writing them again as they are
// is shorter than a move.
bool TerminalWriter::bridgeTo(int row, int col) {
    constexpr int mostBridged = 3;
    int n = col - cursorCol_;
    if (row != cursorRow_ || cursorCol_ < 0 || n <= 0 || n > mostBridged || !penKnown_) {
        return false;
    }
    const Row& have = shownRow(row).shown;
    for (int c = cursorCol_; c < col; ++c) {
        const TerminalCell& cell = have[c];
        bool plain = cell.glyph >= 32 && cell.glyph < 128;
        if (!plain || !inPen(cell)) return false;
    }
    std::string_view move = n == 1 && !strings_.right1.empty() ? std::string_view{strings_.right1}
                                                                : rights_.at(n, strings_.right, n);
    if (!move.empty() && static_cast<std::size_t>(n) >= move.size()) return false;
    for (int c = cursorCol_; c < col; ++c) out_ += static_cast<char>(have[c].glyph);
    cursorCol_ = col;
    return true;
}

// Neither on the cursor's row nor in its column, only the cursor address
// (or home) takes it there: the move between the rows of a glyph, and so
// the commonest of all, which goes straight to it. The addresses are kept
// column by column, so that those of a glyph's rows lie side by side.
void TerminalWriter::moveTo(int row, int col) {
    wrapRow_ = -1;
    if (row == cursorRow_ && col == cursorCol_) return;
    std::string_view address =
        addresses_.at(static_cast<std::size_t>(col * rows + row), strings_.cursorAddress, row, col);
    bool alongRow = row == cursorRow_ && cursorCol_ >= 0;
    bool alongColumn = col == cursorCol_ && cursorRow_ >= 0;
    // The top left, where a hidden cursor waits after every frame.
    bool home = row == 0 && col == 0 && !strings_.home.empty();
    if (home && strings_.home.size() < address.size()) address = strings_.home;
    if (alongRow || alongColumn) {
        moveAlong(row, col, address);
    } else {
        out_ += address;
    }
    cursorRow_ = row;
    cursorCol_ = col;
}

// The shortest of the moves along the cursor's row or column, and the
// address (or home).
void TerminalWriter::moveAlong(int row, int col, std::string_view best) {
    auto consider = [&best](std::string_view move) {
        if (!move.empty() && move.size() < best.size()) best = move;
    };
    std::string back;
    if (row == cursorRow_ && cursorCol_ >= 0) {
        int n = col - cursorCol_;
        if (col == 0) consider(strings_.carriageReturn);
        if (n == 1) consider(strings_.right1);
        if (n > 0) consider(rights_.at(n, strings_.right, n));
        if (n < 0 && -n <= mostBackSpaces && !strings_.left1.empty()) {
            for (int i = 0; i < -n; ++i) back += strings_.left1;
            consider(back);
        }
        if (n < 0) consider(lefts_.at(-n, strings_.left, -n));
        consider(columnsAt_.at(col, strings_.columnAddress, col));
    } else if (col == cursorCol_ && cursorRow_ >= 0) {
        int n = row - cursorRow_;
        if (n == -1) consider(strings_.up1);
        if (n < 0) consider(ups_.at(-n, strings_.up, -n));
        if (n > 0) consider(downs_.at(n, strings_.down, n));
        consider(rowsAt_.at(row, strings_.rowAddress, row));
    }
    out_ += best;
}
