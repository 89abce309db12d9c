#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/screen/TextScreen.h"
#include "platform/terminal/TerminalStrings.h"
#include "platform/terminal/TerminalWriter.h"

// The least bytes an encoder that knows a terminal type's strings must send
// to show each frame, the pen and the cursor kept from the frame before:
// every cell whose look changed costs its UTF-8 bytes and the colour and
// attribute switches its look needs from the pen; each run of changed cells
// costs the shortest move the type has to reach it (or rewriting the few
// unchanged cells between, where that is shorter, or nothing where the
// run starts a row and the one before was written to its end); blanks to the end of a
// row cost an erase and a long run of blanks a counted erase where the
// type's background colour erase or the terminal's own colours make the
// erase show them; a run of one glyph costs the repeat string where the
// type has it; a scroll of the print area costs the scroll region, the
// index (a counted index as one) and the region back, where that makes the
// frame cheaper; the whole screen may be cleared first, in the look of the
// blanks most of the frame has where the type's clear shows it, where that
// makes the frame cheaper; the cursor costs its move (when shown),
// visibility and shape switches.
class HonestFloor {
public:
    // In the colours the writer draws with (the terminal's own 16 unless told).
    HonestFloor(const TerminalStrings& strings, ColourDepth depth,
                PcColours colours = PcColours::terminal);

    // The bytes from the frame before (a blank terminal at first) to this one.
    std::size_t frame(const TextScreen& screen);
    // A terminal larger than the screen, which sits at its top left: an
    // erase to the end of a row, a clear or a row a scroll brings in shows
    // the pen's background only where it stops at the screen's edge.
    void setSize(int lines, int width) {
        lines_ = lines;
        terminalWidth_ = width;
    }

private:
    using Row = TerminalWriter::Row;
    struct State {
        std::array<Row, TerminalWriter::rows> shown{};
        TerminalCell pen{};
        bool penKnown = false;
        int row = -1;  // cursor, -1 unknown
        int col = -1;
        int wrapRow = -1;  // the row after whose last column a glyph goes on at the next
    };

    std::size_t rowsCost(State& state, const std::array<Row, TerminalWriter::rows>& want) const;
    std::size_t rowCost(State& state, int row, const Row& want) const;
    std::size_t scrollCost(State& state, const TextScreen::Scroll& area, int count) const;
    void clearFirst(const std::array<Row, TerminalWriter::rows>& want, State& best,
                    std::size_t& cost) const;
    std::size_t moveCost(const State& state, int row, int col) const;
    std::size_t penCost(const State& state, const TerminalCell& cell) const;
    bool erasable(const TerminalCell& cell) const;
    bool ownColours(const TerminalCell& cell) const { return cell.fg < 0 && cell.bg < 0; }

    TerminalStrings strings_;
    PcColours colours_;
    TerminalWriter mapper_;  // for the look of the cells only
    State state_;
    bool first_ = true;
    std::uint64_t seenScrolls_ = 0;
    int seenScrollCount_ = 0;
    int width_ = 80;
    int lines_ = TerminalWriter::rows;
    int terminalWidth_ = TerminalWriter::columns;
    int visible_ = -1;
    int shape_ = 0;
};
