#include <gtest/gtest.h>

#include <algorithm>

#include "console/keyboard/KeyInput.h"
#include "console/screen/Cp437.h"
#include "editor/Program.h"
#include "support/Scenario.h"

namespace {

using namespace std::chrono_literals;

const std::string f9 = Key::function(9);

std::string padded(std::string text, std::size_t width) {
    std::string bytes = cp437FromGlyphs(text);
    bytes.resize(width, ' ');
    return bytes;
}

// Rows of the screen as look-alike text from column 1; every other row blank.
using Rows = std::map<int, std::string>;

// Checks rows 1 to 24 in full against the expected rows.
void expectDrawingArea(const Scenario& s, const Rows& expected) {
    for (int row = 1; row <= 24; ++row) {
        auto it = expected.find(row);
        std::string want = padded(it == expected.end() ? "" : it->second, 80);
        EXPECT_EQ(s.show(row), cp437ToUtf8Glyphs(want)) << "row " << row;
    }
}

struct Shadowed : Scenario {
    std::optional<int> status;

    explicit Shadowed(const std::vector<std::string>& keys) { status = startEditing(keys).run(); }
};

}  // namespace

// A row whose strokes end in a solid character gets a light shade in the
// first blank after every run; a row ending in "▌" or "▄" gets none. A
// second run finds the shadows in place and changes nothing.
TEST(ShadowTool, ShadowsEveryRowOfABlockLetterThatEndsSolid) {
    struct Letter {
        const char* name;
        std::vector<std::string> keys;
        Rows band;
    } cases[] = {
        {"B, a row ending in ▌",
         {"B", f9},
         {{18, " ████████░"},
          {19, "  █░    █░"},
          {20, "  █▄▄▄▄▄▌"},
          {21, "  █░    █░"},
          {22, "  █░    █░"},
          {23, " ████████░"}}},
        {"E, a row ending in ▄",
         {"E", f9},
         {{18, "  ███████░"},
          {19, "  █░    █░"},
          {20, "  █▄▄▄▄"},
          {21, "  █░"},
          {22, "  █░    █░"},
          {23, "  ███████░"}}},
        {"B, F9 a second time",
         {"B", f9, f9},
         {{18, " ████████░"},
          {19, "  █░    █░"},
          {20, "  █▄▄▄▄▄▌"},
          {21, "  █░    █░"},
          {22, "  █░    █░"},
          {23, " ████████░"}}},
    };
    for (const Letter& c : cases) {
        SCOPED_TRACE(c.name);
        Shadowed s(c.keys);
        expectDrawingArea(s, c.band);
        EXPECT_EQ(s.text(25, 1, 76), std::string(Program::statusLine)) << "row 25 is never touched";
    }
}

TEST(ShadowTool, TwoWordsOfSmallTextEachGetAShadow) {
    Shadowed s(joinKeys({smallTextAt(20, 1), typed("ab cd"), {f9}}));
    expectDrawingArea(s, {{20, "ab░cd░"}});
}

// The line, box and shade characters cancel a pending shadow; the upper and
// right half blocks are solid; a run ending in column 79 casts its shadow
// into column 1 of the next row; row 24 is scanned to column 78 only.
TEST(ShadowTool, LineAndBoxCharactersCastNoShadow) {
    struct Line {
        int row;
        std::string before;
        std::string after;
    } lines[] = {
        {1, "██  ", "██░ "},
        {2, "██/ ", "██/ "},
        {3, "█║ ", "█║ "},
        {4, "█░ ", "█░ "},
        {5, "  ╔═══╗ ", "  ╔═══╗ "},
        {6, "  ║   ║ ", "  ║   ║ "},
        {7, "  ╚═══╝ ", "  ╚═══╝ "},
        {8, "▀▐ ", "▀▐░"},
        {9, "▄▌ ", "▄▌ "},
        {10, "\\ █ ", "\\ █░"},
        {11, std::string(78, ' ') + "█", std::string(78, ' ') + "█"},
        {12, "", "░"},
        {13, "█ █ ", "█░█░"},
        {24, std::string(77, ' ') + "█", std::string(77, ' ') + "█"},
    };
    std::vector<std::string> capture(24);
    Rows expected;
    for (const Line& line : lines) {
        capture[line.row - 1] = line.before;
        expected[line.row] = line.after;
    }
    for (std::string& text : capture) {
        text = cp437FromGlyphs(text);
        if (text.size() < 78) text.resize(78, ' ');
    }
    Scenario s;
    s.writeCapture(capture);
    s.startEditing();
    s.press({f9}, Scenario::afterCurtain);
    s.run();
    expectDrawingArea(s, expected);
}

