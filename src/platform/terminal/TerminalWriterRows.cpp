// Drawing the cells of a row that differ from what the terminal shows.
#include "platform/terminal/TerminalWriter.h"

#include <algorithm>
#include <cstring>

#include "console/screen/Cp437.h"
#include "platform/terminal/TerminalWriterCells.h"

using writerCells::erasable;
using writerCells::alikeAtOnce;
using writerCells::cellsAtOnce;
using writerCells::firstUnlike;
using writerCells::twoCells;

namespace {

// Cells are compared eight at a time, then two at a time.
bool twoAlike(const Cell* a, const Cell* b) { return twoCells(a) == twoCells(b); }

// The first of the cells [from, to) where the two rows differ, or `to`.
int firstDifference(const Cell* a, const Cell* b, int from, int to) {
    while (from + cellsAtOnce <= to && alikeAtOnce(a + from, b + from)) from += cellsAtOnce;
    for (; from + 2 <= to; from += 2) {
        if (!twoAlike(a + from, b + from)) return a[from] == b[from] ? from + 1 : from;
    }
    return from < to && a[from] == b[from] ? to : from;
}

// The last of the cells [from, to) where the two rows differ; there is one.
int lastDifference(const Cell* a, const Cell* b, int from, int to) {
    while (to - cellsAtOnce > from && alikeAtOnce(a + to - cellsAtOnce, b + to - cellsAtOnce)) {
        to -= cellsAtOnce;
    }
    for (; to - 2 >= from; to -= 2) {
        if (!twoAlike(a + to - 2, b + to - 2)) return a[to - 1] == b[to - 1] ? to - 2 : to - 1;
    }
    return to - 1;
}

}  // namespace

// The screen columns [first, last] of a row that can differ from what the
// terminal shows: where the row was drawn whole before, only the cells that
// changed since; false where none did.
bool TerminalWriter::changedSpan(const TextScreen& screen, int row, const ModelRow& drawn,
                                 bool known, int& first, int& last) const {
    first = 1;
    last = screen.width();
    if (!known) return true;
    // The cells beyond the columns changed since the last frame are as drawn.
    int from = 0;
    int to = last;
    int spanFrom = 0;
    int spanTo = 0;
    if (screen.changedColumns(row, seenChanges_, spanFrom, spanTo)) {
        from = std::min(spanFrom - 1, last);
        to = std::min(spanTo, last);
    }
    const Cell* now = &screen.cell(row, 1);
    from = firstDifference(now, drawn.data(), from, to);
    if (from >= to) return false;
    first = from + 1;
    last = lastDifference(now, drawn.data(), from, to) + 1;
    return true;
}

// Draws the cells of a row that differ from what the terminal shows: the
// look is worked out and compared only over the cells that can differ.
void TerminalWriter::drawRow(const TextScreen& screen, int row, bool whole) {
    int span = columns / screen.width();
    const RowCells& shown = shownRow(row - 1);
    int first = 0;
    int last = 0;
    if (!changedSpan(screen, row, shown.drawnFrom, !whole && shown.drawnKnown, first, last)) return;
    bool nothingDiffers = showsFilled(screen, row, first, last);
    RowCells& cells = changing(row - 1);
    if (!nothingDiffers) {
        cells.filled = false;
        Row& want = want_;
        wantedFrom(screen, row, (first - 1) * span, last * span, want);
        Row& have = cells.shown;
        // The last cell of the terminal is left alone where writing it would scroll.
        int to = last * span;
        if (row == lines_ && strings_.lastColumnWraps) to = std::min(to, columns - 1);
        for (int col = (first - 1) * span; col < to;) {
            if (have[col] == want[col]) {
                ++col;
                continue;
            }
            col = drawFrom(row - 1, col, to, want, have);
        }
    }
    std::copy(&screen.cell(row, first), &screen.cell(row, last) + 1,
              cells.drawnFrom.begin() + first - 1);
    cells.drawnKnown = true;
}

// The screen columns [first, last] of a row are one cell whose look the
// terminal already shows all along the row, as a clear or a scroll left it
// (only at the full width): the rows a scroll brings in are mostly so.
bool TerminalWriter::showsFilled(const TextScreen& screen, int row, int first, int last) const {
    const RowCells& shown = shownRow(row - 1);
    if (!shown.filled || screen.width() != columns) return false;
    const Cell* cells = &screen.cell(row, 1);
    const Cell& one = cells[first - 1];
    return shownCell(one, one.code) == shown.shown[0] && firstUnlike(cells, first, last, one) == last;
}

