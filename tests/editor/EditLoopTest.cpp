#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/keyboard/KeyInput.h"
#include "font/GlyphTable.h"
#include "support/Scenario.h"

namespace {

using std::chrono::seconds;

const Colours drawing{15, 1};

TEST(EditLoop, TypedLetterIsDrawnOnTheBandAndThePenMovesByItsAdvance) {
    Scenario s;
    s.startEditing("A");
    ASSERT_EQ(s.run(), std::nullopt);

    const std::vector<std::string> a{
        cp437FromGlyphs("  ███████  "), cp437FromGlyphs("  █     █  "),
        cp437FromGlyphs("  █▄▄▄▄▄█  "), cp437FromGlyphs("  █     █  "),
        cp437FromGlyphs("  █     █  "), cp437FromGlyphs(" ███   ███ ")};
    EXPECT_EQ(bandRows(s.screen(), 18, 1, 11), a);
    EXPECT_TRUE(hasColours(s.screen(), 18, 23, 1, 11, drawing));
    EXPECT_EQ(bandRows(s.screen(), 18, 12, 80), std::vector<std::string>(6, std::string(69, ' ')));
    EXPECT_TRUE(isBlank(s.screen(), 1, 17, drawing));
    EXPECT_TRUE(isBlank(s.screen(), 24, 24, drawing));
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
    EXPECT_EQ(s.state().penRow, 18);
    EXPECT_EQ(s.state().penCol, 11);
    // The cursor waits on row 25 under the next glyph's column.
    EXPECT_EQ(s.screen().row(), 25);
    EXPECT_EQ(s.screen().col(), 11);
}

TEST(EditLoop, GlyphsFollowEachOtherByTheirAdvances) {
    Scenario s;
    s.startEditing("Ail.N1");
    ASSERT_EQ(s.run(), std::nullopt);

    // Advances: A 10, i 4, l 5, . 4, N 11; the pen columns are 1, 11, 15, 20, 24, 35.
    std::vector<std::string> expected =
        bandWith({{"A", 1}, {"i", 11}, {"l", 15}, {".", 20}, {"N", 24}, {"1", 35}});
    EXPECT_EQ(bandRows(s.screen(), 18, 1, 80), expected);
    EXPECT_EQ(s.state().penCol, 35 + findGlyph("1")->advance);
}

TEST(EditLoop, PenPastColumnSeventyBreaksTheLineBeforeTheNextKey) {
    Scenario s;
    s.startEditing("AAAAAAA");
    ASSERT_EQ(s.run(), std::nullopt);

    // Seven glyphs of advance 10 put the pen at 71; the next pass scrolls seven rows.
    EXPECT_EQ(bandRows(s.screen(), 11, 1, 80),
              bandWith({{"A", 1}, {"A", 11}, {"A", 21}, {"A", 31}, {"A", 41}, {"A", 51}, {"A", 61}}));
    EXPECT_TRUE(isBlank(s.screen(), 1, 10, drawing));
    EXPECT_TRUE(isBlank(s.screen(), 17, 24, drawing));
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
    EXPECT_EQ(s.state().penCol, 1);
    EXPECT_EQ(s.screen().row(), 25);
    EXPECT_EQ(s.screen().col(), 1);
}

TEST(EditLoop, GlyphStartedAtColumnSeventyIsDrawnWholeThenTheLineBreaks) {
    Scenario s;
    s.startEditing("AAAAAACW");  // 6 x 10 + 9: "W" starts at column 70
    s.sim.key("B", seconds(1));
    ASSERT_EQ(s.run(), std::nullopt);

    // The finished line moved up seven rows, whole, with "W" in columns 70 to 80.
    EXPECT_EQ(bandRows(s.screen(), 11, 70, 80), glyphRows("W"));
    EXPECT_TRUE(isBlank(s.screen(), 17, 17, drawing)) << "no extra row scrolled";
    EXPECT_EQ(bandRows(s.screen(), 18, 1, 80), bandWith({{"B", 1}}));
    EXPECT_EQ(s.state().penCol, 11);
}

struct EnterCase {
    const char* keys;
    int glyphTop;  // row of the top of the typed "A" (above row 1 once scrolled off)
};

class EnterKey : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKey, ScrollsSevenRowsPerPressAndLeavesRowTwentyFiveAlone) {
    Scenario s;
    s.startEditing(GetParam().keys);
    ASSERT_EQ(s.run(), std::nullopt);

