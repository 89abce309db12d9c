/*
 * These tests drive a TextScreen through its public calls and then read back cells, cursor and
 * settings. Most start from markRows, which gives each row its own letter, so a scroll or a stray
 * write shows up as a wrong letter. Column 81 stands for a full row whose line end is still
 * pending, and many cases turn on when that line end is carried out. The parameterised suites each
 * pair one test body with a table of starting positions and expected results. Order matters inside
 * a test: setPrintArea moves the cursor, so locate comes after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/ErrorCode.h"
#include "console/screen/TextScreen.h"
#include "support/TestHelpers.h"

namespace {

// Marks every row with a letter of its own ('a' for row 1 ... 'y' for row 25),
// written straight into the cells through the ordinary output.
void markRows(TextScreen& s) {
    // Each text is exactly as long as the row and starts in column 1, so it fits and stops in the
    // pending state. The next locate names a column and drops that state, so no line end is
    // carried out and nothing scrolls, even after row 25.
    s.setPrintArea(1, 25);
    for (int r = 1; r <= 25; ++r) {
        s.locate(r, 1);
        s.printText(std::string(80, static_cast<char>('a' + r - 1)), false);
    }
    // Puts the area back to rows 1 to 24, which leaves row 25 outside it and the cursor at row 1,
    // column 1. Tests that need another place must call locate afterwards.
    s.setPrintArea(1, 24);
}

// Must use the same letter formula as markRows. After a scroll by n rows, row r is expected to
// equal marked(r + n).
std::string marked(int row) {
    return std::string(80, static_cast<char>('a' + row - 1));
}

// Puts the cursor in the pending line end state on a row.
void fillRow(TextScreen& s, int row) {
    // Relies on a width of 80. At width 40 the same text would run over two rows, so the 40 column
    // cases below print their own 40 characters.
    s.locate(row, 1);
    s.printText(std::string(80, 'x'), false);
}

struct Pos {
    int row;
    int col;  // 81 = pending line end
};

// Compares the raw position, in which a pending line end shows as column 81. cursorRow and
// cursorCol would report the place of the next character instead and hide that state.
void expectCursor(const TextScreen& s, Pos p) {
    EXPECT_EQ(s.row(), p.row);
    EXPECT_EQ(s.col(), p.col);
}

}  // namespace

// --- fit rule and line end -------------------------------------------------

// Longer than any row.
const std::string longText(85, 'Z');

struct FitCase {
    // Becomes part of the test's name, so it has to be unique in its table and made of letters,
    // digits or underscores.
    const char* name;
    int width;
    int col;
    std::string text;
    bool lineEnd;
    Pos firstChar;  // where text[0] lands
    Pos after;
};

// GoogleTest finds this overload by argument lookup and uses it to show the parameter when a case
// fails. It has to stay in the namespace of its type to be found.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class TextScreenFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextScreenFit, WritesWhereTheFitRuleSays) {
    const FitCase& c = GetParam();
    TextScreen s;
    s.setWidth(c.width);
    s.locate(10, c.col);
    s.printText(c.text, c.lineEnd);
    // The cast keeps codes above 127 from comparing as negative numbers where char is signed.
    EXPECT_EQ(s.cell(c.firstChar.row, c.firstChar.col).code, static_cast<std::uint8_t>(c.text[0]));
    expectCursor(s, c.after);
    // A text that moves to the next row must go there whole. The screen was blank before, so a
    // single character left behind on row 10 would break this comparison.
    if (c.firstChar.row != 10) {
        EXPECT_EQ(rowText(s, 10, 1, c.width), std::string(c.width, ' '));
    }
}

// A text fits when its start column plus its length minus 1 is at most the width: 70 + 11 - 1 = 80
// fits, 71 + 11 - 1 = 81 moves to the next row first. A text longer than a row moves at most once,
// and not at all from column 1. The 85 characters then fill one row and put 5 on the next, which
// leaves the cursor in column 6. In the control code case ten letters and one code count as 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextScreenFit,
    ::testing::Values(
        FitCase{"ElevenAtColumn70Fits", 80, 70, "ABCDEFGHIJK", true, {10, 70}, {11, 1}},
        FitCase{"ElevenAtColumn71MovesFirst", 80, 71, "ABCDEFGHIJK", true, {11, 1}, {12, 1}},
        FitCase{"ElevenAtColumn70NoLineEndPends", 80, 70, "ABCDEFGHIJK", false, {10, 70}, {10, 81}},
        FitCase{"ControlCodesCountInTheLength", 80, 71, "ABCDEFGHIJ\x1c", false, {11, 1}, {11, 12}},
        FitCase{"TooLongFromColumn1StaysPut", 80, 1, longText, false, {10, 1}, {11, 6}},
        FitCase{"TooLongFromColumn2MovesOnce", 80, 2, longText, false, {11, 1}, {12, 6}},
        FitCase{"OneCharAtColumn80Fits", 80, 80, "Q", false, {10, 80}, {10, 81}},
        FitCase{"TwoCharsAtColumn80Move", 80, 80, "QR", false, {11, 1}, {11, 3}},
        FitCase{"NarrowWidthColumn30Fits", 40, 30, "ABCDEFGHIJK", true, {10, 30}, {11, 1}},
        FitCase{"NarrowWidthColumn31Moves", 40, 31, "ABCDEFGHIJK", true, {11, 1}, {12, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The ten characters end in column 80 (71 + 10 - 1), so the line end is pending when the requested
// one arrives. The two must merge into one move to row 6, otherwise "next" would land on row 7.
TEST(TextScreen, TextEndingInLastColumnThenLineEndLeavesNoBlankRow) {
    TextScreen s;
    s.locate(5, 71);
    s.printText("0123456789", true);
    expectCursor(s, {6, 1});
    s.printText("next", false);
    EXPECT_EQ(rowText(s, 6, 1, 4), "next");
}

// An empty text has nothing to place, so it does not trigger the pending line end. Asking for a
// line end does, and the cursor moves one row, not two.
TEST(TextScreen, EmptyTextInPendingStateDoesNothingButWithLineEndMovesOnce) {
    TextScreen s;
    fillRow(s, 5);
    s.printText("", false);
    expectCursor(s, {5, 81});
    s.printText("", true);
    expectCursor(s, {6, 1});
}

// Row 25 lies outside the print area of rows 1 to 24. Filling it only leaves a line end pending.
// The next character carries that out: rows 1 to 24 scroll by one, the cursor goes to row 24,
// column 1, and the character is written there.
TEST(TextScreen, Row25FillsWithoutScrollingThenOneMoreScrollsThePrintAreaOnly) {
    TextScreen s;
    markRows(s);
    s.locate(25, 1);
    // Eighty separate texts, so the fit rule is applied at each column and not just once for the
    // row.
    for (int i = 0; i < 80; ++i)
        s.printText(std::string(1, static_cast<char>('0' + i % 10)), false);
    EXPECT_TRUE(s.pendingLineEnd());
    EXPECT_EQ(s.row(), 25);
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(rowText(s, r), marked(r)) << "row " << r;
    const std::string row25 = rowText(s, 25);
    EXPECT_EQ(row25.substr(0, 12), "012345678901");

    s.printText("!", false);
    for (int r = 1; r <= 23; ++r) EXPECT_EQ(rowText(s, r), marked(r + 1)) << "row " << r;
    EXPECT_EQ(rowText(s, 24), "!" + std::string(79, ' '));
    EXPECT_EQ(rowText(s, 25), row25);
    expectCursor(s, {24, 2});
}

// A line end on row 25 leads back into the print area: it scrolls by one and the cursor takes the
// freed row 24, while row 25 keeps its text.
TEST(TextScreen, BareLineEndOnRow25ScrollsRows1To24) {
    TextScreen s;
    markRows(s);
    s.locate(25, 40);
    s.printText("", true);
    expectCursor(s, {24, 1});
    EXPECT_EQ(rowText(s, 1), marked(2));
    EXPECT_EQ(rowText(s, 24), std::string(80, ' '));
    EXPECT_EQ(rowText(s, 25), marked(25));
}

// The first line end scrolls once and takes the cursor from row 25 to row 24. The other six start
// on the bottom row of the area and scroll once each. After seven scrolls row 17 holds what was on
// row 24, and rows 18 to 24 are blank.
TEST(TextScreen, SevenBareLineEndsOnRow25ScrollSevenRows) {
    TextScreen s;
    markRows(s);
    s.locate(25, 1);
    for (int i = 0; i < 7; ++i) s.printText("", true);
    for (int r = 1; r <= 17; ++r) EXPECT_EQ(rowText(s, r), marked(r + 7)) << "row " << r;
    for (int r = 18; r <= 24; ++r) EXPECT_EQ(rowText(s, r), std::string(80, ' ')) << "row " << r;
    EXPECT_EQ(rowText(s, 25), marked(25));
    expectCursor(s, {24, 1});
}

// Foreground 30 is stored as colour 14 with the blink flag set, as 30 - 16 = 14. Row 23 now holds
// the old row 24, which was blank in the default look, since setting a colour does not repaint
// existing cells.
TEST(TextScreen, ScrollFillsTheBottomRowInTheCurrentColours) {
    TextScreen s;
    s.setColor(30, 5);
    s.locate(24, 1);
    s.lineEnd();
    EXPECT_EQ(s.cell(24, 1), (Cell{32, 14, 5, true}));
    EXPECT_EQ(s.cell(23, 1), Cell{});
}

// Only rows 5 to 10 take part: row 5 receives row 6, row 10 turns blank, and the neighbours on
// rows 4 and 11 keep their letters.
TEST(TextScreen, ScrollingStaysInsideANarrowPrintArea) {
    TextScreen s;
    markRows(s);
    s.setPrintArea(5, 10);
    s.locate(10, 1);
    s.printText("", true);
    EXPECT_EQ(rowText(s, 4), marked(4));
    EXPECT_EQ(rowText(s, 5), marked(6));
    EXPECT_EQ(rowText(s, 10), std::string(80, ' '));
    EXPECT_EQ(rowText(s, 11), marked(11));
}

// --- control codes ----------------------------------------------------------

struct ControlCase {
    const char* name;
    Pos start;  // col 81: the codes follow a full row, in the pending state
    std::string codes;
    Pos after;
    std::vector<Pos> blanked;  // cells that become spaces; every other cell keeps its mark
    // The defaults match the area that markRows leaves behind, so a case names an area only when
    // it needs a different one.
    int top = 1;
    int bottom = 24;
};

void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

class TextScreenControl : public ::testing::TestWithParam<ControlCase> {};

TEST_P(TextScreenControl, MovesTheCursorAndTouchesOnlyTheCellsItShould) {
    const ControlCase& c = GetParam();
    TextScreen s;
    markRows(s);
    s.setPrintArea(c.top, c.bottom);
    if (c.start.col == 81) {
        // One text from column 1, so the fit rule does not resolve the pending state first.
        s.locate(c.start.row, 1);
        // The leading text rewrites the row with its own letter, so the marks stay as they were.
        // Being longer than a row, it stays put because it starts in column 1, and the codes then
        // act on the pending state itself.
        s.printText(marked(c.start.row) + c.codes, false);
    } else {
        s.locate(c.start.row, c.start.col);
        s.printText(c.codes, false);
    }
    expectCursor(s, c.after);
    // All 25 rows are compared, not just the one with the cursor, so a code that scrolls or writes
    // elsewhere by mistake is caught.
    for (int r = 1; r <= 25; ++r) {
        std::string want = marked(r);
        for (const Pos& b : c.blanked) {
            // Columns count from 1 and string positions from 0.
            if (b.row == r) want[b.col - 1] = ' ';
        }
        EXPECT_EQ(rowText(s, r), want) << "row " << r;
    }
}

// Both ends are included: span(3, 8, 8) is a single cell, and a start beyond the end gives an
// empty list.
std::vector<Pos> span(int row, int from, int to) {
    std::vector<Pos> out;
    for (int c = from; c <= to; ++c) out.push_back({row, c});
    return out;
}

// Tab stops are eight apart, at columns 1, 9, 17 and so on, and a tab writes spaces up to the next
// one: from column 8 that is one space, from column 9 eight. From column 73 it fills columns 73 to
// 80 and leaves the line end pending. The cursor moves wrap between rows inside the print area but
// stop at its edges without scrolling, and on row 25 they do not leave the row.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextScreenControl,
    ::testing::Values(
        ControlCase{"BellDoesNotMove", {5, 5}, "\x07", {5, 5}, {}},
        ControlCase{"TabFromColumn1ToColumn9", {3, 1}, "\t", {3, 9}, span(3, 1, 8)},
        ControlCase{"TabOnAStopWritesAFullStep", {3, 9}, "\t", {3, 17}, span(3, 9, 16)},
        ControlCase{"TabBeforeAStopWritesOneSpace", {3, 8}, "\t", {3, 9}, span(3, 8, 8)},
        ControlCase{"TabFromColumn73FillsTheRow", {3, 73}, "\t", {3, 81}, span(3, 73, 80)},
        ControlCase{"TabFromPendingStartsTheNextRow", {3, 81}, "\t", {4, 9}, span(4, 1, 8)},
        ControlCase{"LineFeedGoesToNextRow", {3, 5}, "\n", {4, 1}, {}},
        ControlCase{"CarriageReturnAlsoGoesToNextRow", {3, 5}, "\r", {4, 1}, {}},
        ControlCase{"HomeGoesToPrintAreaTop", {10, 5}, "\x0b", {3, 1}, {}, 3, 20},
        ControlCase{"RightMoves", {10, 5}, "\x1c", {10, 6}, {}},
        ControlCase{"RightFromLastColumnWraps", {10, 80}, "\x1c", {11, 1}, {}},
        ControlCase{"RightFromLastColumnOfBottomStays", {24, 80}, "\x1c", {24, 80}, {}},
        ControlCase{"RightFromLastColumnOfRow25Stays", {25, 80}, "\x1c", {25, 80}, {}},
        ControlCase{"LeftMoves", {10, 5}, "\x1d", {10, 4}, {}},
        ControlCase{"LeftFromColumn1Wraps", {10, 1}, "\x1d", {9, 80}, {}},
        ControlCase{"LeftFromColumn1OfTopStays", {2, 1}, "\x1d", {2, 1}, {}, 2, 24},
        ControlCase{"LeftFromColumn1OfRow25Stays", {25, 1}, "\x1d", {25, 1}, {}},
        ControlCase{"LeftFromPendingStaysOnTheRow", {10, 81}, "\x1d", {10, 80}, {}},
        ControlCase{"RightFromPendingOnTheBottomStays", {24, 81}, "\x1c", {24, 81}, {}},
        ControlCase{"LeftSpaceLeftBlanksTheCellBefore", {10, 5}, "\x1d \x1d", {10, 4}, {{10, 4}}},
        ControlCase{"UpMoves", {10, 5}, "\x1e", {9, 5}, {}},
        ControlCase{"UpAtTopStays", {2, 5}, "\x1e", {2, 5}, {}, 2, 24},
        ControlCase{"UpOnRow25Stays", {25, 5}, "\x1e", {25, 5}, {}},
        ControlCase{"DownMoves", {10, 5}, "\x1f", {11, 5}, {}},
        ControlCase{"DownAtBottomNeverScrolls", {24, 5}, "\x1f", {24, 5}, {}},
        ControlCase{"DownOnRow25Stays", {25, 5}, "\x1f", {25, 5}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextScreen, ControlCodeAloneAfterAFullRowGoesThroughTheFitRule) {
    // A one-character text in the pending state does not fit, so the line end
    // comes first, before the code acts.
    TextScreen s;
    // The line end moves to row 11, column 1, and the left move then wraps back to row 10, column
    // 80. The right move below tells the two steps apart better: row 13, column 1 first, then
    // column 2.
    fillRow(s, 10);
    s.printText("\x1d", false);
    expectCursor(s, {10, 80});
    fillRow(s, 12);
    s.printText("\x1c", false);
    expectCursor(s, {13, 2});
}

// A line feed on the bottom row scrolls rows 20 to 24 alone. Rows 19 and 25 border the area on
// either side and must keep their letters.
TEST(TextScreen, LineFeedAtPrintAreaBottomScrollsOnlyThatArea) {
    TextScreen s;
    markRows(s);
    s.setPrintArea(20, 24);
    s.locate(24, 5);
    s.printText("\n", false);
    EXPECT_EQ(rowText(s, 19), marked(19));
    EXPECT_EQ(rowText(s, 20), marked(21));
    EXPECT_EQ(rowText(s, 24), std::string(80, ' '));
    EXPECT_EQ(rowText(s, 25), marked(25));
}

TEST(TextScreen, BellIsCountedOncePerCode) {
    TextScreen s;
    s.printText("\a\a", false);
    EXPECT_EQ(s.takeBells(), 2);
    // Taking the bells also resets the count, so a second call finds none.
    EXPECT_EQ(s.takeBells(), 0);
}

// The cleared cells take the colours in force, here 15 on 1, and the cursor goes to the area's
// first row. Row 1 above the area and row 25 below it stay.
TEST(TextScreen, FormFeedClearsOnlyThePrintArea) {
    TextScreen s;
    markRows(s);
    s.setPrintArea(2, 24);
    s.setColor(15, 1);
    s.locate(10, 10);
    s.printText("\x0c", false);
    expectCursor(s, {2, 1});
    EXPECT_EQ(rowText(s, 1), marked(1));
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(rowText(s, r), std::string(80, ' ')) << "row " << r;
    EXPECT_EQ(s.cell(2, 1), (Cell{32, 15, 1, false}));
    EXPECT_EQ(rowText(s, 25), marked(25));
}

TEST(TextScreen, EveryOtherCodeIsStoredAsAGlyph) {
    std::string glyphs;
    for (int c = 0; c <= 255; ++c)
        if (c != 7 && c != 9 && c != 10 && c != 11 && c != 12 && c != 13 && (c < 28 || c > 31))
            glyphs += static_cast<char>(c);
    // Of 256 codes ten are control codes: six from 7 to 13, leaving out 8, and the four from 28 to
    // 31. The remaining 246 fill three rows of 80 and six cells of a fourth, which puts the cursor
    // in column 7.
    ASSERT_EQ(glyphs.size(), 246u);
    TextScreen s;
    s.locate(1, 1);
    s.printText(glyphs, false);
    std::string stored = rowText(s, 1) + rowText(s, 2) + rowText(s, 3) + rowText(s, 4, 1, 6);
    EXPECT_EQ(stored, glyphs);
    expectCursor(s, {4, 7});
}

// Code 8 takes a cell like a letter: three characters from column 5 end in column 7, and the
// cursor goes on to 8.
TEST(TextScreen, BackspaceCodeIsAGlyphAndDoesNotMoveBack) {
    TextScreen s;
    s.locate(5, 5);
    s.printText("ab\x08", false);
    EXPECT_EQ(rowText(s, 5, 5, 7), "ab\x08");
    expectCursor(s, {5, 8});
}

TEST(TextScreen, CodeZeroIsStoredButReadsAsSpace) {
    TextScreen s;
    s.locate(3, 3);
    // The length is given because a string built from a literal would end at the zero and come out
    // empty.
    s.printText(std::string(1, '\0'), false);
    EXPECT_EQ(s.cell(3, 3).code, 0);
    EXPECT_EQ(s.charAt(3, 3), 32);
    EXPECT_EQ(s.col(), 4);
}

// --- one glyph ---------------------------------------------------------------

// printGlyph stores any code but a control code, wherever the cursor stands;
// every control code is handed back untouched to printText. Either way the
// screen ends as printText alone leaves it: cells, cursor, pending line end,
// stamps of changed rows, scrolls, bells, counts.
TEST(TextScreen, OneGlyphEndsAsPrintTextLeavesIt) {
    struct Start {
        const char* name;
        std::function<void(TextScreen&)> setUp;
    } starts[] = {
        {"inside a row", [](TextScreen& s) { s.locate(5, 10); }},
        {"in the last column", [](TextScreen& s) { s.locate(5, 80); }},
        {"written back in its own look",
         [](TextScreen& s) {
             // The same letter is printed again over itself in the same colours. Changed cells and
             // row stamps must then come out alike on both paths even though the cell's content
             // does not change.
             s.locate(5, 10);
             s.printText("A", false);
             s.locate(5, 10);
         }},
        {"in colours, blinking",
         [](TextScreen& s) {
             s.setColor(30, 5);
             s.locate(7, 3);
         }},
        {"40 columns, last column",
         [](TextScreen& s) {
             s.setWidth(40);
             s.locate(5, 40);
         }},
        {"line end pending", [](TextScreen& s) { fillRow(s, 5); }},
        {"line end pending at the print area's bottom", [](TextScreen& s) { fillRow(s, 24); }},
        {"line end pending on row 25", [](TextScreen& s) { fillRow(s, 25); }},
        {"40 columns, line end pending",
         [](TextScreen& s) {
             // fillRow would print 80 characters and cover two rows at this width.
             s.setWidth(40);
             s.locate(5, 1);
             s.printText(std::string(40, 'x'), false);
         }},
    };
    const std::string handedBack = "\x07\x09\x0a\x0b\x0c\x0d\x1c\x1d\x1e\x1f";
    // The zero is added as a single character, since a zero inside the literal would cut the
    // string short.
    const std::string glyphs = std::string("A\x08\x1b \xb0\xff") + '\0';
    for (const Start& start : starts) {
        for (char ch : handedBack + glyphs) {
            auto c = static_cast<std::uint8_t>(ch);
            SCOPED_TRACE(std::string(start.name) + ", code " + std::to_string(c));
            TextScreen before;
            start.setUp(before);
            // Both paths start from copies of one prepared screen, so a difference at the end can
            // only come from the way the character was printed.
            TextScreen shortPath = before;
            TextScreen general = before;
            bool stored = shortPath.printGlyph(c);
            EXPECT_EQ(stored, handedBack.find(ch) == std::string::npos);
            // A refused code is passed to printText, as a caller of printGlyph has to do, and the
            // result is compared only after that.
            if (!stored) {
                EXPECT_TRUE(shortPath == before) << "handed back untouched";
                shortPath.printText(std::string(1, ch), false);
            }
            general.printText(std::string(1, ch), false);
            EXPECT_TRUE(shortPath == general)
                << "cursor " << shortPath.row() << "," << shortPath.col() << " against "
                << general.row() << "," << general.col();
        }
    }
}

// --- cursorRow / cursorCol --------------------------------------------------

struct ReportCase {
    int row;
    int bottom;
    int wantRow;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << "row " << c.row << " with print area 1-" << c.bottom;
}

class TextScreenReport : public ::testing::TestWithParam<ReportCase> {};

// The reported position is worked out without carrying out the pending line end, so row() and the
// pending state have to be unchanged afterwards.
TEST_P(TextScreenReport, AfterColumn80ReportsWhereTheNextCharacterGoes) {
    const ReportCase& c = GetParam();
    TextScreen s;
    s.setPrintArea(1, c.bottom);
    fillRow(s, c.row);
    EXPECT_EQ(s.cursorRow(), c.wantRow);
    EXPECT_EQ(s.cursorCol(), 1);
    EXPECT_EQ(s.row(), c.row) << "reporting must not move the cursor";
    EXPECT_TRUE(s.pendingLineEnd());
}

// From row 12 the next character goes to row 13. From the bottom row 24 a scroll would come first,
// so the answer stays 24. Row 25 leads back to 24 while the area ends there, but stays 25 when the
// area includes it.
INSTANTIATE_TEST_SUITE_P(Rows, TextScreenReport,
                         ::testing::Values(ReportCase{12, 24, 13}, ReportCase{24, 24, 24},
                                           ReportCase{25, 24, 24}, ReportCase{25, 25, 25}));

TEST(TextScreen, CursorReportsOutsidePendingState) {
    TextScreen s;
    s.locate(7, 33);
    EXPECT_EQ(s.cursorRow(), 7);
    EXPECT_EQ(s.cursorCol(), 33);
}

// --- locate and the print area ----------------------------------------------

TEST(TextScreen, SetPrintAreaMovesCursorAndRestrictsLocate) {
    // Setting the area moves the cursor to its first row, column 1, and leaves the text alone.
    // After that, locate refuses rows outside the area, except row 25, which is accepted although
    // the area ends at 24.
    TextScreen s;
    markRows(s);
    s.locate(10, 10);
    s.setPrintArea(2, 24);
    expectCursor(s, {2, 1});
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(rowText(s, r), marked(r));
    try {
        s.locate(1, 1);
        // Without this line the test would pass even if no exception were thrown.
        ADD_FAILURE() << "locate(1, 1) outside the print area was accepted";
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.code, 5);
    }
    expectCursor(s, {2, 1});
    s.locate(25, 1);
    expectCursor(s, {25, 1});
}

// Leaving out the column keeps column 81, so the pending line end travels along to row 8. Giving a
// column ends that state, and leaving out the row keeps row 8.
TEST(TextScreen, LocateWithoutColumnKeepsThePendingState) {
    TextScreen s;
    fillRow(s, 5);
    s.locate(8, std::nullopt);
    expectCursor(s, {8, 81});
    s.locate(std::nullopt, 3);
    expectCursor(s, {8, 3});
}

struct BadCall {
    const char* name;
    std::function<void(TextScreen&)> call;
};

void PrintTo(const BadCall& c, std::ostream* os) {
    *os << c.name;
}

class TextScreenBadArgument : public ::testing::TestWithParam<BadCall> {};

// Every setting gets a value other than its default first, so a call that resets something before
// it throws is noticed as well as one that stores a bad value.
TEST_P(TextScreenBadArgument, ChangesNothingAndRaisesError5) {
    TextScreen s;
    markRows(s);
    s.setPrintArea(3, 20);
    s.locate(10, 10);
    s.setColor(14, 1, 2);
    s.setCursor(1, 5, 7);
    const TextScreen before = s;
    try {
        GetParam().call(s);
        ADD_FAILURE() << "accepted";
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.code, ErrorCode::illegalArgument);
    }
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.cell(r, c), before.cell(r, c)) << r << "," << c;
    EXPECT_EQ(s.width(), before.width());
    EXPECT_EQ(s.row(), before.row());
    EXPECT_EQ(s.col(), before.col());
    EXPECT_EQ(s.cursorVisible(), before.cursorVisible());
    EXPECT_EQ(s.cursorStart(), before.cursorStart());
    EXPECT_EQ(s.cursorEnd(), before.cursorEnd());
    EXPECT_EQ(s.foreground(), before.foreground());
    EXPECT_EQ(s.background(), before.background());
    EXPECT_EQ(s.border(), before.border());
    EXPECT_EQ(s.printTop(), before.printTop());
    EXPECT_EQ(s.printBottom(), before.printBottom());
}

// Each call breaks one limit. Where several arguments are given, the valid ones must not take
// effect either: locate(25, 81) has a good row but must not move the cursor there, and
// setCursor(0, 3, -1) must not hide the cursor. The accepted rows here are 3 to 20 and 25, because
// of the print area set in the test body.
INSTANTIATE_TEST_SUITE_P(
    Calls, TextScreenBadArgument,
    ::testing::Values(BadCall{"LocateRowAbovePrintArea", [](TextScreen& s) { s.locate(2, 1); }},
                      BadCall{"LocateRowBelowPrintArea", [](TextScreen& s) { s.locate(21, 1); }},
                      BadCall{"LocateRow26", [](TextScreen& s) { s.locate(26, 1); }},
                      BadCall{"LocateRow0", [](TextScreen& s) { s.locate(0, 1); }},
                      BadCall{"LocateColumn0", [](TextScreen& s) { s.locate(5, 0); }},
                      BadCall{"LocateColumn81", [](TextScreen& s) { s.locate(5, 81); }},
                      BadCall{"LocateGoodRowBadColumn", [](TextScreen& s) { s.locate(25, 81); }},
                      BadCall{"SetCursorVisible2", [](TextScreen& s) { s.setCursor(2); }},
                      BadCall{"SetCursorStart32", [](TextScreen& s) { s.setCursor(1, 32); }},
                      BadCall{"SetCursorEndNegative", [](TextScreen& s) { s.setCursor(0, 3, -1); }},
                      BadCall{"SetColorForeground32", [](TextScreen& s) { s.setColor(32); }},
                      BadCall{"SetColorForegroundNegative",
                              [](TextScreen& s) { s.setColor(-1, 0); }},
                      BadCall{"SetColorBackground16", [](TextScreen& s) { s.setColor(7, 16); }},
                      BadCall{"SetColorBorder16", [](TextScreen& s) { s.setColor(7, 0, 16); }},
                      BadCall{"SetPrintAreaTop0", [](TextScreen& s) { s.setPrintArea(0, 24); }},
                      BadCall{"SetPrintAreaBottom26", [](TextScreen& s) { s.setPrintArea(1, 26); }},
                      BadCall{"SetPrintAreaReversed", [](TextScreen& s) { s.setPrintArea(10, 9); }},
                      BadCall{"SetWidth60", [](TextScreen& s) { s.setWidth(60); }},
                      BadCall{"CharAtRow26", [](TextScreen& s) { (void)s.charAt(26, 1); }},
                      BadCall{"CharAtColumn81", [](TextScreen& s) { (void)s.charAt(1, 81); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The column limit follows the current width: 40 is the last valid column, and writing there
// leaves a line end pending just as column 80 does on a wide screen.
TEST(TextScreen, NarrowWidthLimitsLocateAndCharAt) {
    TextScreen s;
    s.setWidth(40);
    EXPECT_THROW(s.locate(1, 41), ServiceError);
    EXPECT_THROW((void)s.charAt(1, 41), ServiceError);
    s.locate(1, 40);
    s.printText("Z", false);
    EXPECT_TRUE(s.pendingLineEnd());
    EXPECT_EQ(s.charAt(1, 40), 'Z');
}

// --- width, colours, clearing -------------------------------------------------

TEST(TextScreen, WidthChangeBlanksAndResetsShapeAndPrintAreaButKeepsColours) {
    TextScreen s;
    markRows(s);
    s.setColor(14, 1, 3);
    s.setCursor(1, 1, 14);
    s.setPrintArea(2, 20);
    s.locate(10, 10);
    // The blanked cells get the default look, 7 on 0, not the current 14 on 1. The current colours
    // survive and show up again in the next text printed.
    s.setWidth(40);
    EXPECT_EQ(s.width(), 40);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 40; ++c)
            ASSERT_EQ(s.cell(r, c), (Cell{32, 7, 0, false})) << r << "," << c;
    EXPECT_EQ(s.printTop(), 1);
    EXPECT_EQ(s.printBottom(), 24);
    expectCursor(s, {1, 1});
    EXPECT_EQ(s.cursorStart(), 7);
    EXPECT_EQ(s.cursorEnd(), 7);
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.foreground(), 14);
    EXPECT_EQ(s.background(), 1);
    EXPECT_EQ(s.border(), 3);
    s.printText("hi", false);
    EXPECT_EQ(s.cell(1, 1), (Cell{'h', 14, 1, false}));
}

// Asking for the width already in use must not blank the screen or reset the area, cursor position
// or shape.
TEST(TextScreen, SameWidthChangesNothing) {
    TextScreen s;
    markRows(s);
    s.setPrintArea(2, 20);
    s.setCursor(0, 1, 14);
    s.locate(10, 10);
    s.setWidth(80);
    EXPECT_EQ(rowText(s, 1), marked(1));
    EXPECT_EQ(s.printTop(), 2);
    expectCursor(s, {10, 10});
    EXPECT_EQ(s.cursorStart(), 1);
}

// Background 9 ends up as 1 in the cell, and foreground 28 as colour 12 with blink. The call with
// only a foreground keeps the earlier background, so 'B' is still on 1.
TEST(TextScreen, ColoursGoIntoTheCellsWrittenAfterThem) {
    TextScreen s;
    s.setColor(0, 9);
    s.printText("A", false);
    s.setColor(28);
    s.printText("B", false);
    s.setColor(7, 0);
    s.printText("C", false);
    EXPECT_EQ(s.cell(1, 1), (Cell{'A', 0, 1, false}));
    EXPECT_EQ(s.cell(1, 2), (Cell{'B', 12, 1, true}));
    EXPECT_EQ(s.cell(1, 3), (Cell{'C', 7, 0, false}));
}

TEST(TextScreen, ClearScreenTakesRow25ClearPrintAreaLeavesIt) {
    TextScreen s;
    markRows(s);
    s.setColor(15, 4);
    s.locate(10, 10);
    s.clearPrintArea();
    expectCursor(s, {1, 1});
    EXPECT_EQ(s.cell(24, 80), (Cell{32, 15, 4, false}));
    EXPECT_EQ(rowText(s, 25), marked(25));

    // Different colours from the first clearing prove that the second one rewrites the cells, row
    // 25 included.
    s.setColor(14, 6);
    s.locate(25, 5);
    s.clearScreen();
    expectCursor(s, {1, 1});
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            ASSERT_EQ(s.cell(r, c), (Cell{32, 14, 6, false})) << r << "," << c;
}

// The clearing covers the print area and row 25, so a row above the area, here row 1, keeps its
// text.
TEST(TextScreen, ClearScreenWithNarrowPrintAreaKeepsRowsAbove) {
    TextScreen s;
    markRows(s);
    s.setPrintArea(2, 24);
    s.clearScreen();
    expectCursor(s, {2, 1});
    EXPECT_EQ(rowText(s, 1), marked(1));
    EXPECT_EQ(rowText(s, 2), std::string(80, ' '));
    EXPECT_EQ(rowText(s, 25), std::string(80, ' '));
}

// With no end line given, the end takes the value of the start. Changing only the visibility keeps
// both lines.
TEST(TextScreen, SetCursorStartAloneSetsBothLines) {
    TextScreen s;
    s.setCursor(1, 5);
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.cursorStart(), 5);
    EXPECT_EQ(s.cursorEnd(), 5);
    s.setCursor(0);
    EXPECT_FALSE(s.cursorVisible());
    EXPECT_EQ(s.cursorStart(), 5);
}

// --- printNumber ----------------------------------------------------------------

struct NumberCase {
    int value;
    std::string text;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.value;
}

class TextScreenNumber : public ::testing::TestWithParam<NumberCase> {};

// A number has a leading space or a minus sign, its digits and a trailing space. One cell more
// than the text is read to show that it is still blank: " 53 " fills four cells and leaves the
// cursor in column 5.
TEST_P(TextScreenNumber, SignDigitsAndTrailingSpace) {
    TextScreen s;
    s.locate(3, 1);
    s.printNumber(GetParam().value);
    const std::string& want = GetParam().text;
    EXPECT_EQ(rowText(s, 3, 1, static_cast<int>(want.size()) + 1), want + " ");
    EXPECT_EQ(s.col(), static_cast<int>(want.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Values, TextScreenNumber,
                         ::testing::Values(NumberCase{53, " 53 "}, NumberCase{0, " 0 "},
                                           NumberCase{-7, "-7 "}, NumberCase{32767, " 32767 "},
                                           NumberCase{-32768, "-32768 "}));

// The four characters of " 53 " fit from column 77, as 77 + 4 - 1 = 80. From column 78 they would
// reach 81, so the whole number moves to the next row and row 5 stays blank.
TEST(TextScreen, PrintNumberFitsTheWholeTextTrailingSpaceIncluded) {
    TextScreen s;
    s.locate(3, 77);
    s.printNumber(53);
    EXPECT_EQ(rowText(s, 3, 77, 80), " 53 ");
    EXPECT_TRUE(s.pendingLineEnd());
    s.locate(5, 78);
    s.printNumber(53);
    EXPECT_EQ(rowText(s, 5, 78, 80), "   ");
    EXPECT_EQ(rowText(s, 6, 1, 4), " 53 ");
    expectCursor(s, {6, 5});
}
