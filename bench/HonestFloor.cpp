#include "HonestFloor.h"

#include <algorithm>
#include <limits>
#include <string>

#include "console/screen/Cp437.h"
#include "platform/terminal/TerminalLook.h"

namespace {

constexpr int columns = TerminalWriter::columns;
constexpr int rows = TerminalWriter::rows;
// The price of a string the type lacks, so that std::min drops it. A quarter of the maximum lets
// two such prices be added, as for the counted erase, without wrapping round to a small sum.
constexpr std::size_t none = std::numeric_limits<std::size_t>::max() / 4;

std::size_t length(const std::string& value, int first = 0, int second = 0) {
    if (value.empty()) return none;
    return filled(value, first, second).size();
}

bool isBlank(const TerminalCell& c) { return c.glyph == U' ' && !c.reverse && !c.bold && !c.blink; }

bool samePen(const TerminalCell& a, const TerminalCell& b) {
    return a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.blink == b.blink &&
           a.reverse == b.reverse;
}

}  // namespace

HonestFloor::HonestFloor(const TerminalStrings& strings, ColourDepth depth, PcColours colours)
    : strings_(strings), colours_(colours), mapper_(strings, depth, colours) {
    for (Row& r : state_.shown) r.fill(TerminalCell{});
}

// An erase leaves the pen's background where backColourErase is set; otherwise only a blank in the
// terminal's own colours (both negative) can come from one.
bool HonestFloor::erasable(const TerminalCell& cell) const {
    return isBlank(cell) && (strings_.backColourErase || (cell.fg < 0 && cell.bg < 0));
}

// Takes the cheapest of the absolute address and, when the row or column already matches, the
// relative moves. From column 10 to 7 in the same row, n is -3, so a counted left by 3 competes
// with three single lefts. An unknown cursor (-1) leaves only the absolute address.
std::size_t HonestFloor::moveCost(const State& s, int row, int col) const {
    if (s.row == row && s.col == col) return 0;
    std::size_t best = length(strings_.cursorAddress, row, col);
    if (s.row == row && s.col >= 0) {
        int n = col - s.col;
        if (col == 0) best = std::min(best, length(strings_.carriageReturn));
        if (n == 1) best = std::min(best, length(strings_.right1));
        if (n > 0) best = std::min(best, length(strings_.right, n));
        if (n < 0) {
            best = std::min(best, length(strings_.left, -n));
            if (!strings_.left1.empty()) best = std::min(best, strings_.left1.size() * -n);
        }
        best = std::min(best, length(strings_.columnAddress, col));
    } else if (s.col == col && s.row >= 0) {
        int n = row - s.row;
        if (n == -1) best = std::min(best, length(strings_.up1));
        if (n < 0) best = std::min(best, length(strings_.up, -n));
        if (n > 0) best = std::min(best, length(strings_.down, n));
        best = std::min(best, length(strings_.rowAddress, row));
    }
    return best;
}

// The switches from the pen to a cell's look: the attributes it turns on,
// a reset when one must go off, then the colours that differ.
std::size_t HonestFloor::penCost(const State& s, const TerminalCell& cell) const {
    TerminalCell pen = s.pen;
    std::size_t cost = 0;
    bool off = !s.penKnown || (pen.bold && !cell.bold) || (pen.blink && !cell.blink) ||
               (pen.reverse && !cell.reverse);
    if (off) {
        cost += strings_.plain.size();
        pen = TerminalCell{};
    }
    if (cell.bold && !pen.bold) cost += strings_.bold.size();
    if (cell.blink && !pen.blink) cost += strings_.blink.size();
    if (cell.reverse && !pen.reverse) cost += strings_.reverse.size();
    bool toOwn = (cell.fg < 0 && pen.fg >= 0) || (cell.bg < 0 && pen.bg >= 0);
    if (toOwn) {
        cost += strings_.originalColours.size();
        pen.fg = pen.bg = -1;
    }
    if (colours_ != PcColours::terminal) {
        // Terminal colour numbers swap the PC's red and blue bits both ways.
        auto pcCost = [this](bool foreground, int n) {
            return TerminalWriter::pcColourSequence(strings_, colours_, foreground, terminalColour(n)).size();
        };
        if (cell.fg != pen.fg) cost += pcCost(true, cell.fg);
        if (cell.bg != pen.bg) cost += pcCost(false, cell.bg);
        return cost;
    }
    const std::string& fg = strings_.foreground.empty() ? strings_.legacyForeground : strings_.foreground;
    const std::string& bg = strings_.background.empty() ? strings_.legacyBackground : strings_.background;
    if (cell.fg != pen.fg) cost += filled(fg, cell.fg).size();
    if (cell.bg != pen.bg) cost += filled(bg, cell.bg).size();
    return cost;
}

