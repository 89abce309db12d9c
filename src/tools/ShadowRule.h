#pragma once

#include <array>
#include <string_view>

#include "tools/BoxLines.h"
#include "tools/ShadowScanState.h"

// The shadow rule for one cell of a scan in reading order: a run of solid
// characters is remembered as pending, the line, box and shade characters
// cancel it, and the first blank after the run gets a light shade. Every
// visited cell is rewritten with its own character in the colours in force.
// The shadow tool runs it over the editor's screen; the command line runs it
// over a rendered banner.
namespace ShadowRule {

inline constexpr int lightShade = 176;
inline constexpr int lowerHalfBlock = 220;
inline constexpr int leftHalfBlock = 221;

constexpr int codeOf(char c) {
    return static_cast<unsigned char>(c);
}

// Line, box and shade characters: they never cast a shadow and cancel a
// pending one. The frame's corners and sides are the box tool's own.
inline constexpr std::array<int, 11> stoppers = {
    codeOf(BoxLines::vertical),   codeOf(BoxLines::topRight), codeOf(BoxLines::bottomRight),
    codeOf(BoxLines::bottomLeft), codeOf(BoxLines::topLeft),  codeOf(BoxLines::horizontal),
    lightShade,                   leftHalfBlock,              lowerHalfBlock,
    '/',                          '\\'};

// The stoppers by code, so that a scan's test of each cell is one look.
inline constexpr std::array<bool, 256> stopperCodes = [] {
    std::array<bool, 256> codes{};
    for (int code : stoppers) codes[code] = true;
    return codes;
}();

inline bool stopsShadow(int code) {
    return static_cast<unsigned>(code) < stopperCodes.size() && stopperCodes[code];
}

// Puts one character at (row, col).
template <class Surface>
void printCode(Surface& surface, int row, int col, int code) {
    const char text = static_cast<char>(code);
    surface.locate(row, col);
    surface.printText(std::string_view(&text, 1), false);
}

// One step of the scan at (row, col) on a surface with charAt, locate and
// printText.
template <class Surface>
void scanCell(Surface& surface, int row, int col, ShadowScanState& scan) {
    scan.workValue = surface.charAt(row, col);
    if (scan.shadowPending == 0 && scan.workValue != 32) scan.shadowPending = 1;
    printCode(surface, row, col, scan.workValue);
    if (stopsShadow(scan.workValue)) scan.shadowPending = 0;
    if (scan.shadowPending == 1 && scan.workValue == 32) {
        printCode(surface, row, col, lightShade);
        scan.shadowPending = 0;
    }
}

// The shadow tool's scan of the drawing area in reading order from (row, col),
// which the caller sets to row 1, column 1: columns 1 to 79 of rows 1 to 23
// and 1 to 78 of row 24. The scan position and state are the caller's, so a
// command that takes over in the middle finds them where the scan stood.
template <class Surface>
void scanDrawingArea(Surface& surface, int& row, int& col, ShadowScanState& scan) {
    scan.shadowPending = 0;
    for (scan.loopIndex = 1;; ++scan.loopIndex) {
        if (row == 24 && col == 79) break;
        scanCell(surface, row, col, scan);
        ++col;
        if (col == 80) {
            col = 1;
            ++row;
        }
    }
}

}  // namespace ShadowRule
