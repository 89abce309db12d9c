#include "platform/terminal/TerminalWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/screen/Cp437.h"

namespace {

// A glyph never drawn: a cell whose content is not known.
constexpr char32_t unknownGlyph = 0xFFFF;
// Back spaces are worth sending instead of a counted move up to this many.
constexpr int mostBackSpaces = 4;

bool isBlank(const TerminalCell& c) { return c.glyph == U' ' && !c.reverse; }

// A blank that an erase can leave: the pen's colours and no other attribute.
bool erasable(const TerminalCell& c) { return isBlank(c) && !c.bold && !c.blink; }

// Cells compared two at a time, eight bytes at once.
std::uint64_t twoCells(const Cell* at) {
    std::uint64_t both;
    std::memcpy(&both, at, sizeof both);
    return both;
}

bool fourAlike(const Cell* a, const Cell* b) {
    return ((twoCells(a) ^ twoCells(b)) | (twoCells(a + 2) ^ twoCells(b + 2))) == 0;
}

// The first of the cells [from, to) where the two rows differ, or `to`.
int firstDifference(const Cell* a, const Cell* b, int from, int to) {
    while (from + 4 <= to && fourAlike(a + from, b + from)) from += 4;
    while (from < to && a[from] == b[from]) ++from;
    return from;
}

// The last of the cells [from, to) where the two rows differ; there is one.
int lastDifference(const Cell* a, const Cell* b, int from, int to) {
    while (to - 4 > from && fourAlike(a + to - 4, b + to - 4)) to -= 4;
    while (a[to - 1] == b[to - 1]) --to;
    return to - 1;
}

// The first of the cells [from, to) that is not `like`, or `to`.
int firstUnlike(const Cell* cells, int from, int to, const Cell& like) {
    const Cell pair[2] = {like, like};
    std::uint64_t both = twoCells(pair);
    while (from + 1 < to && twoCells(cells + from) == both) from += 2;
    while (from < to && cells[from] == like) ++from;
    return from;
}

int utf8Length(char32_t glyph) {
    if (glyph < 0x80) return 1;
    if (glyph < 0x800) return 2;
    return glyph < 0x10000 ? 3 : 4;
}

// With too few colour pairs for every combination, the usual light grey on
// black shows in the terminal's own colours, as it always has.
bool greyInOwnColours(ColourDepth depth, int pairs) {
    constexpr int combinations = 16 * 8;
    int wanted = depth == ColourDepth::sixteen ? combinations : combinations / 2;
    return depth != ColourDepth::mono && pairs <= wanted;
}

}  // namespace

TerminalWriter::TerminalWriter(TerminalStrings strings, ColourDepth depth)
    : strings_(std::move(strings)),
      depth_(depth),
      greyIsDefault_(greyInOwnColours(depth, strings_.pairs)) {
    makeLooks();
}

// The look of a cell by the rules of lookOf, taken from tables made once:
// it is worked out for every changed cell of every frame.
TerminalCell TerminalWriter::shownCell(const Cell& cell, std::uint8_t code) const {
    if (cell.fg >= 16 || cell.bg >= 8) return lookedUp(cell, code);
    TerminalCell out = looks_[attributeOf(cell)];
    if (out.glyph == showsCode) out.glyph = glyphs_[code];
    return out;
}

TerminalCell TerminalWriter::lookedUp(const Cell& cell, std::uint8_t code) const {
    Cell drawn = cell;
    drawn.code = code;
    CellLook look = lookOf(drawn, depth_);
    TerminalCell out{look.glyph, -1, -1, look.bold, look.blink, look.reverse};
    bool ownColours = depth_ == ColourDepth::mono || (greyIsDefault_ && look.fg == 7 && look.bg == 0);
    if (!ownColours) {
        out.fg = look.fg;
        out.bg = look.bg;
    }
    return out;
}