// Draws from a cell that differs; returns the column after what was drawn.
int TerminalWriter::drawFrom(int row, int col, int to, const Row& want, Row& have) {
    const TerminalCell& first = want[col];
    if (canErase(first)) {
        int end = col;
        int differing = 0;
        int lastDiffering = col;
        while (end < columns && want[end] == first) {
            if (have[end] != want[end]) {
                ++differing;
                lastDiffering = end;
            }
            ++end;
        }
        if (eraseRun(row, col, end, lastDiffering + 1, differing, want, have)) return end;
    }
    if (canRepeat(first) && repeatRun(row, col, want, have)) {
        return cursorCol_ < 0 ? columns : cursorCol_;
    }
    return putGlyphs(row, col, to, want, have);
}

// Erases the run of blanks [col, end), of which [col, needed) holds every
// cell that differs: to the end of the line, or a counted erase of the
// cells needed when that is shorter than writing them and moving on.
bool TerminalWriter::eraseRun(int row, int col, int end, int needed, int differing,
                              const Row& want, Row& have) {
    const TerminalCell& blank = want[col];
    bool toLineEnd = end == columns && !strings_.eraseLine.empty() && erasesToEdge(blank) &&
                     differing > static_cast<int>(strings_.eraseLine.size());
    constexpr int shortestWorthCounting = 8;
    int count = needed - col;
    std::string_view counted = !toLineEnd && count >= shortestWorthCounting
                                   ? erasures_.at(count, strings_.eraseChars, count)
                                   : std::string_view{};
    bool worthCounting = !counted.empty() && count > static_cast<int>(counted.size()) + 4;
    if (!toLineEnd && !worthCounting) return false;
    if (!toLineEnd) end = needed;
    moveTo(row, col);
    penTo(blank);
    out_ += toLineEnd ? std::string_view{strings_.eraseLine} : counted;
    std::fill(have.begin() + col, have.begin() + end, blank);
    return true;
}

// A glyph repeated along the row as far as the cells differ, with the
// repeat string where that is shorter; only for a glyph that can be repeated.
bool TerminalWriter::repeatRun(int row, int col, const Row& want, Row& have) {
    const TerminalCell& first = want[col];
    int end = col + 1;
    for (int next = end; next < columns && want[next] == first; ++next) {
        if (have[next] != first) end = next + 1;
    }
    constexpr int shortestWorthRepeating = 5;  // the glyph, ESC [ n b
    if (end - col <= shortestWorthRepeating) return false;
    std::string_view repeat = repeated(first.glyph, end - col);
    if (end - col <= static_cast<int>(repeat.size())) return false;
    moveForGlyph(row, col);
    penTo(first);
    out_ += repeat;
    std::fill(have.begin() + col, have.begin() + end, first);
    cursorCol_ = end < columns ? end : -1;
    if (cursorCol_ < 0) {
        cursorRow_ = -1;
        wrapRow_ = row;
    }
    return true;
}

std::string_view TerminalWriter::repeated(char32_t glyph, int count) {
    if (glyph != repeatsOf_) {
        repeats_ = FilledStrings(columns + 1);
        repeatsOf_ = glyph;
    }
    return repeats_.at(count, strings_.repeatChar, static_cast<int>(glyph), count);
}

// Writes the glyph of a cell and of the cells after it, before `to`, for
// as long as they differ from what the terminal shows and take neither
// another pen nor an erase or a repeat: each of them would go on where the
// one before left the cursor. The bytes of the run go out in one append.
int TerminalWriter::putGlyphs(int row, int col, int to, const Row& want, Row& have) {
    moveForGlyph(row, col);
    penTo(want[col]);
    std::array<char, columns * Cp437::maxUtf8Bytes> bytes;
    char* end = bytes.data();
    int next = col;
    // A cell like the one before, which the run took, goes on as it did.
    auto goesOn = [&](int at) {
        const TerminalCell& cell = want[at];
        if (at - 1 > col && cell == want[at - 1]) return true;
        return cell.glyph >= 128 ? sameLook(cell, want[col]) : goesOnInRun(cell);
    };
    do {
        end = Cp437::putUtf8(end, want[next].glyph);
        have[next] = want[next];
        ++next;
    } while (next < to && have[next] != want[next] && goesOn(next));
    out_.append(bytes.data(), static_cast<std::size_t>(end - bytes.data()));
    // After the last column the terminal waits to wrap: the position is its own.
    if (next < columns) {
        cursorCol_ = next;
    } else {
        cursorRow_ = cursorCol_ = -1;
        wrapRow_ = row;
    }
    return next;
}

TerminalCell TerminalWriter::erased(int bg) const {
    TerminalCell blank;
    blank.bg = static_cast<std::int8_t>(bg);
    return blank;
}

bool TerminalWriter::canErase(const TerminalCell& cell) const {
    if (!erasable(cell)) return false;
    return strings_.backColourErase || (cell.bg < 0 && cell.fg < 0);
}
