#pragma once

#include <cstdint>
#include <cstring>

#include "console/screen/TextScreen.h"
#include "platform/terminal/TerminalWriter.h"

// What the terminal writer's parts share about cells.
namespace writerCells {

inline bool isBlank(const TerminalCell& c) { return c.glyph == U' ' && !c.reverse; }

// A blank that an erase can leave: the pen's colours and no other attribute.
inline bool erasable(const TerminalCell& c) { return isBlank(c) && !c.bold && !c.blink; }

// Cells compared two at a time, eight bytes at once.
inline std::uint64_t twoCells(const Cell* at) {
    std::uint64_t both;
    std::memcpy(&both, at, sizeof both);
    return both;
}

// Cells compared eight at a time, 32 bytes at once.
constexpr int cellsAtOnce = 8;

inline bool alikeAtOnce(const Cell* a, const Cell* b) {
    return std::memcmp(a, b, cellsAtOnce * sizeof(Cell)) == 0;
}

// The first of the cells [from, to) that is not `like`, or `to`.
inline int firstUnlike(const Cell* cells, int from, int to, const Cell& like) {
    const Cell pair[2] = {like, like};
    std::uint64_t both = twoCells(pair);
    while (from + 1 < to && twoCells(cells + from) == both) from += 2;
    while (from < to && cells[from] == like) ++from;
    return from;
}

}  // namespace writerCells
