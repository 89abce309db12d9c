/*
 * Draws the program's text screen on the terminal through ncurses. present compares the new screen
 * with last_ and the terminal size with the one drawn before, then redraws the whole grid or only
 * the changed cells, and places the cursor after them. The members that remember size, cursor
 * visibility and shape save needless output; redraw resets them when the terminal's contents can
 * no longer be relied on. handOver and takeBack belong together around another program's use of
 * the terminal.
 */
#include "platform/TerminalScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Curses.h"
#include "platform/TerminalCapabilities.h"

namespace {

constexpr int visibilityHidden = 0;
constexpr int visibilityNormal = 1;

cchar_t cellChar(char32_t glyph, attr_t attrs, short pair) {
    cchar_t out{};
    wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    setcchar(&out, text, attrs, pair, nullptr);
    return out;
}

attr_t attributesOf(const CellLook& look) {
    attr_t a = A_NORMAL;
    if (look.bold) a |= A_BOLD;
    if (look.blink) a |= A_BLINK;
    if (look.reverse) a |= A_REVERSE;
    return a;
}

// The one or two terminal cells (span) that show a screen cell; returns how many.
int fillCells(cchar_t* out, const Cell& cell, const CellLook& look, ColourDepth depth, short pair,
              int span) {
    attr_t attrs = attributesOf(look);
    if (span == 1) {
        out[0] = cellChar(look.glyph, attrs, pair);
        return 1;
    }
    // A cell two columns wide is shown by two characters that stand for its halves, each looked up
    // by its own code but drawn with the attributes and colours of the whole cell.
    CellHalves halves = halvesOf(cell.code);
    Cell left = cell;
    left.code = halves.left;
    Cell right = cell;
    right.code = halves.right;
    out[0] = cellChar(lookOf(left, depth).glyph, attrs, pair);
    out[1] = cellChar(lookOf(right, depth).glyph, attrs, pair);
    return 2;
}

void writeCentred(int row, const std::string& text) {
    int width = getmaxx(stdscr);
    int length = std::min(static_cast<int>(text.size()), width);
    mvaddnstr(row, std::max(0, (width - length) / 2), text.c_str(), length);
}

}  // namespace

TerminalScreen::TerminalScreen(ColourDepth depth) : depth_(depth) {
    // -1 marks a combination that has no pair yet; pairFor assigns one at first use.
    for (auto& column : pairs_) column.fill(-1);
    // With too few pairs for every combination, the usual light grey on black
    // uses pair 0, the terminal's own colours.
    constexpr int combinations = 16 * 8;
    // COLOR_PAIRS includes pair 0: a terminal with 64 leaves 63 to define for the 128 / 2 = 64
    // combinations of the smaller depth, one too few.
    int wanted = depth_ == ColourDepth::sixteen ? combinations : combinations / 2;
    if (depth_ != ColourDepth::mono && COLOR_PAIRS <= wanted) pairs_[COLOR_WHITE][COLOR_BLACK] = 0;
    shapeCapability_ = capability("Ss");
    shapeReset_ = capability("Se");
}

bool TerminalScreen::fits() const {
    return getmaxy(stdscr) >= neededLines && getmaxx(stdscr) >= neededColumns;
}

short TerminalScreen::pairFor(const CellLook& look) {
    if (depth_ == ColourDepth::mono) return 0;
    short& pair = pairs_[look.fg][look.bg];
    if (pair >= 0) return pair;
    // When the pairs run out the cell is drawn in pair 0, and the combination stays at -1.
    if (nextPair_ >= COLOR_PAIRS) return 0;
    pair = static_cast<short>(nextPair_++);
    init_pair(pair, static_cast<short>(look.fg), static_cast<short>(look.bg));
    return pair;
}

void TerminalScreen::drawRow(const TextScreen& screen, int row) {
    std::array<cchar_t, neededColumns> line{};
    int span = neededColumns / screen.width();  // terminal columns per cell
    for (int col = 1; col <= screen.width(); ++col) {
        const Cell& cell = screen.cell(row, col);
        CellLook look = lookOf(cell, depth_);
        fillCells(&line[(col - 1) * span], cell, look, depth_, pairFor(look), span);
    }
    mvadd_wchnstr(row - 1, 0, line.data(), neededColumns);
}

