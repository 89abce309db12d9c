/*
 * Turns grids of cells into IRC message lines, sending a colour code only where the next character
 * would otherwise look wrong. The colours in force and the byte count outlive a call, so a row in
 * pieces becomes one line, and both are reset after its line feed. An overlong line is still
 * written, but counted for the closing note.
 */
#include "export/IrcWriter.h"

#include <array>

#include "console/screen/Cp437.h"
#include "export/ColourRuns.h"

namespace {
// mIRC's colours by number: 0 white, 1 black, 2 navy, 3 green, 4 red,
// 5 maroon, 6 purple, 7 orange, 8 yellow, 9 light green, 10 teal,
// 11 light cyan, 12 light blue, 13 pink, 14 grey, 15 light grey.
constexpr std::array<int, 16> mircColours = {1, 2, 3, 10, 5, 6, 7, 15, 14, 12, 9, 11, 4, 13, 8, 0};

constexpr char colourCode = '\x03';
constexpr int noColour = -1;
constexpr unsigned char fullBlock = 219;

// Two digits even below 10, so that a digit in the text that follows is not read as part of the
// number: 2 becomes 02.
void appendNumber(std::string& out, int colour) {
    out += static_cast<char>('0' + colour / 10);
    out += static_cast<char>('0' + colour % 10);
}

}  // namespace

void IrcWriter::LineColours::show(const Cell& cell, std::string& out) {
    unsigned char code = shownCode(cell);
    int wantedFg = ircColour(cell.fg);
    int wantedBg = ircColour(cell.bg);
    bool fgRight = code == ' ' || fg == wantedFg;
    bool bgRight = code == fullBlock || bg == wantedBg;
    if (fgRight && bgRight) return;
    // The code cannot carry a background without a foreground, so a blank repeats the one in force
    // and takes its own only when the line has none yet.
    if (code != ' ' || fg == noColour) fg = wantedFg;
    out += colourCode;
    appendNumber(out, fg);
    // A comma straight after the foreground would start a background.
    if (bgRight && code != ',') return;
    bg = wantedBg;
    out += ',';
    appendNumber(out, bg);
}

int ircColour(int pcColour) {
    return mircColours[static_cast<std::size_t>(pcColour & 15)];
}

void IrcWriter::rows(const CellGrid& grid, std::string& out) {
    for (int row = 1; row <= grid.rows(); ++row) {
        std::size_t start = out.size();
        for (int col = 1; col <= grid.width(); ++col) {
            const Cell& cell = grid.at(row, col);
            colours_.show(cell, out);
            Cp437::appendUtf8(out, Cp437::toUnicode(shownCode(cell)));
        }
        // Bytes, not columns: colour codes and multi-byte characters count too.
        lineBytes_ += out.size() - start;
        if (grid.continues()) continue;
        if (lineBytes_ == 0) {
            colours_.show(grid.blank(), out);
            out += ' ';
        }
        if (lineBytes_ > lineLimit) ++longRows_;
        out += '\n';
        colours_ = {};
        lineBytes_ = 0;
    }
}

std::string IrcWriter::shortcomings() const {
    if (longRows_ == 0) return {};
    return std::to_string(longRows_) + (longRows_ == 1 ? " row is" : " rows are") +
           " longer than " + std::to_string(lineLimit) +
           " bytes and will not fit in one IRC message; a narrower -w keeps them shorter";
}
