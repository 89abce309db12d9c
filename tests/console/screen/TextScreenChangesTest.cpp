#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/screen/TextScreen.h"

// What the screen tells a presenter about its changes: the rows stamped
// since it last looked, and the scrolls of the print area as events.

namespace {

std::vector<int> rowsChangedSince(const TextScreen& s, std::uint64_t seen) {
    std::vector<int> rows;
    for (int r = 1; r <= TextScreen::rows; ++r) {
        if (s.rowChanged(r) > seen) rows.push_back(r);
    }
    return rows;
}

}  // namespace

TEST(TextScreenChanges, PrintingStampsOnlyTheRowsWrittenOn) {
    TextScreen s;
    s.locate(5, 79);
    std::uint64_t seen = s.changes();
    s.printText("ab", false);  // fits: row 5 only
    EXPECT_EQ(rowsChangedSince(s, seen), std::vector<int>{5});
    seen = s.changes();
    s.locate(7, 1);
    s.setColor(14, 1);
    EXPECT_EQ(s.changes(), seen);  // moves and colours change no cell
    s.printText("x", false);
    s.locate(25, 1);
    s.printText("y", false);
    EXPECT_EQ(rowsChangedSince(s, seen), (std::vector<int>{7, 25}));
    seen = s.changes();
    s.setWidth(40);
    EXPECT_EQ(rowsChangedSince(s, seen).size(), 25u);
}

TEST(TextScreenChanges, ScrollsOfOneAreaAddUpInOneEventAndAnotherAreaStartsAnother) {
    TextScreen s;
    s.setPrintArea(3, 20);
    s.locate(20, 1);
    EXPECT_EQ(s.scrolls(), 0u);
    for (int i = 0; i < 7; ++i) s.lineEnd();
    s.printText("between", false);
    s.lineEnd();
    ASSERT_EQ(s.scrolls(), 1u);
    EXPECT_EQ(s.scroll(1).top, 3);
    EXPECT_EQ(s.scroll(1).bottom, 20);
    EXPECT_EQ(s.scroll(1).count, 8);
    // Every row of the area is stamped, so a presenter that missed the
    // event still draws it right.
    EXPECT_EQ(rowsChangedSince(s, 0).front(), 3);
    EXPECT_EQ(rowsChangedSince(s, 0).back(), 20);

    s.setPrintArea(1, 25);
    s.locate(25, 1);
    s.lineEnd();
    ASSERT_EQ(s.scrolls(), 2u);
    EXPECT_EQ(s.scroll(2).top, 1);
    EXPECT_EQ(s.scroll(2).bottom, 25);
    EXPECT_EQ(s.scroll(2).count, 1);
    EXPECT_EQ(s.scroll(1).count, 8);
}

// Whatever steps come between two frames, one or several, every cell that
// differs from the screen at the last frame lies in the columns its row says
// it changed in since then, where it says so; a glyph's few cells say so.
TEST(TextScreenChanges, EveryChangeSinceAFrameLiesInItsRowsColumns) {
    const std::vector<std::function<void(TextScreen&)>> steps = {
        [](TextScreen& s) { s.printText("HELLO", false); },
        [](TextScreen& s) { s.setColor(14, 1); },
        [](TextScreen& s) { s.printText("\x07 blue", true); },
        [](TextScreen& s) { s.locate(24, 70); },
        [](TextScreen& s) { s.printText("past the end of the row", false); },
        [](TextScreen& s) { s.setCursor(1, 0, 7); },
        [](TextScreen& s) { s.setPrintArea(3, 12); },
        [](TextScreen& s) {
            for (int i = 0; i < 15; ++i) s.lineEnd();
        },
        [](TextScreen& s) { s.writeChars("\x1c\x1d", true); },
        [](TextScreen& s) { s.clearPrintArea(); },
        [](TextScreen& s) { s.setWidth(40); },
        [](TextScreen& s) { s.printText("narrow", true); },
        [](TextScreen& s) { s.clearScreen(); },
    };
    for (std::size_t every : {1u, 2u, 5u}) {
        TextScreen screen;
        TextScreen framed = screen;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i](screen);
            if ((i + 1) % every != 0 && i + 1 != steps.size()) continue;
            for (int row = 1; row <= TextScreen::rows; ++row) {
                int from = 0;
                int to = 0;
                if (!screen.changedColumns(row, framed.changes(), from, to)) continue;
                for (int col = 1; col <= TextScreen::maxWidth; ++col) {
                    bool inside = col >= from && col <= to;
                    EXPECT_TRUE(inside || screen.cell(row, col) == framed.cell(row, col))
                        << "step " << i << " every " << every << " row " << row << " col " << col;
                }
            }
            screen.startFrame();
            framed = screen;
        }
    }
    TextScreen screen;
    screen.startFrame();
    screen.locate(20, 30);
    screen.printText("AB", false);
    int from = 0;
    int to = 0;
    ASSERT_TRUE(screen.changedColumns(20, 0, from, to));
    EXPECT_EQ(std::pair(from, to), std::pair(30, 31));
}