// For every colour attribute its look, with the glyph marked as the code's
// own where the attribute shows it; and every code's glyph.
void TerminalWriter::makeLooks() {
    for (int code = 0; code < 256; ++code) {
        glyphs_[code] = lookedUp(Cell{}, static_cast<std::uint8_t>(code)).glyph;
    }
    constexpr std::uint8_t probe = 'A';
    for (int at = 0; at < 256; ++at) {
        Cell cell{probe, static_cast<std::uint8_t>(at & 15), static_cast<std::uint8_t>((at >> 4) & 7),
                  (at & 128) != 0};
        TerminalCell look = lookedUp(cell, probe);
        if (look.glyph == glyphs_[probe]) look.glyph = showsCode;
        looks_[attributeOf(cell)] = look;
    }
}

void TerminalWriter::wantedRow(const TextScreen& screen, int row, Row& out) const {
    wantedFrom(screen, row, 0, columns, out);
}

// The cells of a screen row in the terminal columns [from, to), and on past
// them for as long as they go on alike, up to the first that differs: as far
// as a run of alike cells that starts before `to` can reach.
void TerminalWriter::wantedFrom(const TextScreen& screen, int row, int from, int to,
                                Row& out) const {
    if (screen.width() != columns) {
        for (int col = from / 2 + 1; col <= screen.width(); ++col) {
            const Cell& cell = screen.cell(row, col);
            CellHalves halves = halvesOf(cell.code);
            out[(col - 1) * 2] = shownCell(cell, halves.left);
            out[(col - 1) * 2 + 1] = shownCell(cell, halves.right);
        }
        return;
    }
    // Rows hold long runs of one cell: its look is worked out once a run.
    const Cell* cells = &screen.cell(row, 1);
    Cell last = cells[from];
    TerminalCell lastShown = shownCell(last, last.code);
    int at = from;
    for (; at < to; ++at) {
        if (!(cells[at] == last)) {
            last = cells[at];
            lastShown = shownCell(last, last.code);
        }
        out[at] = lastShown;
    }
    while (at < columns) {
        int end = firstUnlike(cells, at, columns, last);
        std::fill(out.begin() + at, out.begin() + end, lastShown);
        if (end == columns) return;
        last = cells[end];
        TerminalCell shown = shownCell(last, last.code);
        out[end] = shown;
        if (!(shown == lastShown)) return;
        at = end + 1;
    }
}

void TerminalWriter::forget() {
    known_ = false;
    cells_[live_].drawnKnown.fill(false);
    wrapRow_ = -1;
    penKnown_ = false;
    cursorRow_ = cursorCol_ = -1;
    visibility_ = -1;
    shape_ = 0;
}

const std::string& TerminalWriter::frame(const TextScreen& screen) {
    out_.clear();
    bool whole = !known_ || screen.changes() < seenChanges_ || screen.width() != width_;
    bool scrolled = !whole && screen.scrolls() > 0 &&
                    (screen.scrolls() > seenScrolls_ ||
                     screen.scroll(seenScrolls_).count > seenScrollCount_);
    if (!known_) clearAll(screen);
    if (scrolled) {
        drawEitherWay(screen);
    } else if (known_) {
        drawOrClear(screen, whole);
    } else {
        drawChanges(screen, whole);
    }
    known_ = true;
    width_ = screen.width();
    seenChanges_ = screen.changes();
    seenScrolls_ = screen.scrolls();
    seenScrollCount_ = seenScrolls_ > 0 ? screen.scroll(seenScrolls_).count : 0;
    return out_;
}

void TerminalWriter::drawChanges(const TextScreen& screen, bool whole) {
    for (int row = 1; row <= rows; ++row) {
        if (whole || screen.rowChanged(row) > seenChanges_) drawRow(screen, row, whole);
    }
    placeCursor(screen);
}

