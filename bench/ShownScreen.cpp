/*
 * Turns a text screen into the picture an 80-column terminal shows, and prices the cheapest change
 * from one picture to another. shownScreen builds a picture cell by cell through shown; leastBytes
 * walks two pictures in reading order, letting looksAlike decide which cells must be sent and the
 * two length helpers price them. Nothing is written to a terminal, and no state is kept between
 * calls.
 */
#include "ShownScreen.h"

#include <algorithm>
#include <string>

#include "console/Cp437.h"
#include "platform/TerminalLook.h"

namespace {

constexpr int terminalColumns = TextScreen::maxWidth;
constexpr std::size_t visibilitySwitch = 6;  // ESC [ ? 2 5 h or l

ShownCell shown(const Cell& cell, std::uint8_t code) {
    Cell drawn = cell;
    drawn.code = code;
    CellLook look = lookOf(drawn, ColourDepth::sixteen);
    return {look.glyph, look.fg, look.bg, look.bold, look.blink, look.reverse};
}

bool looksAlike(const ShownCell& a, const ShownCell& b) {
    // A reversed blank is left out because its foreground shows as the fill.
    bool blank = a.glyph == U' ' && b.glyph == U' ' && !a.reverse && !b.reverse;
    if (blank) return a.bg == b.bg;
    return a.glyph == b.glyph && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold &&
           a.blink == b.blink && a.reverse == b.reverse;
}

std::size_t utf8Length(char32_t glyph) {
    std::string bytes;
    Cp437::appendUtf8(bytes, glyph);
    return bytes.size();
}

// ESC [ row ; col H
std::size_t addressLength(int row, int col) {
    // The 4 is ESC, [, ; and H: row 12, column 5 costs 4 + 2 + 1 = 7 bytes.
    return 4 + std::to_string(row).size() + std::to_string(col).size();
}

}  // namespace

ShownScreen blankTerminal() { return ShownScreen{}; }

ShownScreen shownScreen(const TextScreen& screen) {
    ShownScreen out;
    // 1 at width 80, 2 at width 40, where column 3 fills indexes 4 and 5.
    int span = terminalColumns / screen.width();
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int col = 1; col <= screen.width(); ++col) {
            const Cell& cell = screen.cell(row, col);
            auto& line = out.cells[row - 1];
            int at = (col - 1) * span;
            if (span == 1) {
                line[at] = shown(cell, cell.code);
                continue;
            }
            CellHalves halves = halvesOf(cell.code);
            line[at] = shown(cell, halves.left);
            line[at + 1] = shown(cell, halves.right);
        }
    }
    out.cursorRow = screen.row();
    // The column is held to the width first, so at width 40 a cursor at column 41 counts as 40 and
    // lands on terminal column 79.
    out.cursorCol = (std::min(screen.col(), screen.width()) - 1) * span + 1;
    out.cursorVisible = screen.cursorVisible();
    return out;
}

std::size_t leastBytes(const ShownScreen& before, const ShownScreen& after) {
    std::size_t bytes = 0;
    bool inRun = false;
    int row = before.cursorRow;  // where the terminal's writing stands
    int col = before.cursorCol;
    for (int r = 1; r <= TextScreen::rows; ++r) {
        for (int c = 1; c <= terminalColumns; ++c) {
            const ShownCell& now = after.cells[r - 1][c - 1];
            if (looksAlike(before.cells[r - 1][c - 1], now)) {
                inRun = false;
                continue;
            }
            if (!inRun) bytes += addressLength(r, c);
            inRun = true;
            bytes += utf8Length(now.glyph);
            row = r;
            // After a change in column 80 this is 81, which matches no column shownScreen gives,
            // so a visible cursor then costs an address.
            col = c + 1;
        }
    }
    if (after.cursorVisible && (row != after.cursorRow || col != after.cursorCol)) {
        bytes += addressLength(after.cursorRow, after.cursorCol);
    }
    if (after.cursorVisible != before.cursorVisible) bytes += visibilitySwitch;
    return bytes;
}
