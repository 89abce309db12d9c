/*
 * Turns or mirrors a grid: each cell moves to its new place, and its character is exchanged for
 * the one that looks right there. The characters follow from one table, sidesAfter, which says
 * where each side of a cell lands. turnedCode tries slashes, half blocks and lines in that order,
 * and turnedText takes what is left.
 */
#include "filters/Turn.h"

#include <array>
#include <string_view>

#include "console/screen/LineArms.h"

namespace {
using LineArms::Side;

// Where each side of a cell goes: up, down, left and right in turn.
constexpr std::array<Side, 4> sidesAfter(Turn turn) {
    using enum Side;
    // Indexed by the old side, giving the new one. For a turn to the left, up goes to left, left
    // to down, down to right and right to up.
    switch (turn) {
        case Turn::flip:
            return {up, down, right, left};
        case Turn::flop:
            return {down, up, left, right};
        case Turn::halfTurn:
            return {down, up, right, left};
        case Turn::left:
            return {left, right, down, up};
        case Turn::right:
            return {right, left, up, down};
    }
    return {up, down, left, right};
}

// The half block that fills each side: ▀ ▄ ▌ ▐.
constexpr std::array<std::uint8_t, 4> halfBlocks = {223, 220, 221, 222};

// Partners stand side by side, so flipping the lowest bit of an index finds the other: 0 is '('
// and 1 is ')'.
constexpr std::string_view mirroredPairs = "()[]{}<>";

std::optional<std::uint8_t> turnedHalfBlock(std::uint8_t code, const std::array<Side, 4>& sides) {
    for (std::size_t side = 0; side < halfBlocks.size(); ++side) {
        // The blocks stand in the order of the sides. Turned left, 223 (up, index 0) goes to left,
        // index 2, which is 221.
        if (halfBlocks[side] == code) return halfBlocks[sides[side]];
    }
    return std::nullopt;
}

std::optional<std::uint8_t> turnedLine(std::uint8_t code, const std::array<Side, 4>& sides) {
    std::optional<LineArms::Arms> arms = LineArms::of(code);
    if (!arms) return std::nullopt;
    LineArms::Arms moved{};
    // No two sides land on the same one, so each arm of the moved character is set exactly once.
    for (std::size_t side = 0; side < 4; ++side) moved[sides[side]] = (*arms)[side];
    return LineArms::character(moved);
}

// '/' joins a cell's bottom left and top right corners; it stays '/' when
// the bottom left corner lands on one of those two corners.
std::uint8_t turnedSlash(std::uint8_t code, const std::array<Side, 4>& sides) {
    Side vertical = sides[Side::down];
    Side horizontal = sides[Side::left];
    // A quarter turn sends down to left or right, so the two are swapped to get one vertical and
    // one horizontal side. Turned left, the bottom left corner lands at down and right, which
    // makes '/' a '\'.
    if (vertical == Side::left || vertical == Side::right) std::swap(vertical, horizontal);
    bool same = (vertical == Side::down) == (horizontal == Side::left);
    if (same) return code;
    return code == '/' ? '\\' : '/';
}

std::uint8_t turnedText(std::uint8_t code, const std::array<Side, 4>& sides) {
    std::size_t pair = mirroredPairs.find(static_cast<char>(code));
    // True for flip and half a turn only; the other turns leave brackets as they are.
    if (pair != std::string_view::npos && sides[Side::left] == Side::right) {
        return static_cast<std::uint8_t>(mirroredPairs[pair ^ 1]);
    }
    bool quarter = sides[Side::up] == Side::left || sides[Side::up] == Side::right;
    if (quarter && code == '-') return '|';
    if (quarter && code == '|') return '-';
    return code;
}
}  // namespace

std::uint8_t turnedCode(std::uint8_t code, Turn turn) {
    std::array<Side, 4> sides = sidesAfter(turn);
    if (code == '/' || code == '\\') return turnedSlash(code, sides);
    // An empty result means the code is not of that sort, and the next attempt follows.
    if (std::optional<std::uint8_t> half = turnedHalfBlock(code, sides)) return *half;
    if (std::optional<std::uint8_t> line = turnedLine(code, sides)) return *line;
    return turnedText(code, sides);
}

CellGrid turned(const CellGrid& grid, Turn turn) {
    bool quarter = turn == Turn::left || turn == Turn::right;
    int rows = grid.rows();
    int width = grid.width();
    // A quarter turn exchanges rows and columns: 2 rows of 5 become 5 rows of 2.
    CellGrid result(quarter ? width : rows, quarter ? rows : width, grid.blank());
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= width; ++col) {
            // A copy, so the colours travel with the cell and the source grid stays as it was.
            Cell cell = grid.at(row, col);
            cell.code = turnedCode(cell.code, turn);
            switch (turn) {
                case Turn::flip:
                    result.at(row, width + 1 - col) = cell;
                    break;
                case Turn::flop:
                    result.at(rows + 1 - row, col) = cell;
                    break;
                case Turn::halfTurn:
                    result.at(rows + 1 - row, width + 1 - col) = cell;
                    break;
                case Turn::left:
                    // In a grid of 2 rows and 5 columns the top right cell (1, 5) goes to (1, 1),
                    // the top left.
                    result.at(width + 1 - col, row) = cell;
                    break;
                case Turn::right:
                    // The top left cell (1, 1) of the same grid goes to (1, 2), the top right.
                    result.at(col, rows + 1 - row) = cell;
                    break;
            }
        }
    }
    return result;
}
