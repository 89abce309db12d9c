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

}  // namespace writerCells
