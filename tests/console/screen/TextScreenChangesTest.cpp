#include <gtest/gtest.h>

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
