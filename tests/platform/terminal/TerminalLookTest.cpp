#include <gtest/gtest.h>

#include "platform/terminal/TerminalLook.h"

TEST(TerminalLookTest, PcColoursOnTerminalColours) {
    // black blue green cyan red magenta brown grey, then the bright half
    const int terminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminalColour(pc), terminal[pc]) << pc;
}

TEST(TerminalLookTest, BrightForegroundByDepth) {
    Cell yellowOnBrown{65, 14, 6, false};
    CellLook sixteen = lookOf(yellowOnBrown, ColourDepth::sixteen);
    EXPECT_EQ(sixteen.fg, 11);
    EXPECT_EQ(sixteen.bg, 3);
    EXPECT_FALSE(sixteen.bold);
    CellLook eight = lookOf(yellowOnBrown, ColourDepth::eight);
    EXPECT_EQ(eight.fg, 3);
    EXPECT_EQ(eight.bg, 3);
    EXPECT_TRUE(eight.bold);
    EXPECT_FALSE(eight.reverse);
    EXPECT_EQ(eight.glyph, U'A');
}

TEST(TerminalLookTest, BlinkAndGlyph) {
    CellLook look = lookOf(Cell{1, 12, 1, true}, ColourDepth::sixteen);
    EXPECT_TRUE(look.blink);
    EXPECT_EQ(look.glyph, U'☺');
    EXPECT_EQ(lookOf(Cell{0, 7, 0, false}, ColourDepth::sixteen).glyph, U' ');
}

// Without colours the coloured bands show in reverse video; black and blue
// backgrounds stay normal; a glyph in its background colour stays unseen.
TEST(TerminalLookTest, MonochromeBands) {
    struct Case {
        Cell cell;
        bool reverse;
        bool bold;
        char32_t glyph;
    };
    const Case cases[] = {
        {{65, 15, 4, false}, true, true, U'A'},   // the key summary, white on red
        {{65, 15, 1, false}, false, true, U'A'},  // the drawing area, white on blue
        {{65, 7, 0, false}, false, false, U'A'},
        {{219, 0, 6, false}, true, false, U'█'},  // black letters on brown
        {{219, 4, 4, false}, true, false, U' '},  // red on red
        {{219, 1, 1, false}, false, false, U' '},
    };
    for (const auto& c : cases) {
        CellLook look = lookOf(c.cell, ColourDepth::mono);
        EXPECT_EQ(look.reverse, c.reverse) << int(c.cell.fg) << "/" << int(c.cell.bg);
        EXPECT_EQ(look.bold, c.bold) << int(c.cell.fg) << "/" << int(c.cell.bg);
        EXPECT_EQ(look.glyph, c.glyph) << int(c.cell.fg) << "/" << int(c.cell.bg);
    }
}

TEST(TerminalLookTest, HalvesOfA40ColumnCell) {
    struct Case {
        std::uint8_t code, left, right;
    };
    const Case cases[] = {
        {'A', 'A', ' '}, {219, 219, 219}, {177, 177, 177}, {220, 220, 220},
        {221, 219, ' '}, {222, ' ', 219}, {205, 205, 205}, {201, 201, 205},
        {187, 187, ' '}, {196, 196, 196}, {218, 218, 196}, {191, 191, ' '},
        {186, 186, ' '}, {213, 213, 205}, {214, 214, 196}, {0, 0, ' '},
    };
    for (const auto& c : cases) {
        CellHalves h = halvesOf(c.code);
        EXPECT_EQ(h.left, c.left) << int(c.code);
        EXPECT_EQ(h.right, c.right) << int(c.code);
    }
}

TEST(TerminalLookTest, CursorShapes) {
    constexpr int block = 1, underline = 3;
    struct Case {
        int start, end, style;
    };
    const Case cases[] = {
        {1, 14, block},     // the editor's block cursor
        {1, 7, block},      // the box tool
        {5, 7, underline},  // small-text mode
        {6, 7, underline},  // at exit
        {7, 7, underline},  // at start
        {4, 7, block},     {7, 1, block},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cursorStyle(c.start, c.end), c.style) << c.start << "-" << c.end;
}
