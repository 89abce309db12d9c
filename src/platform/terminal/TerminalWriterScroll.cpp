// Scrolls of the print area as the terminal's own scrolls, where that is shorter.
#include "platform/terminal/TerminalWriter.h"

#include <algorithm>

#include "console/screen/Cp437.h"
#include "platform/terminal/TerminalWriterCells.h"

using writerCells::erasable;

// Where the rows a scroll brings in cannot be erased in their look (no
// background colour erase, or bright blanks on 8 colours), they are written
// whole, which can cost more than drawing the moved cells where they now
// stand: the frame is made both ways and the shorter sent. The frame without
// the scroll is made only when it can be the shorter.
void TerminalWriter::drawEitherWay(const TextScreen& screen) {
    int before = live_;
    int scrolled = 1 - before;
    shareRows();
    Shown state = shownState();
    live_ = scrolled;
    applyScrolls(screen);
    drawChanges(screen, false);
    if (leastWithoutScroll(screen, before, out_.size()) > out_.size()) {
        keepRows(scrolled);
        return;
    }
    std::string byScrolling = out_;
    Shown scrolledState = shownState();
    live_ = before;
    restore(state);
    out_.clear();
    drawChanges(screen, false);
    if (byScrolling.size() < out_.size()) {
        keepRows(scrolled);
        restore(scrolledState);
        out_ = byScrolling;
    } else {
        keepRows(before);
    }
}

// At least the bytes a frame without the scroll would send, counted until
// they pass `enough`. A draw covers cells alike, so every cell that differs
// from what the terminal showed and starts a run of alike cells begins one,
// which sends at least one byte, its glyph where it is not erased; a glyph
// that can be neither erased nor repeated is sent for every cell that differs.
// As in a draw, only the cells of a row that changed since it was drawn can
// differ.
std::size_t TerminalWriter::leastWithoutScroll(const TextScreen& screen, int before,
                                               std::size_t enough) const {
    int span = columns / screen.width();
    std::size_t least = 0;
    Row& want = want_;
    for (int row = 1; row <= rows && least <= enough; ++row) {
        if (screen.rowChanged(row) <= seenChanges_) continue;
        int first = 0;
        int last = 0;
        const RowCells& was = rowIn(before, row - 1);
        if (!changedSpan(screen, row, was.drawnFrom, was.drawnKnown, first, last)) continue;
        int from = (first - 1) * span;
        wantedFrom(screen, row, from, last * span, want);
        const Row& have = was.shown;
        // The cell before the span is unchanged: it shows as wanted.
        if (from > 0) want[from - 1] = have[from - 1];
        for (int col = from; col < last * span; ++col) {
            bool lastCell = row == lines_ && col == columns - 1 && strings_.lastColumnWraps;
            const TerminalCell& cell = want[col];
            if (lastCell || have[col] == cell) continue;
            bool erases = canErase(cell);
            bool repeats = canRepeat(cell);
            bool startsRun = col == 0 || !(want[col - 1] == cell);
            if (erases) {
                least += startsRun ? 1 : 0;
            } else if (startsRun || !repeats) {
                least += static_cast<std::size_t>(Cp437::utf8Length(cell.glyph));
            }
        }
    }
    return least;
}

// The scrolls since the last frame, as the terminal's own scrolls, so that
// the rows they moved need no drawing. When more scrolls came than are kept,
// the rows are drawn instead.
void TerminalWriter::applyScrolls(const TextScreen& screen) {
    std::uint64_t last = screen.scrolls();
    if (last == 0 || last - seenScrolls_ >= TextScreen::keptScrolls) return;
    for (std::uint64_t n = std::max<std::uint64_t>(seenScrolls_, 1); n <= last; ++n) {
        const TextScreen::Scroll& area = screen.scroll(n);
        int count = area.count - (n == seenScrolls_ ? seenScrollCount_ : 0);
        if (count > 0) scroll(screen, area, count);
    }
}

void TerminalWriter::scroll(const TextScreen& screen, const TextScreen::Scroll& area, int count) {
    int top = area.top - 1;
    int bottom = area.bottom - 1;
    bool wholeHeight = top == 0 && bottom == lines_ - 1;
    bool canScroll = !strings_.index.empty() || !strings_.indexMany.empty();
    if (count > bottom - top || !canScroll || (!wholeHeight && strings_.scrollRegion.empty())) {
        return;
    }
    // Where the terminal erases in the pen's colours, the rows that come in
    // take them: the colours the last of them is to have, or where those
    // cannot be erased (bold or blinking blanks, glyphs), the colours the
    // pen has, as switching the pen and back would be for nothing.
    // Elsewhere they come in the terminal's own, whatever the pen; and so
    // in a wider terminal, where they reach beside the screen.
    TerminalCell blank = erased(-1);
    if (strings_.backColourErase && terminalWidth_ != columns) {
        penTo(blank);
    } else if (strings_.backColourErase) {
        Row& want = want_;
        wantedFrom(screen, area.bottom, columns - 1, columns, want);
        if (erasable(want[columns - 1])) {
            blank = want[columns - 1];
            penTo(blank);
        } else if (penKnown_ && !pen_.reverse) {
            blank.fg = static_cast<std::int8_t>(pen_.fg);
            blank.bg = static_cast<std::int8_t>(pen_.bg);
        } else {
            penTo(blank);
        }
    }
    wrapRow_ = -1;
    if (!wholeHeight) out_ += region(top, bottom);
    cursorRow_ = cursorCol_ = -1;
    bool many = !strings_.indexMany.empty() && (count > 1 || strings_.index.empty());
    if (many) {
        out_ += indexes_.at(count, strings_.indexMany, count);
    } else {
        moveTo(bottom, 0);
        for (int i = 0; i < count; ++i) out_ += strings_.index;
    }
    if (!wholeHeight) out_ += region(0, lines_ - 1);
    cursorRow_ = cursorCol_ = -1;
    // The rows move as slots; the slots of those scrolled out come back in,
    // written whole.
    std::rotate(slots_[live_].begin() + top, slots_[live_].begin() + top + count,
                slots_[live_].begin() + bottom + 1);
    for (int r = bottom - count + 1; r <= bottom; ++r) changing(r, false).fill(blank);
}

// The scroll region string for terminal rows top to bottom, filled in once
// for the rows of the screen.
std::string_view TerminalWriter::region(int top, int bottom) {
    if (bottom >= rows) {
        regionBeyond_ = filled(strings_.scrollRegion, top, bottom);
        return regionBeyond_;
    }
    return regions_.at(static_cast<std::size_t>(top * rows + bottom), strings_.scrollRegion, top,
                       bottom);
}
