#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

// One character cell: a code page 437 code and its colour attribute.
struct Cell {
    std::uint8_t code = 32;
    std::uint8_t fg = 7;  // 0-15
    std::uint8_t bg = 0;  // 0-7
    bool blink = false;

    // The four bytes at once: rows are compared cell by cell every frame.
    bool operator==(const Cell& other) const {
        return std::bit_cast<std::uint32_t>(*this) == std::bit_cast<std::uint32_t>(other);
    }
};
static_assert(sizeof(Cell) == sizeof(std::uint32_t));

// The code a cell shows: code 0 is a blank.
constexpr std::uint8_t shownCode(std::uint8_t code) {
    return code == 0 ? 32 : code;
}
constexpr std::uint8_t shownCode(const Cell& cell) {
    return shownCode(cell.code);
}

// The 25-row colour text screen as a pure model: cells, current colours,
// cursor with its pending line end, and the print area, the only rows that
// scroll. Out-of-range arguments change nothing and throw ServiceError{5}.
class TextScreen {
public:
    static constexpr int rows = 25;
    static constexpr int maxWidth = 80;

    TextScreen();

    void locate(std::optional<int> row, std::optional<int> col);
    void setCursor(int visible, std::optional<int> start = std::nullopt,
                   std::optional<int> end = std::nullopt);
    void setColor(int fg, std::optional<int> bg = std::nullopt,
                  std::optional<int> border = std::nullopt);
    void printText(std::string_view text, bool lineEnd);
    void printLine(std::string_view text = "") { printText(text, true); }
    // The codes printText acts on (a bell, a tab, line ends, cursor moves)
    // instead of storing them.
    static bool isControl(std::uint8_t c) {
        constexpr std::uint32_t controls = 1u << 7 | 1u << 9 | 1u << 10 | 1u << 11 | 1u << 12 |
                                           1u << 13 | 1u << 28 | 1u << 29 | 1u << 30 | 1u << 31;
        return c < 32 && (controls >> c & 1u) != 0;
    }
    // printText of the one character c, without a line end, where c is no
    // control code: stored at the cursor (after a pending line end, as the fit
    // rule has it), so a scan that prints cell after cell back costs little
    // more than the store. False, with nothing changed, for a control code,
    // which printText's own rules then take.
    [[gnu::always_inline]] bool printGlyph(std::uint8_t c) {
        if (isControl(c)) return false;
        storeCell(pen_, c);
        ++version_;
        return true;
    }
    void printNumber(int value);
    void clearScreen();
    void clearPrintArea();
    void setPrintArea(int top, int bottom);
    void setWidth(int newWidth);
    int charAt(int row, int col) const;
    int cursorRow() const;
    int cursorCol() const;
    void lineEnd();
    // Writes text by the character steps without the fit rule (the line
    // editor's prompt and echo); with asGlyphs every code, control codes
    // included, is stored as a visible glyph.
    void writeChars(std::string_view text, bool asGlyphs);

