// Drawing on a cleared terminal, where that is shorter than drawing the changes.
#include "platform/terminal/TerminalWriter.h"

#include <algorithm>

#include "platform/terminal/TerminalWriterCells.h"

using writerCells::erasable;

namespace {

// A glyph never drawn: a cell whose content is not known.
constexpr char32_t unknownGlyph = 0xFFFF;

}  // namespace

// A frame that changes nearly every row (the end of a wipe, a new screen)
// can be shorter on a cleared terminal, cleared in the look most of its
// blanks have: that frame is made too where it can be the shorter, and the
// shorter sent.
void TerminalWriter::drawOrClear(const TextScreen& screen, bool whole) {
    constexpr int mostRowsKept = 4;
    int kept = 0;
    for (int row = 1; row <= rows && kept <= mostRowsKept && !whole; ++row) {
        if (screen.rowChanged(row) <= seenChanges_) ++kept;
    }
    if (kept > mostRowsKept || strings_.clear.empty()) {
        drawChanges(screen, whole);
        return;
    }
    int drawn = live_;
    int cleared = 1 - drawn;
    Shown state = shownState();
    drawChanges(screen, whole);
    TerminalCell blank = clearedBlank(screen);
    if (leastOnCleared(screen, blank, out_.size()) >= out_.size()) return;
    std::string byDrawing = out_;
    Shown drawnState = shownState();
    // The cleared terminal's rows are written whole: they start from the
    // drawn ones, each taking a slot of its own as it is cleared.
    shareRows();
    live_ = cleared;
    restore(state);
    out_.clear();
    clearAll(screen);
    drawChanges(screen, true);
    if (byDrawing.size() <= out_.size()) {
        keepRows(drawn);
        restore(drawnState);
        out_ = byDrawing;
    } else {
        keepRows(cleared);
    }
}

// At least the bytes of a frame drawn on a terminal cleared to the blank,
// counted until they pass `enough`: the clear, and a byte for every run of
// alike cells that is not that blank.
std::size_t TerminalWriter::leastOnCleared(const TextScreen& screen, const TerminalCell& blank,
                                           std::size_t enough) const {
    std::size_t least = strings_.clear.size();
    Row& want = want_;
    for (int row = 1; row <= rows && least <= enough; ++row) {
        wantedRow(screen, row, want);
        for (int col = 0; col < columns; ++col) {
            bool startsRun = col == 0 || !(want[col - 1] == want[col]);
            if (startsRun && !(want[col] == blank)) ++least;
        }
    }
    return least;
}

// Clears the terminal in the colours of the blanks most of the screen has,
// where the clear leaves them; else in the terminal's own.
void TerminalWriter::clearAll(const TextScreen& screen) {
    penKnown_ = false;
    if (strings_.clear.empty()) {
        fillRows(TerminalCell{unknownGlyph});
        return;
    }
    TerminalCell blank = clearedBlank(screen);
    penTo(blank);
    out_ += strings_.clear;
    wrapRow_ = -1;
    fillRows(blank);
    cursorRow_ = cursorCol_ = 0;
}

void TerminalWriter::fillRows(const TerminalCell& cell) {
    for (int row = 0; row < rows; ++row) changing(row, false).fill(cell);
}

// Beside and below the screen the terminal keeps its own colours: the clear
// of a larger terminal is in them.
TerminalCell TerminalWriter::clearedBlank(const TextScreen& screen) const {
    TerminalCell blank = erased(-1);
    if (strings_.backColourErase && fillsTerminal()) {
        constexpr int shades = 17;  // -1 to 15
        std::array<int, shades * shades> counts{};
        Row& want = want_;
        for (int row = 1; row <= rows; ++row) {
            wantedRow(screen, row, want);
            for (const TerminalCell& c : want) {
                if (erasable(c)) ++counts[(c.fg + 1) * shades + c.bg + 1];
            }
        }
        int most = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
        if (counts[most] > 0) {
            blank.fg = static_cast<std::int8_t>(most / shades - 1);
            blank.bg = static_cast<std::int8_t>(most % shades - 1);
        }
    }
    return blank;
}