// Only the cells that differ from the screen drawn before go to ncurses, so
// a frame costs what changed rather than the whole grid.
void TerminalScreen::drawChanges(const TextScreen& screen, const TextScreen& before) {
    // Relies on stdscr still holding before; present therefore draws the whole grid after a resize
    // or a change of width.
    int span = neededColumns / screen.width();
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int col = 1; col <= screen.width(); ++col) {
            const Cell& cell = screen.cell(row, col);
            if (cell == before.cell(row, col)) continue;
            CellLook look = lookOf(cell, depth_);
            std::array<cchar_t, 2> chars{};
            int count = fillCells(chars.data(), cell, look, depth_, pairFor(look), span);
            mvadd_wchnstr(row - 1, (col - 1) * span, chars.data(), count);
        }
    }
}

void TerminalScreen::drawGrid(const TextScreen& screen) {
    for (int row = 1; row <= TextScreen::rows; ++row) drawRow(screen, row);
}

void TerminalScreen::drawNotice() {
    int middle = getmaxy(stdscr) / 2;
    writeCentred(middle - 1, "BANNERIX needs a terminal of 80 x 25.");
    writeCentred(middle, "This one is " + std::to_string(getmaxx(stdscr)) + " x " +
                             std::to_string(getmaxy(stdscr)) + ": please make it larger.");
}

void TerminalScreen::placeCursor(const TextScreen& screen) {
    int span = neededColumns / screen.width();
    int col = std::min(screen.col(), screen.width());  // the last column in a pending line end
    // Screen positions count from 1 and curses from 0: on a screen 40 cells wide, column 5 goes to
    // (5 - 1) * 2 = 8.
    move(screen.row() - 1, (col - 1) * span);
    setVisibility(screen.cursorVisible() ? visibilityNormal : visibilityHidden);
}

void TerminalScreen::setVisibility(int visibility) {
    if (visibility == visibility_) return;
    curs_set(visibility);
    visibility_ = visibility;
}

void TerminalScreen::setShape(int style) {
    if (style == shape_ || shapeCapability_.empty()) return;
    sendNow(withParameters(shapeCapability_, style));
    shape_ = style;
}

void TerminalScreen::present(const TextScreen& screen) {
    // Kept even when the terminal is too small, so that redraw can show the latest screen once
    // there is room.
    std::optional<TextScreen> before = std::exchange(last_, screen);
    int height = getmaxy(stdscr);
    int width = getmaxx(stdscr);
    bool resized = height != drawnLines_ || width != drawnColumns_;
    if (resized) {
        erase();
        drawnLines_ = height;
        drawnColumns_ = width;
    }
    if (!fits()) {
        // The notice stays in stdscr, so it is drawn only when the size has changed.
        if (resized) drawNotice();
        setVisibility(visibilityHidden);
        refresh();
        return;
    }
    if (resized || !before || before->width() != screen.width()) {
        drawGrid(screen);
    } else {
        drawChanges(screen, *before);
    }
    placeCursor(screen);
    refresh();
    if (screen.cursorVisible()) setShape(cursorStyle(screen.cursorStart(), screen.cursorEnd()));
}

void TerminalScreen::redraw() {
    // No real height is -1, so present takes the terminal for resized and draws everything;
    // clearok makes ncurses repaint it all rather than go by its own record of the screen.
    drawnLines_ = -1;
    visibility_ = -1;
    shape_ = 0;
    clearok(curscr, TRUE);
    if (last_) {
        // A copy, because present replaces last_ while it still reads its argument.
        TextScreen screen = *last_;
        present(screen);
    } else {
        erase();
        refresh();
    }
}

void TerminalScreen::releaseCursorShape() {
    if (shape_ != 0 && !shapeReset_.empty()) sendNow(shapeReset_);
    shape_ = 0;
}

void TerminalScreen::handOver() {
    releaseCursorShape();
    setVisibility(visibilityNormal);
    vidattr(A_NORMAL);
    refresh();
    // Saves the curses mode for reset_prog_mode in takeBack, so it has to come before the switch
    // to shell mode.
    def_prog_mode();
    reset_shell_mode();
}

void TerminalScreen::takeBack() {
    reset_prog_mode();
    // Whatever attributes the program left, back to those ncurses believes in.
    sendNow(capability("sgr0") + capability("op"));
    redraw();
}