    const int top = GetParam().glyphTop;
    const std::vector<std::string> a = bandWith({{"A", 1}});
    for (int row = 1; row <= 24; ++row) {
        bool inGlyph = row >= top && row < top + 6;
        std::string expected =
            inGlyph ? a[static_cast<std::size_t>(row - top)] : std::string(80, ' ');
        EXPECT_EQ(rowText(s.screen(), row), expected) << "row " << row;
    }
    EXPECT_TRUE(hasColours(s.screen(), 1, 24, 1, 80, drawing));
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
    EXPECT_TRUE(hasColours(s.screen(), 25, 25, 1, 80, {15, 4}));
    EXPECT_EQ(s.state().penCol, 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, EnterKey,
                         ::testing::Values(EnterCase{"\r", 99}, EnterCase{"A\r", 11},
                                           EnterCase{"A\r\r", 4}, EnterCase{"A\r\r\r", -3}));

TEST(EditLoop, BackspaceMovesThePenLeftWithoutErasing) {
    Scenario s;
    s.startEditing("A\b\b\b");
    ASSERT_EQ(s.run(), std::nullopt);
    EXPECT_EQ(bandRows(s.screen(), 18, 1, 80), bandWith({{"A", 1}}));
    EXPECT_EQ(s.state().penCol, 8);
    EXPECT_EQ(s.screen().col(), 8);
}

TEST(EditLoop, BackspaceStopsAtColumnOneAndNeverReachesThePreviousLine) {
    Scenario s;
    s.startEditing("A\r\b\b");
    ASSERT_EQ(s.run(), std::nullopt);
    EXPECT_EQ(s.state().penCol, 1);
    EXPECT_EQ(bandRows(s.screen(), 11, 1, 80), bandWith({{"A", 1}}));
    EXPECT_TRUE(isBlank(s.screen(), 17, 24, drawing));
}

TEST(EditLoop, GlyphAfterBackspaceOverwritesOnlyItsOwnRectangle) {
    Scenario s;
    s.startEditing("MM\b\bi");  // "i" (8 wide) at column 19, over the second "M"'s last mark
    ASSERT_EQ(s.run(), std::nullopt);

    EXPECT_EQ(bandRows(s.screen(), 18, 1, 80), bandWith({{"M", 1}, {"M", 11}, {"i", 19}}));
    EXPECT_EQ(s.state().penCol, 23);
}

TEST(EditLoop, SpaceBlanksElevenColumnsOnceAndAdvancesSix) {
    Scenario s;
    // "A" then back to column 1: the space covers the whole "A".
    std::string keys = "AA";
    keys += std::string(20, '\b');
    keys += " ";
    s.startEditing(keys);
    ASSERT_EQ(s.run(), std::nullopt);

    EXPECT_EQ(bandRows(s.screen(), 18, 1, 80), bandWith({{"A", 1}, {"A", 11}, {" ", 1}}));
    EXPECT_EQ(s.state().penCol, 7);
}

// Keys that have no glyph and no meaning of their own in the loop.
class KeyWithoutGlyph : public ::testing::TestWithParam<std::string> {};

TEST_P(KeyWithoutGlyph, DrawsNothingAndLeavesThePen) {
    Scenario s;
    s.startEditing("A");
    s.sim.key(GetParam(), seconds(1));
    ASSERT_EQ(s.run(), std::nullopt);

    EXPECT_EQ(bandRows(s.screen(), 18, 1, 80), bandWith({{"A", 1}}));
    EXPECT_TRUE(isBlank(s.screen(), 1, 17, drawing));
    EXPECT_TRUE(isBlank(s.screen(), 24, 24, drawing));
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
    EXPECT_EQ(s.state().penCol, 11);
    EXPECT_EQ(s.toneHz().size(), 43u) << "nothing restarted or ended";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyWithoutGlyph,
    ::testing::Values("!", "\"", "@", "*", "[", "_", "~", "\x7f", "\x80", "\xdb", "\x01", "\t",
                      "\n", "\x0c", "\x07", Key::extended(Key::up), Key::extended(Key::left),
                      Key::extended(Key::home), Key::extended(Key::pageDown),
                      Key::extended(Key::del), Key::extended(Key::f11),
                      Key::extended(Key::f12)));

TEST(EditLoop, EscapeEndsThroughTheExitSequenceWithoutSaving) {
    Scenario s;
    s.startEditing("A\x1b");
    EXPECT_EQ(s.run(), 0);

    EXPECT_EQ(s.toneHz().back(), 900);
    EXPECT_EQ(s.sim.now() - s.sim.tones.back().start, KeyInput::ticks(18));
    // The drawing stays in view during the pause, then the cleared screen
    // is the last thing shown.
    ASSERT_GE(s.sim.shown.size(), 2u);
    EXPECT_EQ(bandRows(s.sim.shown[s.sim.shown.size() - 2].screen, 18, 1, 11), glyphRows("A"));
    EXPECT_TRUE(isBlank(s.sim.shown.back().screen, 1, 25, {11, 0}));
    EXPECT_TRUE(isBlank(s.screen(), 1, 25, {11, 0}));
    EXPECT_FALSE(s.dir.exists("TEMP.SCR"));
}

// Rows of "A" drawn on the band when F3 comes `ops` trap points after the "A".
int rowsDrawnWithF3After(long ops) {
    Scenario s;
    s.writeCapture(' ');
    s.startEditing("A");
    s.sim.keyAfterOps(Key::function(3), ops);
    s.run();
    std::vector<std::string> a = glyphRows("A");
    int drawn = 0;
    while (drawn < 6 && rowText(s.screen(), 18 + drawn, 1, 11) == a[static_cast<std::size_t>(drawn)])
        ++drawn;
    return drawn;
}

// The trap-point count after the "A" at which F3 cuts the glyph after three rows.
long opsForHalfGlyph() {
    for (long ops = 0; ops < 400; ++ops) {
        if (rowsDrawnWithF3After(ops) == 3) return ops;
    }
    return -1;
}

TEST(EditLoop, F3DuringAGlyphLeavesItHalfDrawnAndThePenOnTheBand) {
    const long ops = opsForHalfGlyph();
    ASSERT_GE(ops, 0) << "no trap point between the rows of a glyph";

    Scenario s;
    s.writeCapture(' ');  // the editing error handler is active: a bad locate would end the run
    s.startEditing("A");
    s.sim.keyAfterOps(Key::function(3), ops);
    ASSERT_EQ(s.run(), std::nullopt);

    std::vector<std::string> a = glyphRows("A");
    EXPECT_EQ(bandRows(s.screen(), 18, 1, 11),
              (std::vector<std::string>{a[0], a[1], a[2], std::string(11, ' '),
                                        std::string(11, ' '), std::string(11, ' ')}));
    EXPECT_EQ(s.state().penRow, 18);
    EXPECT_EQ(s.state().penCol, 1) << "an abandoned glyph does not move the pen";
    // Small-text mode has taken over: its low cursor on row 24.
    EXPECT_EQ(s.screen().cursorStart(), 5);
    EXPECT_EQ(s.screen().cursorEnd(), 7);
    EXPECT_EQ(s.screen().row(), 24);
}

TEST(EditLoop, GlyphAfterAnAbandonedOneAndF3F3StartsOnTheBandTop) {
    const long ops = opsForHalfGlyph();
    ASSERT_GE(ops, 0);

    Scenario s;
    s.writeCapture(' ');
    s.startEditing("A");
    s.sim.keyAfterOps(Key::function(3), ops);
    s.command(3, seconds(1));
    s.sim.key("B", seconds(1));
    ASSERT_EQ(s.run(), std::nullopt) << "the program ended";

    std::vector<std::string> b = glyphRows("B");
    EXPECT_EQ(bandRows(s.screen(), 18, 1, 11), b);
    EXPECT_TRUE(isBlank(s.screen(), 24, 24, drawing)) << "no error message, nothing below the band";
    EXPECT_EQ(s.state().penRow, 18);
    EXPECT_EQ(s.state().penCol, 11);
    EXPECT_EQ(s.screen().cursorStart(), 1) << "back in the main loop";
    EXPECT_EQ(s.screen().row(), 25);
}

// An idle editor blocks on input: the length of an idle stretch adds no waits,
// no frames and no passes of the loop.
struct Effort {
    int waits;
    int frames;
    long trapPoints;
};

Effort effortWithIdle(std::chrono::seconds idle, bool smallText) {
    Scenario s;
    long trapPoints = 0;
    s.sim.onReadKey = [&] { ++trapPoints; };
    s.startEditing("A");
    if (smallText) s.command(3, seconds(1));
    s.sim.key("B", idle);
    s.run();
    EXPECT_GE(s.sim.now(), idle);
    return {s.sim.waits, s.sim.frames, trapPoints};
}

class IdleEditor : public ::testing::TestWithParam<bool> {};

TEST_P(IdleEditor, DoesNotSpinOverAMinuteWithoutKeys) {
    Effort brief = effortWithIdle(seconds(1), GetParam());
    Effort minute = effortWithIdle(seconds(60), GetParam());
    EXPECT_EQ(minute.waits, brief.waits);
    EXPECT_EQ(minute.frames, brief.frames);
    EXPECT_EQ(minute.trapPoints, brief.trapPoints);
    EXPECT_LT(minute.waits, 80) << "the curtain's 41 tones wait; editing adds a handful";
}

INSTANTIATE_TEST_SUITE_P(Modes, IdleEditor, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SmallText" : "BigLetters"; });

}  // namespace
