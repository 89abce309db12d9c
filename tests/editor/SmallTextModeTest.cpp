/*
 * Scripts key presses into a simulated editing session, enters small-text mode with F3, and checks
 * where the cursor, the characters and the colours end up on the screen model. Keys are queued
 * first and take effect when the scenario runs, so a check on the screen or state has to follow
 * run(). The cases cover the cursor's limits and wrapping on rows 1 to 24, typing and erasing,
 * scrolling and clearing above the status line on row 25, leaving by Escape, and switching between
 * small text and big letters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/keyboard/KeyInput.h"
#include "font/GlyphTable.h"
#include "support/Scenario.h"

namespace {

using std::chrono::seconds;

const Colours drawing{15, 1};

const std::string up = Key::extended(Key::up);
const std::string down = Key::extended(Key::down);
const std::string left = Key::extended(Key::left);
const std::string right = Key::extended(Key::right);

// A session that enters small-text mode from an idle main loop with the pen at
// column 1 (so the small cursor starts at row 24, column 1) and then presses `keys`.
using KeyGroups = std::vector<std::vector<std::string>>;

struct SmallText {
    Scenario s;

    // Text in `big` is typed as big letters before F3, so the pen, and with it the small cursor's
    // starting column, has then moved on from column 1. The wait before F3 also depends on whether
    // there is such text.
    explicit SmallText(std::initializer_list<std::vector<std::string>> keys, std::string big = "") {
        s.startEditing(big);
        s.command(3, big.empty() ? Scenario::afterCurtain : seconds(1));
        press(keys);
    }

    void press(const KeyGroups& keys) {
        for (const auto& group : keys) s.press(group);
    }
};

struct CursorCase {
    const char* name;
    KeyGroups keys;
    int row;
    int col;
};

class SmallTextCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(SmallTextCursor, EndsWhereTheRulesPutIt) {
    // The constructor takes an initializer_list, which the parameter's vector cannot become, so
    // the case's keys are queued by a separate press() before the run.
    SmallText t({});
    t.press(GetParam().keys);
    ASSERT_EQ(t.s.run(), std::nullopt);
    EXPECT_EQ(t.s.screen().row(), GetParam().row);
    EXPECT_EQ(t.s.screen().col(), GetParam().col);
    EXPECT_EQ(t.s.screen().cursorStart(), 5);
    EXPECT_EQ(t.s.screen().cursorEnd(), 7);
    EXPECT_TRUE(isBlank(t.s.screen(), 1, 24, drawing));
    EXPECT_EQ(rowText(t.s.screen(), 25), statusRow());
}

// The counts step just past each limit. From row 24, 23 ups reach row 1 and the 24th wraps to row
// 24; three ups and five downs leave two downs with no effect. The cases for column 80 go up to
// row 23 first, so that a wrap that also moved down a row would show.
INSTANTIATE_TEST_SUITE_P(
    Rules, SmallTextCursor,
    ::testing::Values(
        CursorCase{"EntersOnRow24", {}, 24, 1},
        CursorCase{"UpToRow1", {repeated(23, up)}, 1, 1},
        CursorCase{"UpOnRow1GoesTo24", {repeated(24, up)}, 24, 1},
        CursorCase{"DownOnRow24Stays", {repeated(3, up), repeated(5, down)}, 24, 1},
        CursorCase{"LeftOnColumn1Stays", {{right}, repeated(3, left)}, 24, 1},
        CursorCase{"RightToColumn80", {{up}, repeated(79, right)}, 23, 80},
        CursorCase{"RightOnColumn80GoesToColumn1", {{up}, repeated(80, right)}, 23, 1},
        CursorCase{"OtherExtendedKeysDoNothing",
                   {{up, right, Key::extended(Key::home), Key::extended(Key::pageUp),
                     Key::extended(Key::end), Key::extended(Key::del), Key::extended(Key::f11)}},
                   23, 2},
        CursorCase{"BackspaceOnColumn1DoesNothing", {{up, "\b"}}, 23, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SmallTextMode, CharactersGoWhereTheCursorIsInTheDrawingColours) {
    // Ten ups from row 24 give row 14 and four rights give column 5, so the four characters fill
    // columns 5 to 8 and leave the cursor on column 9.
    SmallText t({repeated(10, up), repeated(4, right), {"H", "i", " ", "\xdb"}});
    ASSERT_EQ(t.s.run(), std::nullopt);
    EXPECT_EQ(rowText(t.s.screen(), 14), "    Hi \xdb" + std::string(72, ' '));
    EXPECT_TRUE(hasColours(t.s.screen(), 14, 14, 1, 80, drawing));
    EXPECT_EQ(t.s.screen().col(), 9);
    EXPECT_EQ(t.s.state().penCol, 1) << "the pen is not used";
}

TEST(SmallTextMode, TypingPastColumn80ContinuesOnTheNextRow) {
    SmallText t({{up}, repeated(81, "x")});
    ASSERT_EQ(t.s.run(), std::nullopt);
    EXPECT_EQ(rowText(t.s.screen(), 23), std::string(80, 'x'));
    EXPECT_EQ(rowText(t.s.screen(), 24), "x" + std::string(79, ' '));
    EXPECT_EQ(t.s.screen().row(), 24);
    EXPECT_EQ(t.s.screen().col(), 2);
}

TEST(SmallTextMode, TypingPastColumn80OnRow24StaysOnRow24WithoutScrolling) {
    // The 80th "x" sends the cursor back to column 1 of the same row, so "y" replaces the first
    // "x"; a scroll would have left text on row 23.
    SmallText t({repeated(80, "x"), {"y"}});
    ASSERT_EQ(t.s.run(), std::nullopt);
    EXPECT_EQ(rowText(t.s.screen(), 24), "y" + std::string(79, 'x'));
    EXPECT_TRUE(isBlank(t.s.screen(), 1, 23, drawing));
    EXPECT_EQ(t.s.screen().row(), 24);
    EXPECT_EQ(t.s.screen().col(), 2);
}

TEST(SmallTextMode, BackspaceBlanksTheCellToTheLeftAndStaysOnIt) {
    // The letters fill columns 3 to 5 and leave the cursor on column 6; the two backspaces blank
    // columns 5 and 4.
    SmallText t({{up}, repeated(2, right), {"a", "b", "c", "\b", "\b"}});
    ASSERT_EQ(t.s.run(), std::nullopt);
    EXPECT_EQ(rowText(t.s.screen(), 23, 1, 6), "  a   ");
    EXPECT_EQ(t.s.screen().row(), 23);
    EXPECT_EQ(t.s.screen().col(), 4);
}

TEST(SmallTextMode, BackspaceOnColumn80BlanksColumn79) {
    // "Z" in column 80 of row 23 (the cursor then moves on to row 24), then
    // back to row 23 for a "Y" in column 79, which leaves the cursor on column 80.
    SmallText t({{up}, repeated(79, right), {"Z", up}, repeated(78, right), {"Y", "\b"}});
    ASSERT_EQ(t.s.run(), std::nullopt);
    // The "Z" under the cursor must survive: backspace erases the cell to the left, here the "Y",
    // even on the last column.
    EXPECT_EQ(rowText(t.s.screen(), 23, 77, 80), "   Z");
    EXPECT_EQ(t.s.screen().row(), 23);
    EXPECT_EQ(t.s.screen().col(), 79);
}

TEST(SmallTextMode, EnterOnRow24ScrollsTheDrawingAreaButNotRow25) {
    SmallText t({{"Q", "\r"}});
    ASSERT_EQ(t.s.run(), std::nullopt);
    EXPECT_EQ(rowText(t.s.screen(), 23), "Q" + std::string(79, ' '));
    EXPECT_TRUE(isBlank(t.s.screen(), 24, 24, drawing));
    EXPECT_EQ(rowText(t.s.screen(), 25), statusRow());
    EXPECT_EQ(t.s.screen().row(), 24);
    EXPECT_EQ(t.s.screen().col(), 1);
}

TEST(SmallTextMode, CtrlLClearsTheDrawingAreaAndHomesTheCursor) {
    // The big "A" leaves a glyph on the drawing area besides the two small letters, so the clear
    // has both kinds of drawing to remove.
    SmallText t({{"Q"}, repeated(5, up), {"R", "\x0c"}}, "A");
    ASSERT_EQ(t.s.run(), std::nullopt);
    EXPECT_TRUE(isBlank(t.s.screen(), 1, 24, drawing));
    EXPECT_EQ(rowText(t.s.screen(), 25), statusRow());
    EXPECT_EQ(t.s.screen().row(), 1);
    EXPECT_EQ(t.s.screen().col(), 1);
}

TEST(SmallTextMode, EscapeShowsItsSymbolThenEndsTheProgram) {
    SmallText t({{"Q", "\x1b"}});
    EXPECT_EQ(t.s.run(), 0);

    // The exit pause shows the symbol after the "Q"; then the screen is cleared.
    ASSERT_GE(t.s.sim.shown.size(), 2u);
    EXPECT_EQ(rowText(t.s.sim.shown[t.s.sim.shown.size() - 2].screen, 24, 1, 3), "Q\x1b ");
    EXPECT_EQ(t.s.toneHz().back(), 900);
    EXPECT_TRUE(isBlank(t.s.screen(), 1, 25, {11, 0}));
}

TEST(SmallTextMode, EnteringAfterTypingPutsTheCursorOnRow24AtThePen) {
    Scenario s;
    s.startEditing("AB");
    s.command(3, seconds(1));
    ASSERT_EQ(s.run(), std::nullopt);
    EXPECT_EQ(s.screen().row(), 24);
    // Each of the two glyphs advances the pen by 10 columns: 1 + 10 + 10 = 21.
    EXPECT_EQ(s.screen().col(), 21);
}

TEST(SmallTextMode, F3ReturnsToBigLettersWithThePenWhereItWas) {
    Scenario s;
    s.startEditing("AB");
    s.command(3, seconds(1));
    s.sim.key(up).key("x");
    s.command(3, seconds(1));
    s.sim.key("C", seconds(1));
    ASSERT_EQ(s.run(), std::nullopt);

    const Glyph& a = *findGlyph("A");
    const Glyph& c = *findGlyph("C");
    for (std::size_t r = 0; r < 6; ++r) {
        // Only the first 10 columns of the "A" are compared, because the next glyph starts at
        // column 11; the "C" is the last one drawn, so its full 11 columns can be checked.
        EXPECT_EQ(rowText(s.screen(), 18 + static_cast<int>(r), 1, 10), a.rows[r].substr(0, 10));
        EXPECT_EQ(rowText(s.screen(), 18 + static_cast<int>(r), 21, 31), c.rows[r]);
    }
    // The small "x" on row 23 at column 21 was overwritten by the "C".
    EXPECT_EQ(s.state().penCol, 21 + c.advance);
    EXPECT_EQ(s.screen().row(), 25);
    EXPECT_EQ(s.screen().cursorStart(), 1);
    EXPECT_EQ(s.screen().cursorEnd(), 14);
}

TEST(SmallTextMode, RepeatedF3AlternatesBetweenTheModes) {
    Scenario s;
    s.startEditing();
    s.command(3);
    for (int i = 0; i < 3; ++i) s.command(3, seconds(1));
    s.sim.key("x", seconds(1));
    ASSERT_EQ(s.run(), std::nullopt);
    // Four presses: back in big letters, so "x" is a glyph, not a character.
    EXPECT_EQ(rowText(s.screen(), 23, 1, 11), findGlyph("x")->rows[5]);
    EXPECT_EQ(s.state().penCol, 1 + findGlyph("x")->advance);
}

}  // namespace