std::size_t HonestFloor::rowCost(State& s, int row, const Row& want) const {
    Row& have = s.shown[row];
    std::size_t cost = 0;
    for (int col = 0; col < columns;) {
        if (have[col] == want[col]) {
            ++col;
            continue;
        }
        // To this cell: a move, or the unchanged cells since the last one
        // written again in the pen they already have.
        // Only where the screen is as wide as the terminal does a glyph after
        // its last column go on at the next row.
        bool goesOn = strings_.autoMargins && terminalWidth_ == columns && col == 0 &&
                      s.wrapRow == row - 1;
        std::size_t move = goesOn ? 0 : moveCost(s, row, col);
        if (s.row == row && s.col >= 0 && s.col < col) {
            std::size_t rewrite = 0;
            for (int c = s.col; c < col && rewrite < move; ++c) {
                std::size_t glyph = static_cast<std::size_t>(Cp437::utf8Length(have[c].glyph));
                rewrite += samePen(have[c], s.pen) ? glyph : none;
            }
            move = std::min(move, rewrite);
        }
        cost += move;
        // The run of one changed cell, and how far the same cell goes on,
        // which an erase to the end of the row may cover.
        const TerminalCell& cell = want[col];
        int end = col + 1;
        while (end < columns && want[end] == cell && have[end] != want[end]) ++end;
        int same = end;
        while (same < columns && want[same] == cell) ++same;
        std::size_t pen = penCost(s, cell);
        std::size_t best = static_cast<std::size_t>(Cp437::utf8Length(cell.glyph)) *
                           static_cast<std::size_t>(end - col);
        // Written, the run leaves the cursor after it (waiting to wrap after
        // the last column); erased, to the row's end or by a count, where
        // the erase began.
        bool erased = false;
        bool cursorStays = false;
        if (erasable(cell)) {
            // A counted erase leaves the cursor where it began: with more to
            // draw on the row, a move past the run follows it.
            bool moreOnRow = false;
            for (int c = end; c < columns && !moreOnRow; ++c) moreOnRow = have[c] != want[c];
            std::size_t counted = length(strings_.eraseChars, end - col) +
                                  (moreOnRow ? length(strings_.right, end - col) : 0);
            if (counted < best) {
                best = counted;
                erased = true;
                cursorStays = !moreOnRow;
            }
            bool stopsAtEdge = terminalWidth_ == columns || ownColours(cell);
            if (same == columns && stopsAtEdge && length(strings_.eraseLine) < best) {
                best = length(strings_.eraseLine);
                end = columns;
                erased = cursorStays = true;
            }
        }
        if (cell.glyph >= 32 && cell.glyph < 128) {
            std::size_t repeat = length(strings_.repeatChar, static_cast<int>(cell.glyph), end - col);
            if (repeat < best) {
                best = repeat;
                erased = cursorStays = false;
            }
        }
        cost += pen + best;
        std::fill(have.begin() + col, have.begin() + end, cell);
        s.pen = cell;
        s.penKnown = true;
        bool wraps = !erased && end == columns;
        s.row = wraps ? -1 : row;
        s.col = wraps ? -1 : cursorStays ? col : std::min(end, columns - 1);
        s.wrapRow = wraps ? row : -1;
        col = end;
    }
    return cost;
}

std::size_t HonestFloor::rowsCost(State& s, const std::array<Row, rows>& want) const {
    std::size_t cost = 0;
    for (int row = 0; row < rows; ++row) cost += rowCost(s, row, want[row]);
    return cost;
}

std::size_t HonestFloor::scrollCost(State& s, const TextScreen::Scroll& area, int count) const {
    int top = area.top - 1;
    int bottom = area.bottom - 1;
    bool whole = top == 0 && bottom == rows - 1;
    std::size_t region = whole ? 0
                               : length(strings_.scrollRegion, top, bottom) +
                                     length(strings_.scrollRegion, 0, rows - 1);
    std::size_t byIndex = moveCost(State{}, bottom, 0) + length(strings_.index) * count;
    std::size_t cost = region + std::min(byIndex, length(strings_.indexMany, count));
    std::move(s.shown.begin() + top + count, s.shown.begin() + bottom + 1, s.shown.begin() + top);
    // The rows that come in show the pen's background where the type erases
    // in it; beside the screen of a wider terminal they must not, so the pen
    // goes to the terminal's own colours first.
    TerminalCell blank{};
    if (strings_.backColourErase && terminalWidth_ == columns) {
        blank = TerminalCell{U' ', s.pen.fg, s.pen.bg};
    } else if (strings_.backColourErase) {
        cost += penCost(s, blank);
        s.pen = blank;
        s.penKnown = true;
    }
    for (int r = bottom - count + 1; r <= bottom; ++r) s.shown[r].fill(blank);
    s.row = s.col = s.wrapRow = -1;
    return cost;
}