    // Read-only view for the terminal and for tests.
    const Cell& cell(int row, int col) const { return grid_[row - 1][col - 1]; }
    int width() const { return width_; }
    int row() const { return row_; }
    int col() const { return col_; }  // width + 1 in the pending line end state
    bool pendingLineEnd() const { return col_ > width_; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorStart() const { return cursorStart_; }
    int cursorEnd() const { return cursorEnd_; }
    int printTop() const { return printTop_; }
    int printBottom() const { return printBottom_; }
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    int border() const { return border_; }
    // Bells rung by code 7 since the last call.
    int takeBells();
    // Counts every change of the grid or cursor, so a presenter can skip unchanged frames.
    std::uint64_t version() const { return version_; }

    // What changed in the grid, for a presenter that draws only that. Every
    // change of a row's cells is stamped with a running count of grid
    // changes; each scroll of the print area is kept as one event, the
    // scrolls of one area in a row adding up in the same event (its count
    // may still grow after a presenter has seen it).
    struct Scroll {
        int top = 0;
        int bottom = 0;
        int count = 0;

        bool operator==(const Scroll&) const = default;
    };
    static constexpr std::uint64_t keptScrolls = 8;
    std::uint64_t changes() const { return changes_; }
    std::uint64_t rowChanged(int row) const { return rowChanged_[row - 1]; }
    // The columns [from, to] of a row that hold every change made to it
    // after change `since`, when they are known for that: a typed glyph
    // changes a few cells of each row, and a frame need compare no others.
    // False where changes after `since` may lie anywhere in the row.
    bool changedColumns(int row, std::uint64_t since, int& from, int& to) const {
        const ColumnSpan& span = spans_[row - 1];
        if (since < span.since) return false;
        from = span.from;
        to = span.to;
        return true;
    }
    // A frame has been taken of the screen as it stands: the changes that
    // follow make the column spans of the next.
    void startFrame() { framedAt_ = changes_; }
    // Scroll events so far; event n (from 1) is kept while n > scrolls() - keptScrolls.
    std::uint64_t scrolls() const { return scrolls_; }
    const Scroll& scroll(std::uint64_t n) const { return scrollLog_[(n - 1) % keptScrolls]; }

    bool operator==(const TextScreen&) const = default;

private:
    void putChar(std::uint8_t c);
    void storeChar(std::uint8_t c);
    // Stores code c in the colours of pen at the cursor, after a pending line
    // end, and moves the cursor on. A cell written again as it was is no
    // change for the terminal (a scan that prints every cell back, as the
    // shadow tool's does).
    // (The pen by reference: its four bytes are then taken and compared at
    // once, not field by field.)
    [[gnu::always_inline]] void storeCell(const Cell& pen, std::uint8_t c) {
        if (pendingLineEnd()) lineEnd();
        Cell cell = pen;
        cell.code = c;
        Cell& stored = grid_[row_ - 1][col_ - 1];
        if (stored != cell) {
            stored = cell;
            touchColumn(row_, col_);
        }
        ++col_;
    }
    void tab();
    void cursorRight();
    void cursorLeft();
    void cursorUp();
    void cursorDown();
    void scrollPrintArea();
    void fillRow(int row, Cell blank);
    // A blank in the colours in force: the look every printed cell takes.
    Cell blankCell() const { return pen_; }
    bool inPrintArea(int row) const { return row >= printTop_ && row <= printBottom_; }
    // A change anywhere in the row.
    void touch(int row) {
        spans_[row - 1].from = 1;
        spans_[row - 1].to = maxWidth;
        rowChanged_[row - 1] = ++changes_;
    }
    // A change of one cell: the first since the last frame starts the row's
    // column span afresh.
    void touchColumn(int row, int col) {
        ColumnSpan& span = spans_[row - 1];
        auto at = static_cast<std::uint8_t>(col);
        if (rowChanged_[row - 1] <= framedAt_) {
            span = {framedAt_, at, at};
        } else {
            span.from = std::min(span.from, at);
            span.to = std::max(span.to, at);
        }
        rowChanged_[row - 1] = ++changes_;
    }
    void touchAll();
    void noteScroll();

    std::array<std::array<Cell, maxWidth>, rows> grid_{};
    int width_ = 80;
    int row_ = 1;
    int col_ = 1;
    bool cursorVisible_ = false;
    int cursorStart_ = 7;
    int cursorEnd_ = 7;
    int fg_ = 7;
    int bg_ = 0;
    Cell pen_{};  // fg_ and bg_ as a cell's look, set with them
    int border_ = 0;
    int printTop_ = 1;
    int printBottom_ = 24;
    int bells_ = 0;
    std::uint64_t version_ = 0;
    std::uint64_t changes_ = 0;
    std::array<std::uint64_t, rows> rowChanged_{};
    // Each row's changes after `since` lie in columns [from, to].
    struct ColumnSpan {
        std::uint64_t since = 0;
        std::uint8_t from = 1;
        std::uint8_t to = maxWidth;
        bool operator==(const ColumnSpan&) const = default;
    };
    std::array<ColumnSpan, rows> spans_{};
    std::uint64_t framedAt_ = 0;
    std::uint64_t scrolls_ = 0;
    std::array<Scroll, keptScrolls> scrollLog_{};
};
