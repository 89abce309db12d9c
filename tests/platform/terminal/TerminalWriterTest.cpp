#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "console/screen/TextScreen.h"
#include "platform/terminal/TerminalStrings.h"
#include "platform/terminal/TerminalWriter.h"

// What the writer sends for the changes that matter most. That the bytes
// show the screen is proved in emulators (writer_in_emulator.py); these
// tests hold the writer to sending little.

namespace {

TerminalStrings stringsOf(const char* term) {
    TerminalStrings s;
    EXPECT_TRUE(TerminalStrings::readType(term, s)) << term;
    return s;
}

// The drawing area of the edit screen: rows 1-24 in blue, a line of text at
// its foot, then the line break's seven scrolls.
struct LineBreak {
    TextScreen screen;
    LineBreak() {
        screen.setColor(15, 1);
        screen.clearScreen();
        screen.setPrintArea(1, 24);
        screen.locate(24, 1);
        screen.printText("BANNER", false);
    }
    void breakLine() {
        for (int i = 0; i < 7; ++i) screen.lineEnd();
    }
    // Rows above that all differ, so that moving them costs more than a scroll.
    void fillAbove() {
        screen.locate(1, 1);
        for (int row = 1; row < 24; ++row) {
            screen.printText(std::string(80, static_cast<char>('a' + row % 26)), false);
        }
        screen.locate(24, 7);  // back after "BANNER"
    }
};

// The bytes of the line break on a drawing area full of rows that differ.
std::string lineBreakOnFullRows(const char* term, ColourDepth depth) {
    TerminalWriter writer(stringsOf(term), depth);
    LineBreak area;
    area.fillAbove();
    writer.frame(area.screen);
    area.breakLine();
    return writer.frame(area.screen);
}

}  // namespace

TEST(TerminalWriter, AnUnchangedScreenSendsNothing) {
    TerminalWriter writer(stringsOf("xterm-256color"), ColourDepth::sixteen);
    TextScreen screen;
    screen.printText("hello", false);
    EXPECT_FALSE(writer.frame(screen).empty());
    EXPECT_EQ(writer.frame(screen), "");
}

TEST(TerminalWriter, ALineBreakIsAScrollRegionAndACountedIndex) {
    std::string bytes = lineBreakOnFullRows("xterm-256color", ColourDepth::sixteen);
    // Region, index by 7, region back; the rows that come in are erased
    // in blue by the terminal itself (background colour erase).
    EXPECT_NE(bytes.find("\x1b[1;24r\x1b[7S\x1b[1;25r"), std::string::npos) << bytes;
    EXPECT_LT(bytes.size(), 40u) << bytes;
}

// Without background colour erase the rows a scroll brings in must be
// written whole in blue: the writer scrolls only where that is shorter than
// drawing the moved cells where they now stand.
TEST(TerminalWriter, WithoutBackgroundColourEraseAScrollIsSentWhereItIsShorter) {
    TerminalWriter writer(stringsOf("tmux-256color"), ColourDepth::sixteen);
    LineBreak sparse;
    writer.frame(sparse.screen);
    sparse.breakLine();
    const std::string& moved = writer.frame(sparse.screen);
    EXPECT_EQ(moved.find("\x1b[7S"), std::string::npos) << moved;
    EXPECT_LT(moved.size(), 60u) << moved;  // "BANNER" six rows up, its old place blanked

    // A drawing area full of rows that differ: one scroll and one new row
    // in blue, not 23 rows drawn again.
    TerminalWriter full(stringsOf("tmux-256color"), ColourDepth::sixteen);
    LineBreak area;
    area.fillAbove();
    full.frame(area.screen);
    area.screen.locate(24, 1);
    area.screen.lineEnd();
    const std::string& scrolled = full.frame(area.screen);
    EXPECT_NE(scrolled.find("\x1b[1;24r"), std::string::npos) << scrolled;
    EXPECT_EQ(scrolled.find("\x1b[K"), std::string::npos)
        << "an erase would show the terminal's colours";
    EXPECT_GE(scrolled.size(), 80u);  // the new row's blanks, written once
    EXPECT_LT(scrolled.size(), 80u + 60u) << scrolled;
}

