/*
 * Turns a PC text cell into what a terminal can draw. lookOf maps both colours through
 * terminalColour and then cuts them to the colour depth; halvesOf splits a code over two columns;
 * cursorStyle judges a shape by its height. Nothing here keeps state, so each result depends only
 * on the arguments.
 */
#include "platform/terminal/TerminalLook.h"

#include <array>

#include "console/screen/Cp437.h"
#include "console/screen/PcPalette.h"

int terminalColour(int pc) {
    // Bit 3 is carried over apart from the mapping: 12 keeps its 8 and its 4 becomes 1, giving 9.
    return (pc & 8) | PcPalette::ansiColour(pc);
}

CellLook lookOf(const Cell& cell, ColourDepth depth) {
    CellLook look;
    bool invisible = cell.fg == cell.bg;
    look.glyph = invisible && depth == ColourDepth::mono ? U' ' : Cp437::toUnicode(cell.code);
    look.blink = cell.blink;
    int fg = terminalColour(cell.fg);
    // The mask keeps the background within the 8 dark colours.
    look.bg = terminalColour(cell.bg & 7);
    if (depth == ColourDepth::sixteen) {
        look.fg = fg;
    } else {
        // Bright red, 12, is 9 by now: it becomes colour 1 with bold.
        look.fg = fg & 7;
        look.bold = cell.fg >= 8;
    }
    if (depth == ColourDepth::mono) look.reverse = cell.bg != 0 && cell.bg != 1;
    return look;
}

namespace {
constexpr std::uint8_t singleLine = 196;  // ─
constexpr std::uint8_t doubleLine = 205;  // ═

// Box-drawing codes with a stroke to the right, and the line that continues it.
struct Continuation {
    std::uint8_t code;
    std::uint8_t line;
};
// The right-hand stroke decides, not the upright: 198 continues double, 199 single. Codes without
// such a stroke, like 191, must stay out.
constexpr auto rightwards = std::to_array<Continuation>({
    {192, singleLine}, {193, singleLine}, {194, singleLine}, {195, singleLine}, {196, singleLine},
    {197, singleLine}, {199, singleLine}, {208, singleLine}, {210, singleLine}, {211, singleLine},
    {214, singleLine}, {215, singleLine}, {218, singleLine}, {198, doubleLine}, {200, doubleLine},
    {201, doubleLine}, {202, doubleLine}, {203, doubleLine}, {204, doubleLine}, {205, doubleLine},
    {206, doubleLine}, {207, doubleLine}, {209, doubleLine}, {212, doubleLine}, {213, doubleLine},
    {216, doubleLine},
});
}  // namespace

CellHalves halvesOf(std::uint8_t code) {
    constexpr std::uint8_t blank = 32, fullBlock = 219, leftHalf = 221, rightHalf = 222;
    if (code == leftHalf) return {fullBlock, blank};
    if (code == rightHalf) return {blank, fullBlock};
    bool fills = (code >= 176 && code <= 178) || code == fullBlock || code == 220 || code == 223;
    if (fills) return {code, code};
    for (const auto& c : rightwards) {
        if (c.code == code) return {code, c.line};
    }
    return {code, blank};
}

int cursorStyle(int start, int end) {
    constexpr int blinkingBlock = 1;
    constexpr int blinkingUnderline = 3;
    if (end < start) return blinkingBlock;
    return end - start + 1 >= 4 ? blinkingBlock : blinkingUnderline;
}
