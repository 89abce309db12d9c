#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/screen/PcPalette.h"
#include "console/screen/TextScreen.h"
#include "platform/terminal/TerminalLook.h"
#include "platform/terminal/TerminalStrings.h"
#include "platform/terminal/TerminalStringsFilled.h"

// One terminal cell as it shows: the glyph and its look in terminal colours
// (-1 the terminal's own colour).
struct TerminalCell {
    char32_t glyph = U' ';
    std::int8_t fg = -1;
    std::int8_t bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;

    // The members side by side, compared at once: cells are compared for
    // every cell a frame can change.
    bool operator==(const TerminalCell& other) const {
        return std::memcmp(this, &other, memberBytes) == 0;
    }
    static constexpr std::size_t memberBytes = 9;
};
static_assert(offsetof(TerminalCell, reverse) + 1 == TerminalCell::memberBytes,
              "the members of a terminal cell lie side by side, without padding between");

// Turns the text screen into the bytes a terminal needs to show it, with the
// terminal's own strings, and keeps what the terminal shows (cells, pen,
// cursor) so that each frame sends only what changed: the rows the screen
// stamps as changed, scrolls of the print area as a scroll region and index,
// erasing where background colour erase or the terminal's own background
// makes it show right, a repeated glyph with the repeat string, colour
// switches only where the pen changes. Writes nothing itself.
class TerminalWriter {
public:
    static constexpr int columns = TextScreen::maxWidth;
    static constexpr int rows = TextScreen::rows;
    using Row = std::array<TerminalCell, columns>;

    // With `colours` other than the terminal's own, the 16 colours are the
    // PC's values, on a terminal of any colour depth but mono.
    TerminalWriter(TerminalStrings strings, ColourDepth depth,
                   PcColours colours = PcColours::terminal);

    // The bytes that bring the terminal from what it shows to the screen.
    const std::string& frame(const TextScreen& screen);
    // What the terminal shows is no longer known (it was resized, or another
    // program wrote on it): the next frame paints it whole.
    void forget();
    // The size of the terminal: the scroll region goes back to its whole
    // height after a scroll, and only at a width of 80 does a glyph after
    // the last column go on at the next row.
    void setSize(int lines, int width) {
        lines_ = lines;
        terminalWidth_ = width;
    }
    // Plain attributes, the terminal's own cursor shape and its cursor shown
    // where the screen's cursor stands: the terminal as another program
    // expects it, at the screen's cursor (row, column and the screen's
    // width). Forgets what the terminal shows.
    const std::string& release(int row, int col, int width);
    // A cleared terminal of the given size with two lines of text centred
    // in its middle and the cursor hidden. Forgets what the terminal shows.
    const std::string& notice(int lines, int width, const std::string& first,
                              const std::string& second);

    // The cells of a screen row as the terminal is to show them.
    void wantedRow(const TextScreen& screen, int row, Row& out) const;

    // The sequence that sets a PC colour 0-15 in the PC's values: the
    // nearest of the 256 colours by the description's own string where it
    // has them, else (and in 24-bit colour) by the SGR sequence for it.
    static std::string pcColourSequence(const TerminalStrings& strings, PcColours colours,
                                        bool foreground, int pc);

private:
    struct Pen {
        int fg = -1;
        int bg = -1;
        bool bold = false;
        bool blink = false;
        bool reverse = false;
    };

    using ModelRow = std::array<Cell, columns>;

    // Cells [at, at + count) set to the cell: a long run by copying the
    // cells already set, a few copies of memory instead of a store a cell.
    static void fillCells(TerminalCell* at, std::size_t count, const TerminalCell& cell) {
        constexpr std::size_t shortRun = 16;
        if (count < shortRun) {
            std::fill(at, at + count, cell);
            return;
        }
        at[0] = cell;
        for (std::size_t done = 1; done < count;) {
            std::size_t more = std::min(done, count - done);
            std::memcpy(at + done, at, more * sizeof(TerminalCell));
            done += more;
        }
    }

    // What the terminal shows of a row cell by cell, and the screen cells
    // the row was last drawn from, where known: only the cells that differ
    // from them can need drawing.
    struct RowCells {
        Row shown;
        ModelRow drawnFrom;
        bool drawnKnown;
        // Every cell shows as the first, as a clear or a scroll left the row.
        bool filled;