// Where the rows a scroll brings in cannot be erased in their look (no
// background colour erase, or bright blanks on 8 colours), they are written
// whole, which can cost more than drawing the moved cells where they now
// stand: the frame is made both ways and the shorter sent. The frame without
// the scroll is made only when it can be the shorter.
void TerminalWriter::drawEitherWay(const TextScreen& screen) {
    int before = live_;
    int scrolled = 1 - before;
    cells_[scrolled] = cells_[before];
    Shown state = shownState();
    live_ = scrolled;
    applyScrolls(screen);
    drawChanges(screen, false);
    if (leastWithoutScroll(screen, cells_[before], out_.size()) > out_.size()) return;
    std::string byScrolling = out_;
    Shown scrolledState = shownState();
    live_ = before;
    restore(state);
    out_.clear();
    drawChanges(screen, false);
    if (byScrolling.size() < out_.size()) {
        live_ = scrolled;
        restore(scrolledState);
        out_ = byScrolling;
    }
}

// A frame that changes nearly every row (the end of a wipe, a new screen)
// can be shorter on a cleared terminal, cleared in the look most of its
// blanks have: that frame is made too where it can be the shorter, and the
// shorter sent.
void TerminalWriter::drawOrClear(const TextScreen& screen, bool whole) {
    constexpr int mostRowsKept = 4;
    int changed = 0;
    for (int row = 1; row <= rows; ++row) {
        if (whole || screen.rowChanged(row) > seenChanges_) ++changed;
    }
    if (changed < rows - mostRowsKept || strings_.clear.empty()) {
        drawChanges(screen, whole);
        return;
    }
    int drawn = live_;
    int cleared = 1 - drawn;
    cells_[cleared] = cells_[drawn];
    Shown state = shownState();
    drawChanges(screen, whole);
    TerminalCell blank = clearedBlank(screen);
    if (leastOnCleared(screen, blank, out_.size()) >= out_.size()) return;
    std::string byDrawing = out_;
    Shown drawnState = shownState();
    live_ = cleared;
    restore(state);
    out_.clear();
    clearAll(screen);
    drawChanges(screen, true);
    if (byDrawing.size() <= out_.size()) {
        live_ = drawn;
        restore(drawnState);
        out_ = byDrawing;
    }
}

// At least the bytes of a frame drawn on a terminal cleared to the blank,
// counted until they pass `enough`: the clear, and a byte for every run of
// alike cells that is not that blank.
std::size_t TerminalWriter::leastOnCleared(const TextScreen& screen, const TerminalCell& blank,
                                           std::size_t enough) const {
    std::size_t least = strings_.clear.size();
    Row want;
    for (int row = 1; row <= rows && least <= enough; ++row) {
        wantedRow(screen, row, want);
        for (int col = 0; col < columns; ++col) {
            bool startsRun = col == 0 || !(want[col - 1] == want[col]);
            if (startsRun && !(want[col] == blank)) ++least;
        }
    }
    return least;
}

// At least the bytes a frame without the scroll would send, counted until
// they pass `enough`. A draw covers cells alike, so every cell that differs
// from what the terminal showed and starts a run of alike cells begins one,
// which sends at least one byte, its glyph where it is not erased; a glyph
// that can be neither erased nor repeated is sent for every cell that differs.
// As in a draw, only the cells of a row that changed since it was drawn can
// differ.
std::size_t TerminalWriter::leastWithoutScroll(const TextScreen& screen, const Cells& before,
                                               std::size_t enough) const {
    int span = columns / screen.width();
    std::size_t least = 0;
    Row want;
    for (int row = 1; row <= rows && least <= enough; ++row) {
        if (screen.rowChanged(row) <= seenChanges_) continue;
        int first = 0;
        int last = 0;
        bool known = before.drawnKnown[row - 1];
        if (!changedSpan(screen, row, before.drawnFrom[row - 1], known, first, last)) continue;
        int from = (first - 1) * span;
        wantedFrom(screen, row, from, last * span, want);
        const Row& have = before.shown[row - 1];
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
                least += static_cast<std::size_t>(utf8Length(cell.glyph));
            }
        }
    }
    return least;
}

