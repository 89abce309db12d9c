#include "platform/terminal/TerminalWriter.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// With too few colour pairs for every combination, the usual light grey on
// black shows in the terminal's own colours, as it always has.
bool greyInOwnColours(ColourDepth depth, int pairs) {
    // Sixteen colours ask for more than 128 pairs and eight for more than 64: with 8 colours and
    // 64 pairs grey takes the terminal's own colours, with 16 and 256 it does not.
    constexpr int combinations = 16 * 8;
    int wanted = depth == ColourDepth::sixteen ? combinations : combinations / 2;
    return depth != ColourDepth::mono && pairs <= wanted;
}

}  // namespace

TerminalWriter::TerminalWriter(TerminalStrings strings, ColourDepth depth, PcColours colours)
    : strings_(std::move(strings)),
      colours_(depth == ColourDepth::mono ? PcColours::terminal : colours),
      depth_(colours_ == PcColours::terminal ? depth : ColourDepth::sixteen),
      greyIsDefault_(colours_ == PcColours::terminal && greyInOwnColours(depth, strings_.pairs)) {
    makePcColours();
    makeLooks();
    for (int row = 0; row < rows; ++row) slots_[live_][row] = static_cast<std::uint8_t>(row);
    keepRows(live_);
}

void TerminalWriter::forget() {
    known_ = false;
    for (int row = 0; row < rows; ++row) changing(row).drawnKnown = false;
    wrapRow_ = -1;
    penKnown_ = false;
    cursorRow_ = cursorCol_ = -1;
    visibility_ = -1;
    shape_ = 0;
}

const std::string& TerminalWriter::frame(const TextScreen& screen) {
    out_.clear();
    // A change count below the last one seen leaves the row stamps nothing to be compared with, so
    // every row is drawn, as after a change of width.
    bool whole = !known_ || screen.changes() < seenChanges_ || screen.width() != width_;
    // The latest scroll can also grow between frames: scroll 3 seen with a count of 1 and now at 2
    // counts as scrolled.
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

TerminalWriter::Shown TerminalWriter::shownState() const {
    return Shown{pen_, penKnown_, cursorRow_, cursorCol_, visibility_, shape_, wrapRow_};
}

// Puts back the tracked state only: the rows belong to the row sets, and bytes already in out_
// stay there.
void TerminalWriter::restore(const Shown& state) {
    pen_ = state.pen;
    penKnown_ = state.penKnown;
    cursorRow_ = state.cursorRow;
    cursorCol_ = state.cursorCol;
    visibility_ = state.visibility;
    shape_ = state.shape;
    wrapRow_ = state.wrapRow;
}

void TerminalWriter::placeCursor(const TextScreen& screen) {
    int span = columns / screen.width();
    int col = std::min(screen.col(), screen.width());  // the last column in a pending line end
    int visibility = screen.cursorVisible() ? 1 : 0;
    // Hidden, the cursor waits at the top left: a terminal made smaller
    // than the screen keeps its cursor's row in view, and some (xterm) do
    // so by scrolling the top rows out of both their screens, the user's
    // own screen under this one too.
    if (visibility == 0) {
        moveTo(0, 0);
    } else {
        moveTo(screen.row() - 1, (col - 1) * span);
    }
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

const std::string& TerminalWriter::release(int row, int col, int width) {
    out_.clear();
    if (shape_ != 0) out_ += strings_.cursorShapeReset;
    out_ += strings_.showCursor;
    out_ += strings_.plain;
    out_ += strings_.originalColours;
    int span = columns / width;
    col = std::min(col, width);
    out_ += filled(strings_.cursorAddress, row - 1, (col - 1) * span);
    forget();
    return out_;
}

namespace {

// The words of the text in lines of at most `width` characters; a word
// longer than that is cut into pieces of that width.
std::vector<std::string> wrapped(const std::string& text, int width) {
    auto most = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        for (; word.size() > most; word.erase(0, most)) lines.emplace_back(word, 0, most);
        if (!lines.empty() && lines.back().size() + 1 + word.size() <= most) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

}  // namespace

const std::string& TerminalWriter::notice(int lines, int width, const std::string& first,
                                          const std::string& second) {
    out_.clear();
    out_ += strings_.plain;
    out_ += strings_.originalColours;
    out_ += strings_.clear;
    std::vector<std::string> text = wrapped(first, width);
    for (std::string& line : wrapped(second, width)) text.push_back(std::move(line));
    int shown = std::min(static_cast<int>(text.size()), lines);
    int top = (lines - shown) / 2;
    for (int n = 0; n < shown; ++n) {
        const std::string& line = text[static_cast<std::size_t>(n)];
        int length = static_cast<int>(line.size());
        out_ += filled(strings_.cursorAddress, top + n, std::max(0, (width - length) / 2));
        out_ += line;
    }
    // The hidden cursor at the top left, where a terminal made smaller yet
    // scrolls nothing out to keep it in view.
    out_ += filled(strings_.cursorAddress, 0, 0);
    out_ += strings_.hideCursor;
    forget();
    return out_;
}