// The frame without the scroll is made only where it can be the shorter;
// a glyph or two moved on a blank area still is, bce or not.
TEST(TerminalWriter, AFewMovedCellsAreDrawnWhereTheyNowStandRatherThanScrolled) {
    for (const char* term : {"xterm-256color", "tmux-256color"}) {
        TerminalWriter writer(stringsOf(term), ColourDepth::sixteen);
        TextScreen screen;
        screen.setColor(15, 1);
        screen.clearScreen();
        screen.setPrintArea(1, 24);
        screen.locate(24, 1);
        screen.printText("B", false);
        writer.frame(screen);
        screen.lineEnd();
        const std::string& bytes = writer.frame(screen);
        EXPECT_EQ(bytes.find("\x1b[1;24r"), std::string::npos) << term << ": " << bytes;
        EXPECT_NE(bytes.find('B'), std::string::npos) << term << ": " << bytes;
    }
}

TEST(TerminalWriter, ColoursGoOutOnlyWhereThePenChanges) {
    TerminalWriter writer(stringsOf("xterm-256color"), ColourDepth::sixteen);
    TextScreen screen;
    screen.setCursor(1, 6, 7);
    screen.setColor(14, 1);
    screen.printText("a", false);
    writer.frame(screen);
    screen.printText("b", false);
    // The pen and the shown cursor are kept from the frame before: the glyph alone.
    EXPECT_EQ(writer.frame(screen), "b");
}

// A cell that changes back to the run of alike cells after it costs that
// cell alone: neither an erase nor a repeat is stretched over the cells
// of the run the terminal already shows.
TEST(TerminalWriter, AnEraseOrARepeatCoversOnlyTheCellsThatChanged) {
    struct Case {
        const char* name;
        char run;  // the row's glyph; blanks are erasable, letters repeatable
    };
    for (const Case& c : {Case{"blanks", ' '}, Case{"letters", 'a'}}) {
        TerminalWriter writer(stringsOf("xterm-256color"), ColourDepth::sixteen);
        TextScreen screen;
        screen.setColor(15, 1);
        screen.clearScreen();
        screen.locate(5, 1);
        screen.printText(std::string(80, c.run), false);
        screen.locate(5, 70);
        screen.printText("x", false);
        writer.frame(screen);
        screen.locate(5, 70);
        screen.printText(std::string(1, c.run), false);
        const std::string& bytes = writer.frame(screen);
        EXPECT_EQ(bytes.find('X'), std::string::npos) << c.name << ": " << bytes;
        EXPECT_EQ(bytes.find('b'), std::string::npos) << c.name << ": " << bytes;
        EXPECT_EQ(bytes.find('K'), std::string::npos) << c.name << ": " << bytes;
        EXPECT_LT(bytes.size(), 20u) << c.name << ": " << bytes;
    }
}

// Runs of one glyph after another, of the same length, each go out as that
// glyph's own repeat, however the repeats before were kept.
TEST(TerminalWriter, EachRunIsRepeatedWithItsOwnGlyph) {
    TerminalStrings strings = stringsOf("xterm-256color");
    const std::string repeat = strings.repeatChar;
    TerminalWriter writer(std::move(strings), ColourDepth::sixteen);
    TextScreen screen;
    writer.frame(screen);
    for (char glyph : {'a', '-', 'a', '='}) {
        screen.locate(5, 11);
        screen.printText(std::string(20, glyph), false);
        const std::string& bytes = writer.frame(screen);
        EXPECT_NE(bytes.find(filled(repeat, glyph, 20)), std::string::npos)
            << glyph << ": " << bytes;
    }
}