        // The row as a clear or a scroll leaves it, drawn from nothing known.
        void fill(const TerminalCell& cell) {
            fillCells(shown.data(), columns, cell);
            drawnKnown = false;
            filled = true;
        }
    };
    // The terminal's rows as slots of rowCells_, top to bottom.
    using RowSlots = std::array<std::uint8_t, rows>;
    // The rest of what the terminal shows, as far as a frame changes it.
    struct Shown {
        Pen pen;
        bool penKnown;
        int cursorRow;
        int cursorCol;
        int visibility;
        int shape;
        int wrapRow;
    };

    // The look of a cell by the rules of lookOf, taken from tables made
    // once: it is worked out for every run of changed cells of every frame.
    TerminalCell shownCell(const Cell& cell, std::uint8_t code) const {
        if (cell.fg >= 16 || cell.bg >= 8) return lookedUp(cell, code);
        TerminalCell out = looks_[attributeOf(cell)];
        if (out.glyph == showsCode) out.glyph = glyphs_[code];
        return out;
    }
    TerminalCell lookedUp(const Cell& cell, std::uint8_t code) const;
    void makeLooks();
    static std::size_t attributeOf(const Cell& cell) {
        return static_cast<std::size_t>(cell.fg | (cell.bg << 4) | (cell.blink ? 128 : 0));
    }
    void drawChanges(const TextScreen& screen, bool whole);
    void drawEitherWay(const TextScreen& screen);
    void drawOrClear(const TextScreen& screen, bool whole);
    std::size_t leastOnCleared(const TextScreen& screen, const TerminalCell& blank,
                               std::size_t enough) const;
    std::size_t leastWithoutScroll(const TextScreen& screen, int before, std::size_t enough) const;
    bool changedSpan(const TextScreen& screen, int row, const ModelRow& drawn, bool known,
                     int& first, int& last) const;
    Shown shownState() const;
    void restore(const Shown& state);
    void clearAll(const TextScreen& screen);
    // Every row of the set in use shown as the cell, none known to be drawn.
    void fillRows(const TerminalCell& cell);
    // The blank a clear leaves: in the colours most blanks of the screen
    // have where the terminal clears in the pen's, else its own.
    TerminalCell clearedBlank(const TextScreen& screen) const;
    void applyScrolls(const TextScreen& screen);
    void scroll(const TextScreen& screen, const TextScreen::Scroll& area, int count);
    std::string_view region(int top, int bottom);
    void drawRow(const TextScreen& screen, int row, bool whole);
    bool showsFilled(const TextScreen& screen, int row, int first, int last) const;
    void wantedFrom(const TextScreen& screen, int row, int from, int to, Row& out) const;
    int drawFrom(int row, int col, int to, const Row& want, Row& have);
    bool eraseRun(int row, int col, int end, int needed, int differing, const Row& want,
                  Row& have);
    bool repeatRun(int row, int col, const Row& want, Row& have);
    // The repeat string for a glyph and a count: kept for the glyph repeated
    // last, which is nearly always the blank. Out of line, as a repeat is
    // seldom worth it: the row drawing that calls it stays small.
    [[gnu::noinline]] std::string_view repeated(char32_t glyph, int count);
    int putGlyphs(int row, int col, int to, const Row& want, Row& have);
    // A cell that a run of glyphs takes in: in the pen, and neither erased
    // nor repeated, which a draw from it would try first.
    bool goesOnInRun(const TerminalCell& cell) const {
        return inPen(cell) && !canErase(cell) && !canRepeat(cell);
    }
    // The same for a cell after one the run took: beyond ASCII a glyph can
    // be neither erased nor repeated, so a cell in its look goes on.
    static bool sameLook(const TerminalCell& a, const TerminalCell& b) {
        constexpr std::size_t at = offsetof(TerminalCell, fg);
        return std::memcmp(reinterpret_cast<const char*>(&a) + at,
                           reinterpret_cast<const char*>(&b) + at, TerminalCell::memberBytes - at) == 0;
    }
    void placeCursor(const TextScreen& screen);
    void moveTo(int row, int col);
    // Out of line: most moves are an address and need none of this.
    [[gnu::noinline]] void moveAlong(int row, int col, std::string_view address);
    // To a cell for a glyph: nothing where the glyph goes on there from the row before.
    void moveForGlyph(int row, int col);
    bool bridgeTo(int row, int col);
    void penTo(const TerminalCell& cell);
    void resetColours();
    // An erase leaves the cell as wanted: in the pen's background where the
    // terminal erases in it, else only in the terminal's own colours.
    bool canErase(const TerminalCell& cell) const;
    // The screen fills the terminal: an erase to the end of a row or of the
    // terminal, or a row a scroll brings in, stops at the screen's edge.
    bool fillsTerminal() const { return terminalWidth_ == columns && lines_ == rows; }
    // An erase to the end of the row leaves the blank beside the screen
    // too, in a wider terminal: only in the terminal's own colours there.
    bool erasesToEdge(const TerminalCell& blank) const {
        return terminalWidth_ == columns || (blank.fg < 0 && blank.bg < 0);
    }
    bool canRepeat(const TerminalCell& cell) const {
        return !strings_.repeatChar.empty() && cell.glyph >= 32 && cell.glyph < 128;
    }
    bool inPen(const TerminalCell& cell) const {
        return cell.fg == pen_.fg && cell.bg == pen_.bg && cell.bold == pen_.bold &&
               cell.blink == pen_.blink && cell.reverse == pen_.reverse;
    }
    TerminalCell erased(int bg) const;
    std::string_view colour(FilledStrings& kept, bool foreground, int n);
    // The sequences that set each PC colour in the PC's values.
    void makePcColours();

