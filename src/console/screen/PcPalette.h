#pragma once

#include <array>
#include <cstdint>
#include <string>

// The 16 colours of the PC's text screen as red, green and blue.
struct Rgb {
    std::uint8_t r, g, b;
};

inline constexpr std::array<Rgb, 16> pcPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// How the PC's colours are sent to a terminal: as the terminal's own 16
// colours (whatever its theme makes of them), as the nearest entries of the
// 256-colour palette, or as their exact values in 24-bit colour.
enum class PcColours { terminal, nearest256, exact };

namespace PcPalette {

// The number an ANSI colour sequence gives the base colour (0-7) of a PC
// colour: ANSI counts red before blue, the PC blue before red, so the two
// bits change places.
constexpr int ansiColour(int pc) {
    return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}

// An entry of the fixed part of the 256-colour palette: 16 to 231 the
// 6x6x6 cube, 232 to 255 the grey ramp.
constexpr Rgb entryOf256(int n) {
    if (n >= 232) {
        auto grey = static_cast<std::uint8_t>(8 + 10 * (n - 232));
        return {grey, grey, grey};
    }
    constexpr std::array<std::uint8_t, 6> levels = {0, 95, 135, 175, 215, 255};
    int i = n - 16;
    return {levels[static_cast<std::size_t>(i / 36)], levels[static_cast<std::size_t>(i / 6 % 6)],
            levels[static_cast<std::size_t>(i % 6)]};
}

// The entry of the cube and the grey ramp nearest a PC colour 0-15 (the
// first 16 entries are the theme's, so never taken): brown is 130.
constexpr int nearest256(int pc) {
    const Rgb& want = pcPalette[static_cast<std::size_t>(pc & 15)];
    auto distance = [&want](const Rgb& e) {
        int r = e.r - want.r, g = e.g - want.g, b = e.b - want.b;
        return r * r + g * g + b * b;
    };
    int best = 16;
    for (int n = 17; n < 256; ++n) {
        if (distance(entryOf256(n)) < distance(entryOf256(best))) best = n;
    }
    return best;
}

// The SGR parameters that set a PC colour 0-15 as the foreground or the
// background in the 256-colour palette or in 24-bit colour, as in
// "38;5;130" or "48;2;170;85;0".
std::string sgrParameters(PcColours colours, bool foreground, int pc);

}  // namespace PcPalette
