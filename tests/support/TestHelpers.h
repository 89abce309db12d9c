#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/screen/TextScreen.h"

// Key presses, screen rows and drawings for the tests' expectations.

// ---- Keys: a press is one key text.

// n presses of the same key.
std::vector<std::string> repeated(int n, const std::string& key);
// The key lists one after another.
std::vector<std::string> joinKeys(std::initializer_list<std::vector<std::string>> parts);
// Each character of the text as one press.
std::vector<std::string> typed(std::string_view text);
// In small-text mode, the arrows that take the cursor to (row, col) from
// wherever it stands: Left to column 1, Down to row 24, then Up and Right.
std::vector<std::string> smallTextCursorTo(int row, int col);
// F3 from the main loop, then the arrows to (row, col).
std::vector<std::string> smallTextAt(int row, int col);

// ---- Screen text.

// The code page 437 bytes of columns from..to of a row.
std::string rowText(const TextScreen& screen, int row, int from = 1, int to = 80);
// The same with each code shown as its Unicode look-alike (█▄▌▐▀░═║╔╗╚╝ ...),
// for readable expectations.
std::string rowGlyphs(const TextScreen& screen, int row, int from = 1, int to = 80);
// Text written with the look-alikes turned back into the screen's bytes.
std::string cp437FromGlyphs(std::string_view utf8);
// Row 25 while editing: the key summary and four blanks.
std::string statusRow();
// The lines joined, each followed by CR LF, as a capture holds them.
std::string withLineEnds(const std::vector<std::string>& lines);

// ---- Colours.

struct Colours {
    int fg;
    int bg;
    bool blink = false;
};
// Whether every cell of the rectangle has these colours.
::testing::AssertionResult hasColours(const TextScreen& screen, int top, int bottom, int from,
                                      int to, Colours colours);
// Whether every cell of the rows is a blank in these colours.
::testing::AssertionResult isBlank(const TextScreen& screen, int top, int bottom, Colours colours);

// ---- Banner lines: six rows, as the glyph keys draw them.

// The six rows of a key's glyph.
std::vector<std::string> glyphRows(std::string_view key);
// Blank rows of the given width with the glyphs drawn, in order, each from
// its column (blanks included, as drawing does) and cut at the last column.
std::vector<std::string> bandWith(std::initializer_list<std::pair<const char*, int>> glyphs,
                                  int width = 80);
// The glyphs of the keys side by side from column 1, each at the advance of
// the one before.
std::vector<std::string> bannerLine(std::string_view keys, int width = 80);
// Columns from..to of the six rows from `top`.
std::vector<std::string> bandRows(const TextScreen& screen, int top, int from = 1, int to = 80);
