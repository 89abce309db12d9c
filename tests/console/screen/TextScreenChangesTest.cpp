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

// A copy kept by a presenter, caught up after some of the steps, one or
// several at a time, is the screen itself: every cell, the cursor, the
// colours, the print area and what it tells about its changes.
TEST(TextScreenChanges, ACopyCaughtUpIsTheScreenAsItWentOn) {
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
        TextScreen copy = screen;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i](screen);
            if ((i + 1) % every == 0 || i + 1 == steps.size()) {
                copy.catchUp(screen);
                EXPECT_TRUE(copy == screen) << "after step " << i << ", caught up every " << every;
            }
        }
        // A screen behind the copy is not a later state of it: copied whole.
        TextScreen fresh;
        copy.catchUp(fresh);
        EXPECT_TRUE(copy == fresh);
    }
}