// The frame made on a cleared screen, where that is cheaper: cleared in the
// look of the blanks most of the frame has, where the type's clear shows it.
void HonestFloor::clearFirst(const std::array<Row, rows>& want, State& best,
                             std::size_t& cost) const {
    if (strings_.clear.empty()) return;
    constexpr int shades = 17;  // -1 to 15
    std::array<int, shades * shades> counts{};
    bool fills = terminalWidth_ == columns && lines_ == rows;
    for (const Row& row : want) {
        for (const TerminalCell& c : row) {
            if (erasable(c) && (fills || ownColours(c))) ++counts[(c.fg + 1) * shades + c.bg + 1];
        }
    }
    int most = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    if (counts[most] == 0) return;
    TerminalCell blank{U' ', static_cast<std::int8_t>(most / shades - 1),
                       static_cast<std::int8_t>(most % shades - 1)};
    State cleared = state_;
    std::size_t bytes = penCost(cleared, blank) + strings_.clear.size();
    cleared.pen = blank;
    cleared.penKnown = true;
    for (Row& r : cleared.shown) r.fill(blank);
    cleared.row = cleared.col = 0;
    cleared.wrapRow = -1;
    bytes += rowsCost(cleared, want);
    if (bytes < cost) {
        cost = bytes;
        best = cleared;
    }
}

std::size_t HonestFloor::frame(const TextScreen& screen) {
    std::array<Row, rows> want;
    for (int row = 1; row <= rows; ++row) mapper_.wantedRow(screen, row, want[row - 1]);
    // Without the scrolls, and with them where they are kept and the width is the same.
    State plain = state_;
    std::size_t cost = rowsCost(plain, want);
    std::uint64_t last = screen.scrolls();
    // Falls back to the routes without scrolls when some of the scrolls since the last frame may
    // no longer be kept.
    bool scrolled = !first_ && last > 0 && last - seenScrolls_ < TextScreen::keptScrolls &&
                    screen.width() == width_;
    if (scrolled) {
        State byScroll = state_;
        std::size_t scrollBytes = 0;
        for (std::uint64_t n = std::max<std::uint64_t>(seenScrolls_, 1); n <= last; ++n) {
            const TextScreen::Scroll& area = screen.scroll(n);
            // The scroll seen last may have grown since. If it had count 2 and now has 3, only 1
            // more is priced. A scroll skipped below loses nothing, because rowsCost pays for
            // every cell that still differs.
            int count = area.count - (n == seenScrolls_ ? seenScrollCount_ : 0);
            if (count > 0 && count <= area.bottom - area.top) {
                scrollBytes += scrollCost(byScroll, area, count);
            }
        }
        scrollBytes += rowsCost(byScroll, want);
        if (scrollBytes < cost) {
            cost = scrollBytes;
            plain = byScroll;
        }
    }
    clearFirst(want, plain, cost);
    state_ = plain;
    first_ = false;
    width_ = screen.width();
    seenScrolls_ = last;
    seenScrollCount_ = last > 0 ? screen.scroll(last).count : 0;
    // On a screen half as wide as the terminal, span is 2, so screen column 5 lands on terminal
    // column 8, counted from 0.
    int span = columns / screen.width();
    int visible = screen.cursorVisible() ? 1 : 0;
    int col = (std::min(screen.col(), screen.width()) - 1) * span;
    if (visible == 1) cost += moveCost(state_, screen.row() - 1, col);
    state_.row = screen.row() - 1;
    state_.wrapRow = -1;
    state_.col = col;
    if (visible == 1) {
        int style = cursorStyle(screen.cursorStart(), screen.cursorEnd());
        if (style != shape_ && !strings_.cursorShape.empty()) cost += length(strings_.cursorShape, style);
        shape_ = style;
    }
    // visible_ starts at -1, so the first frame pays for a switch either way.
    if (visible != visible_) cost += (visible == 1 ? strings_.showCursor : strings_.hideCursor).size();
    visible_ = visible;
    return cost;
}