TerminalWriter::Shown TerminalWriter::shownState() const {
    return Shown{pen_, penKnown_, cursorRow_, cursorCol_, visibility_, shape_, wrapRow_};
}

void TerminalWriter::restore(const Shown& state) {
    pen_ = state.pen;
    penKnown_ = state.penKnown;
    cursorRow_ = state.cursorRow;
    cursorCol_ = state.cursorCol;
    visibility_ = state.visibility;
    shape_ = state.shape;
    wrapRow_ = state.wrapRow;
}

// Clears the terminal in the colours of the blanks most of the screen has,
// where the clear leaves them; else in the terminal's own.
void TerminalWriter::clearAll(const TextScreen& screen) {
    penKnown_ = false;
    cells_[live_].drawnKnown.fill(false);
    if (strings_.clear.empty()) {
        for (Row& r : cells_[live_].shown) r.fill(TerminalCell{unknownGlyph});
        return;
    }
    TerminalCell blank = clearedBlank(screen);
    penTo(blank);
    out_ += strings_.clear;
    wrapRow_ = -1;
    for (Row& r : cells_[live_].shown) r.fill(blank);
    cursorRow_ = cursorCol_ = 0;
}

TerminalCell TerminalWriter::clearedBlank(const TextScreen& screen) const {
    TerminalCell blank = erased(-1);
    if (strings_.backColourErase) {
        constexpr int shades = 17;  // -1 to 15
        std::array<int, shades * shades> counts{};
        Row want;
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

TerminalCell TerminalWriter::erased(int bg) const {
    TerminalCell blank;
    blank.bg = static_cast<std::int8_t>(bg);
    return blank;
}

bool TerminalWriter::canErase(const TerminalCell& cell) const {
    if (!erasable(cell)) return false;
    return strings_.backColourErase || (cell.bg < 0 && cell.fg < 0);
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
    // Elsewhere they come in the terminal's own, whatever the pen.
    TerminalCell blank = erased(-1);
    if (strings_.backColourErase) {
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
    Cells& cells = cells_[live_];
    std::move(cells.shown.begin() + top + count, cells.shown.begin() + bottom + 1,
              cells.shown.begin() + top);
    std::move(cells.drawnFrom.begin() + top + count, cells.drawnFrom.begin() + bottom + 1,
              cells.drawnFrom.begin() + top);
    std::move(cells.drawnKnown.begin() + top + count, cells.drawnKnown.begin() + bottom + 1,
              cells.drawnKnown.begin() + top);
    for (int r = bottom - count + 1; r <= bottom; ++r) {
        cells.shown[r].fill(blank);
        cells.drawnKnown[r] = false;
    }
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

// The screen columns [first, last] of a row that can differ from what the
// terminal shows: where the row was drawn whole before, only the cells that
// changed since; false where none did.
bool TerminalWriter::changedSpan(const TextScreen& screen, int row, const ModelRow& drawn,
                                 bool known, int& first, int& last) const {
    first = 1;
    last = screen.width();
    if (!known) return true;
    const Cell* now = &screen.cell(row, 1);
    int from = firstDifference(now, drawn.data(), 0, last);
    if (from == last) return false;
    first = from + 1;
    last = lastDifference(now, drawn.data(), from, last) + 1;
    return true;
}

// Draws the cells of a row that differ from what the terminal shows: the
// look is worked out and compared only over the cells that can differ.
void TerminalWriter::drawRow(const TextScreen& screen, int row, bool whole) {
    int span = columns / screen.width();
    Cells& cells = cells_[live_];
    ModelRow& drawn = cells.drawnFrom[row - 1];
    int first = 0;
    int last = 0;
    if (!changedSpan(screen, row, drawn, !whole && cells.drawnKnown[row - 1], first, last)) return;
    Row& want = want_;
    wantedFrom(screen, row, (first - 1) * span, last * span, want);
    const Row& have = cells.shown[row - 1];
    for (int col = (first - 1) * span; col < last * span;) {
        bool lastCell = row == lines_ && col == columns - 1;
        if (have[col] == want[col] || (lastCell && strings_.lastColumnWraps)) {
            ++col;
            continue;
        }
        col = drawFrom(row - 1, col, want);
    }
    std::copy(&screen.cell(row, first), &screen.cell(row, last) + 1, drawn.begin() + first - 1);
    cells.drawnKnown[row - 1] = true;
}

// Draws from a cell that differs; returns the column after what was drawn.
int TerminalWriter::drawFrom(int row, int col, const Row& want) {
    const TerminalCell& first = want[col];
    if (canErase(first)) {
        const Row& have = cells_[live_].shown[row];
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
        if (eraseRun(row, col, end, lastDiffering + 1, differing, want)) return end;
    }
    if (canRepeat(first) && repeatRun(row, col, want)) return cursorCol_ < 0 ? columns : cursorCol_;
    putGlyph(row, col, first);
    return col + 1;
}

// Erases the run of blanks [col, end), of which [col, needed) holds every
// cell that differs: to the end of the line, or a counted erase of the
// cells needed when that is shorter than writing them and moving on.
bool TerminalWriter::eraseRun(int row, int col, int end, int needed, int differing,
                              const Row& want) {
    const TerminalCell& blank = want[col];
    bool toLineEnd = end == columns && !strings_.eraseLine.empty() &&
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
    std::fill(cells_[live_].shown[row].begin() + col, cells_[live_].shown[row].begin() + end, blank);
    return true;
}

// A glyph repeated along the row as far as the cells differ, with the
// repeat string where that is shorter; only for a glyph that can be repeated.
bool TerminalWriter::repeatRun(int row, int col, const Row& want) {
    const TerminalCell& first = want[col];
    const Row& have = cells_[live_].shown[row];
    int end = col + 1;
    for (int next = end; next < columns && want[next] == first; ++next) {
        if (have[next] != first) end = next + 1;
    }
    constexpr int shortestWorthRepeating = 5;  // the glyph, ESC [ n b
    if (end - col <= shortestWorthRepeating) return false;
    std::string repeat = filled(strings_.repeatChar, static_cast<int>(first.glyph), end - col);
    if (end - col <= static_cast<int>(repeat.size())) return false;
    moveForGlyph(row, col);
    penTo(first);
    out_ += repeat;
    std::fill(cells_[live_].shown[row].begin() + col, cells_[live_].shown[row].begin() + end, first);
    cursorCol_ = end < columns ? end : -1;
    if (cursorCol_ < 0) {
        cursorRow_ = -1;
        wrapRow_ = row;
    }
    return true;
}

void TerminalWriter::putGlyph(int row, int col, const TerminalCell& cell) {
    moveForGlyph(row, col);
    penTo(cell);
    Cp437::appendUtf8(out_, cell.glyph);
    cells_[live_].shown[row][col] = cell;
    // After the last column the terminal waits to wrap: the position is its own.
    if (col + 1 < columns) {
        cursorCol_ = col + 1;
    } else {
        cursorRow_ = cursorCol_ = -1;
        wrapRow_ = row;
    }
}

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
    const Row& have = cells_[live_].shown[row];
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

void TerminalWriter::moveTo(int row, int col) {
    wrapRow_ = -1;
    if (row == cursorRow_ && col == cursorCol_) return;
    std::string_view best =
        addresses_.at(static_cast<std::size_t>(row * columns + col), strings_.cursorAddress, row, col);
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
    cursorRow_ = row;
    cursorCol_ = col;
}

std::string_view TerminalWriter::colour(FilledStrings& kept, bool foreground, int n) {
    const std::string& ansi = foreground ? strings_.foreground : strings_.background;
    if (!ansi.empty()) return kept.at(n, ansi, n);
    // The older strings count the colours as the PC does, blue as 1 and red as 4.
    const std::string& legacy = foreground ? strings_.legacyForeground : strings_.legacyBackground;
    return kept.at(n, legacy, terminalColour(n));
}

void TerminalWriter::resetColours() {
    if (!strings_.originalColours.empty()) {
        out_ += strings_.originalColours;
        pen_.fg = pen_.bg = -1;
        return;
    }
    Pen keep = pen_;
    out_ += strings_.plain;
    pen_ = Pen{};
    if (keep.bold) out_ += strings_.bold;
    if (keep.blink) out_ += strings_.blink;
    if (keep.reverse) out_ += strings_.reverse;
    pen_.bold = keep.bold;
    pen_.blink = keep.blink;
    pen_.reverse = keep.reverse;
}

// Sets the pen for a cell, switching only what differs.
void TerminalWriter::penTo(const TerminalCell& cell) {
    if (penKnown_ && inPen(cell)) return;
    bool turnOff = !penKnown_ || (pen_.reverse && !cell.reverse) || (pen_.bold && !cell.bold) ||
                   (pen_.blink && !cell.blink);
    if (turnOff) {
        out_ += strings_.plain;
        pen_ = Pen{};
        penKnown_ = true;
    }
    if (cell.reverse && !pen_.reverse) out_ += strings_.reverse;
    pen_.reverse = cell.reverse;
    if (cell.bold && !pen_.bold) out_ += strings_.bold;
    if (cell.blink && !pen_.blink) out_ += strings_.blink;
    pen_.bold = cell.bold;
    pen_.blink = cell.blink;
    if ((cell.fg != pen_.fg && cell.fg < 0) || (cell.bg != pen_.bg && cell.bg < 0)) resetColours();
    if (cell.fg != pen_.fg) out_ += colour(foregrounds_, true, cell.fg);
    if (cell.bg != pen_.bg) out_ += colour(backgrounds_, false, cell.bg);
    pen_.fg = cell.fg;
    pen_.bg = cell.bg;
}

void TerminalWriter::placeCursor(const TextScreen& screen) {
    int span = columns / screen.width();
    int col = std::min(screen.col(), screen.width());  // the last column in a pending line end
    int visibility = screen.cursorVisible() ? 1 : 0;
    // Hidden too, the cursor stands where the screen has it, as a program
    // reading the terminal's cursor position expects.
    moveTo(screen.row() - 1, (col - 1) * span);
    if (visibility != visibility_) {
        out_ += visibility == 1 ? strings_.showCursor : strings_.hideCursor;
        visibility_ = visibility;
    }
    if (visibility == 0 || strings_.cursorShape.empty()) return;
    int style = cursorStyle(screen.cursorStart(), screen.cursorEnd());
    if (style == shape_) return;
    out_ += filled(strings_.cursorShape, style);
    shape_ = style;
}

const std::string& TerminalWriter::release(const TextScreen& screen) {
    out_.clear();
    if (shape_ != 0) out_ += strings_.cursorShapeReset;
    out_ += strings_.showCursor;
    out_ += strings_.plain;
    out_ += strings_.originalColours;
    int span = columns / screen.width();
    int col = std::min(screen.col(), screen.width());
    out_ += filled(strings_.cursorAddress, screen.row() - 1, (col - 1) * span);
    forget();
    return out_;
}

const std::string& TerminalWriter::notice(int lines, int width, const std::string& first,
                                          const std::string& second) {
    out_.clear();
    out_ += strings_.plain;
    out_ += strings_.originalColours;
    out_ += strings_.clear;
    int middle = lines / 2;
    for (const auto& [row, text] : {std::pair{middle - 1, &first}, std::pair{middle, &second}}) {
        int length = std::min(static_cast<int>(text->size()), width);
        out_ += filled(strings_.cursorAddress, row, std::max(0, (width - length) / 2));
        out_.append(*text, 0, static_cast<std::size_t>(length));
    }
    out_ += strings_.hideCursor;
    forget();
    return out_;
}
