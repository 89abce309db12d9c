#include "export/CellShapes.h"

#include <algorithm>
#include <array>

#include "console/screen/LineArms.h"

namespace {
struct Span {
    int from, to;
    bool has(int v) const { return v >= from && v <= to; }
};

// Where a line of each style lies across its direction: single lines are two
// pixels thick in the middle of the cell, double lines two such lines with a
// two-pixel gap between them.
constexpr Span verticalBand[3] = {{0, -1}, {3, 4}, {1, 6}};
constexpr Span verticalGap = {3, 4};
constexpr Span horizontalBand[3] = {{0, -1}, {7, 8}, {5, 10}};
constexpr Span horizontalGap = {7, 8};

// A line is drawn as its full band minus the gap of a double line. Each arm
// runs from the cell's edge to the far side of the band that crosses it, and
// a double arm's gap stops where it would cut a crossing single line or
// reaches the crossing double line's gap, so corners and joins close.
bool linePixel(const std::array<int, 4>& arm, int x, int y) {
    int vertical = std::max(arm[0], arm[1]);
    int horizontal = std::max(arm[2], arm[3]);
    Span across = verticalBand[vertical];
    Span along = horizontalBand[horizontal];
    int leftEnd = vertical == 0 ? 4 : across.to;
    int rightStart = vertical == 0 ? 3 : across.from;
    int upEnd = horizontal == 0 ? 8 : along.to;
    int downStart = horizontal == 0 ? 7 : along.from;
    bool on = (arm[0] > 0 && verticalBand[arm[0]].has(x) && y <= upEnd) ||
              (arm[1] > 0 && verticalBand[arm[1]].has(x) && y >= downStart) ||
              (arm[2] > 0 && horizontalBand[arm[2]].has(y) && x <= leftEnd) ||
              (arm[3] > 0 && horizontalBand[arm[3]].has(y) && x >= rightStart);
    if (!on) return false;
    int gapLeftEnd = vertical == 2 ? verticalGap.to : vertical == 1 ? across.from - 1 : CellShapes::width - 1;
    int gapRightStart = vertical == 2 ? verticalGap.from : vertical == 1 ? across.to + 1 : 0;
    int gapUpEnd = horizontal == 2 ? horizontalGap.to : horizontal == 1 ? along.from - 1 : CellShapes::height - 1;
    int gapDownStart = horizontal == 2 ? horizontalGap.from : horizontal == 1 ? along.to + 1 : 0;
    bool gap = (arm[0] == 2 && verticalGap.has(x) && y <= gapUpEnd) ||
               (arm[1] == 2 && verticalGap.has(x) && y >= gapDownStart) ||
               (arm[2] == 2 && horizontalGap.has(y) && x <= gapLeftEnd) ||
               (arm[3] == 2 && horizontalGap.has(y) && x >= gapRightStart);
    return !gap;
}

bool lightShade(int x, int y) {
    return y % 2 == 0 ? x % 4 == 2 : x % 4 == 0;
}
}  // namespace

bool CellShapes::isShape(std::uint8_t code) {
    return code >= 176 && code <= 223;
}

bool CellShapes::pixel(std::uint8_t code, int x, int y) {
    switch (code) {
        case 176: return lightShade(x, y);
        case 177: return (x + y) % 2 == 0;
        case 178: return !lightShade(x, y);
        case 219: return true;
        case 220: return y >= height / 2;
        case 221: return x < width / 2;
        case 222: return x >= width / 2;
        case 223: return y < height / 2;
        default: break;
    }
    std::optional<LineArms::Arms> arms = LineArms::of(code);
    return arms && linePixel(*arms, x, y);
}