    TerminalStrings strings_;
    PcColours colours_;
    ColourDepth depth_;
    bool greyIsDefault_;
    std::string out_;
    // What a row of the terminal shows, in the set of rows in use.
    const RowCells& shownRow(int row) const { return rowCells_[slots_[live_][row]]; }
    const RowCells& rowIn(int set, int row) const { return rowCells_[slots_[set][row]]; }
    // The row in use, to be changed: where the other set holds it too, the
    // set in use takes a copy of its own first (none where `keep` is false,
    // as the row is then written whole).
    RowCells& changing(int row, bool keep = true);
    // The other set of rows made the same as the one in use, sharing every
    // slot; each row is copied only when one of the sets changes it.
    void shareRows();
    // The set of rows kept as what the terminal shows; the other set's
    // slots are free again.
    void keepRows(int set);

    // Two sets of rows, the one in use at live_: a frame with a scroll is
    // made on the other, so that the same frame can be made without the
    // scroll from the rows as they were, and a frame on a cleared terminal
    // likewise. The sets share the slots of the rows neither changed, so
    // that a scroll moves slots, not cells, and the rows as they were cost
    // nothing to keep.
    std::array<RowCells, 2 * rows> rowCells_{};
    std::array<RowSlots, 2> slots_{};
    std::uint64_t held_ = 0;    // the slots either set holds, a bit each
    std::uint64_t shared_ = 0;  // the slots both sets hold
    int live_ = 0;
    std::string regionBeyond_;  // a scroll region reaching below the screen's rows
    // The row being drawn or priced, as the terminal is to show it: kept,
    // as making a row of cells anew for each would cost more than the row.
    mutable Row want_;
    // The look of each colour attribute (foreground 0-15, background 0-7,
    // blink) and the glyph of each code; showsCode where the attribute
    // shows the code's own glyph.
    static constexpr char32_t showsCode = 0;
    std::array<TerminalCell, 256> looks_{};
    std::array<char32_t, 256> glyphs_{};
    bool known_ = false;
    Pen pen_;
    bool penKnown_ = false;
    int cursorRow_ = -1;  // terminal row and column from 0; -1 unknown
    int cursorCol_ = -1;
    int visibility_ = -1;  // -1 unknown
    int shape_ = 0;        // cursor style last sent, 0 the terminal's own
    int lines_ = rows;
    int terminalWidth_ = columns;
    int wrapRow_ = -1;  // the row after whose last column the cursor waits to wrap
    int width_ = 0;        // screen width at the last frame
    std::uint64_t seenChanges_ = 0;
    std::uint64_t seenScrolls_ = 0;
    int seenScrollCount_ = 0;
    // The strings with parameters, filled in when first needed, for each
    // place they can be needed at.
    FilledStrings addresses_{rows * columns};
    FilledStrings rights_{columns}, lefts_{columns}, columnsAt_{columns};
    FilledStrings ups_{rows}, downs_{rows}, rowsAt_{rows};
    FilledStrings erasures_{columns + 1}, regions_{rows * rows}, indexes_{rows};
    FilledStrings foregrounds_{16}, backgrounds_{16};
    FilledStrings repeats_{columns + 1};
    char32_t repeatsOf_ = U' ';  // the glyph repeats_ repeats
    // In the PC's values: the foreground and the background sequence of
    // each PC colour.
    std::array<std::array<std::string, 16>, 2> pcColours_;
};