// On 8 colours bright white blanks cannot be erased in their look: after a
// scroll they are written, in the pen the terminal already has, which the
// rows that come in are erased in; the pen is not reset and set again.
TEST(TerminalWriter, AScrollKeepsThePenWhereTheNewRowsAreWrittenInIt) {
    std::string bytes = lineBreakOnFullRows("xterm", ColourDepth::eight);
    EXPECT_NE(bytes.find("\x1b[7S"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("\x1b[m"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("\x1b[1m"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("\x1b[44m"), std::string::npos) << bytes;
}

// Where nearly every row changes, the terminal is cleared first when that
// is the shorter (a screen wiped to blue); not where most of it stays (a
// column changed in every row, as a wipe does at each step).
TEST(TerminalWriter, ATerminalIsClearedWhereThatIsShorterThanDrawingTheChanges) {
    struct Case {
        const char* name;
        bool wipe;  // the whole screen to blue, else one column of every row
        bool clears;
    };
    for (const Case& c : {Case{"wiped", true, true}, Case{"one column", false, false}}) {
        TerminalWriter writer(stringsOf("xterm-256color"), ColourDepth::sixteen);
        TextScreen screen;
        screen.setColor(14, 6);
        screen.clearScreen();
        for (int row = 1; row <= 24; ++row) {
            screen.locate(row, 1 + row % 7);
            screen.printText("ABCDEFGHIJ KLMNOPQRST UVWXYZ abcdefghij klmnopqrst", false);
        }
        writer.frame(screen);
        screen.setColor(15, 1);
        if (c.wipe) {
            screen.clearScreen();
        } else {
            for (int row = 1; row <= 25; ++row) {
                screen.locate(row, 40);
                screen.printText(" ", false);
            }
        }
        const std::string& bytes = writer.frame(screen);
        bool cleared = bytes.find("\x1b[2J") != std::string::npos;
        EXPECT_EQ(cleared, c.clears) << c.name << ": " << bytes;
        if (c.clears) {
            EXPECT_LT(bytes.size(), 40u) << c.name << ": " << bytes;
        }
    }
}

// A hidden cursor waits at the top left, where a terminal made smaller
// keeps it in view without scrolling anything out; a shown one stands where
// the screen has it.
TEST(TerminalWriter, AHiddenCursorWaitsAtTheTopLeft) {
    TerminalWriter writer(stringsOf("xterm-256color"), ColourDepth::sixteen);
    TextScreen screen;
    screen.locate(25, 1);
    screen.printText("x", false);
    writer.frame(screen);
    screen.printText("y", false);
    std::string hidden = writer.frame(screen);
    EXPECT_EQ(hidden, "\x1b[25;2Hy\x1b[H") << testing::PrintToString(hidden);
    screen.setCursor(1, 6, 7);
    std::string shown = writer.frame(screen);
    EXPECT_EQ(shown.find("\x1b[25;3H"), 0U) << testing::PrintToString(shown);
}

// The notice of a terminal too small is wrapped to its width and centred,
// its hidden cursor at the top left.
TEST(TerminalWriter, TheNoticeIsWrappedToTheWidthItHas) {
    TerminalWriter writer(stringsOf("xterm-256color"), ColourDepth::sixteen);
    std::string bytes = writer.notice(12, 40, "BANNERIX needs a terminal of 80 x 25.",
                                      "This one is 40 x 12: please make it larger.");
    EXPECT_NE(bytes.find("\x1b[5;2HBANNERIX needs a terminal of 80 x 25."), std::string::npos)
        << testing::PrintToString(bytes);
    EXPECT_NE(bytes.find("\x1b[6;3HThis one is 40 x 12: please make it"), std::string::npos);
    EXPECT_NE(bytes.find("\x1b[7;17Hlarger."), std::string::npos);
    EXPECT_NE(bytes.find("\x1b[1;1H\x1b[?25l"), std::string::npos);
    // Narrower than a word: the word in pieces; lower than the text: its first lines.
    std::string narrow = writer.notice(2, 5, "BANNERIX needs", "more");
    EXPECT_NE(narrow.find("\x1b[1;1HBANNE\x1b[2;2HRIX"), std::string::npos)
        << testing::PrintToString(narrow);
    EXPECT_EQ(narrow.find("needs"), std::string::npos);
}