// F9 during the pause of the exit sequence abandons the exit: the scan then
// rewrites every cell it visits in the exit's colours, 11 on 0.
TEST(ShadowTool, RewritesEveryVisitedCellInTheColoursInForce) {
    Scenario s;
    s.startEditing("B\x1b");
    s.sim.key(f9, 500ms);
    EXPECT_EQ(s.run(), std::nullopt) << "editing goes on";
    const TextScreen& screen = s.screen();
    for (int row = 1; row <= 24; ++row) {
        for (int col = 1; col <= 80; ++col) {
            bool visited = col <= 79 && (row < 24 || col <= 78);
            const Cell& cell = screen.cell(row, col);
            EXPECT_EQ(cell.fg, visited ? 11 : 15) << row << "," << col;
            EXPECT_EQ(cell.bg, visited ? 0 : 1) << row << "," << col;
            EXPECT_FALSE(cell.blink) << row << "," << col;
        }
    }
    EXPECT_EQ(screen.cell(25, 1).fg, 15);
    EXPECT_EQ(screen.cell(25, 1).bg, 4);
    EXPECT_EQ(s.show(18, 1, 10), " ████████░");
}

TEST(ShadowTool, SoundsTwoTonesOneTickApart) {
    Shadowed s({"A", f9});
    const auto& tones = s.sim.tones;
    ASSERT_GE(tones.size(), 3u);
    std::size_t n = tones.size();
    EXPECT_EQ(s.toneHz(n - 3), (std::vector<int>{500, 900, 300}))
        << "the restore's tone, then the scan's";
    EXPECT_EQ(tones[n - 2].duration, KeyInput::ticks(1));
    EXPECT_EQ(tones[n - 1].start, tones[n - 2].start + tones[n - 2].duration);
}

TEST(ShadowTool, TheNextGlyphStartsAtRow18Column1) {
    Shadowed s({"A", "B", f9, "I"});
    const char* glyphI[] = {"  ███      ", "   █       ", "   █       ",
                            "   █       ", "   █       ", "  ███      "};
    for (int row = 18; row <= 23; ++row) EXPECT_EQ(s.show(row, 1, 11), glyphI[row - 18]) << row;
    EXPECT_EQ(s.program.state().penRow, 18);
    EXPECT_EQ(s.program.state().penCol, 7);
}

// F9 is held while the scan runs: presses during it are remembered as one,
// and the tool runs once more when it has ended.
TEST(ShadowTool, F9PressedTwiceDuringTheScanRunsItOnceMore) {
    Shadowed s({"A", f9});
    Scenario t;
    t.startEditing({"A", f9});
    t.sim.keyAfterOps(f9, 200);
    t.sim.keyAfterOps(f9, 200);
    t.run();
    EXPECT_EQ(t.toneHz(t.sim.tones.size() - 5), (std::vector<int>{500, 900, 300, 900, 300}));
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(t.text(row), s.text(row)) << row;
}

// F3 cutting the scan, early or on its last rows: the pen goes back to where
// the scan found it, so after F3 again the next glyph lands on the band.
// (The scan of a screen takes about 5,700 keyboard reads.)
TEST(ShadowTool, ScanCutByF3GivesThePenBack) {
    for (long ops : {500L, 3000L, 5200L}) {
        SCOPED_TRACE(ops);
        Scenario s;
        s.startEditing({"A", f9});
        s.sim.keyAfterOps(Key::function(3), ops);
        s.press({Key::function(3), "B"}, 1s);
        EXPECT_EQ(s.run(), std::nullopt);
        EXPECT_TRUE(s.sim.scriptDone()) << "F3 came during the scan";
        EXPECT_EQ(s.program.state().penRow, 18);
        EXPECT_EQ(s.program.state().penCol, 21) << "A, then B drawn from column 11";
    }
}
