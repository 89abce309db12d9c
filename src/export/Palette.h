#pragma once

#include <array>
#include <cstddef>

#include "console/screen/PcPalette.h"

// The number an ANSI colour sequence gives each of the PC's eight base
// colours: ANSI counts red before blue, the PC blue before red.
inline constexpr std::array<int, 8> ansiColourOrder = {0, 4, 2, 6, 1, 5, 3, 7};

inline int ansiColour(int pcColour) {
    return ansiColourOrder[static_cast<std::size_t>(pcColour & 7)];
}
