#include <gtest/gtest.h>

#include "console/keyboard/KeyInput.h"
#include "editor/Program.h"
#include "support/Scenario.h"

namespace {

const std::string up = Key::extended(Key::up), down = Key::extended(Key::down),
                  left = Key::extended(Key::left), right = Key::extended(Key::right);
const std::string f3 = Key::function(3), f4 = Key::function(4);

constexpr int horizontal = 205, vertical = 186;

// The box tool started from small-text mode with the cursor at (row, col).
std::vector<std::string> boxAt(int row, int col) {
    return joinKeys({smallTextAt(row, col), {f4}});
}

// A marker typed at row 20, column 1, then the box tool from there at (row, col).
std::vector<std::string> markerThenBoxAt(int row, int col) {
    return joinKeys({smallTextAt(20, 1), {"M"}, smallTextCursorTo(row, col), {f4}});
}

struct Boxed : Scenario {
    std::optional<int> status;

    explicit Boxed(const std::vector<std::string>& keys) { status = startEditing(keys).run(); }
    int code(int row, int col) const { return screen().cell(row, col).code; }
    bool cursorAt(int row, int col) const { return screen().row() == row && screen().col() == col; }
};

}  // namespace

TEST(BoxTool, DownDrawsAVerticalEdgeDownTheColumn) {
    Boxed s(joinKeys({boxAt(10, 20), repeated(3, down)}));
    for (int row = 10; row <= 12; ++row) EXPECT_EQ(s.code(row, 20), vertical) << row;
    EXPECT_EQ(s.code(13, 20), ' ');
    EXPECT_EQ(s.code(10, 21), ' ');
    EXPECT_TRUE(s.cursorAt(13, 20));
    EXPECT_TRUE(s.screen().cursorVisible());
    EXPECT_EQ(s.screen().cursorStart(), 1);
    EXPECT_EQ(s.screen().cursorEnd(), 7);
}

TEST(BoxTool, RightPastColumn80GoesOnInColumn1OfTheNextRow) {
    {
        Boxed s(joinKeys({boxAt(10, 79), repeated(3, right)}));
        EXPECT_EQ(s.code(10, 79), horizontal);
        EXPECT_EQ(s.code(10, 80), horizontal);
        EXPECT_EQ(s.code(11, 1), horizontal);
        EXPECT_TRUE(s.cursorAt(11, 2));
    }
    {
        // On row 24 the drawing area scrolls up one row first.
        Boxed s(joinKeys({markerThenBoxAt(24, 79), repeated(3, right)}));
        EXPECT_EQ(s.code(23, 79), horizontal);
        EXPECT_EQ(s.code(23, 80), horizontal);
        EXPECT_EQ(s.code(24, 1), horizontal);
        EXPECT_EQ(s.code(19, 1), 'M');
        EXPECT_EQ(s.text(25, 1, 76), std::string(Program::statusLine));
        EXPECT_TRUE(s.cursorAt(24, 2));
    }
}

// After a corner and its line end the small-text cursor is back where the
// tool stood: Right moves it without drawing, a key types itself.
TEST(BoxTool, ACornerEndsTheToolInSmallTextMode) {
    struct Corner {
        const char* name;
        int scan;
        int code;
    } corners[] = {
        {"Home", Key::home, 201},
        {"End", Key::end, 200},
        {"Page Up", Key::pageUp, 187},
        {"Page Down", Key::pageDown, 188},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.name);
        Boxed s(joinKeys({boxAt(10, 5), {Key::extended(c.scan), right, "x"}}));
        EXPECT_EQ(s.code(10, 5), c.code);
        EXPECT_EQ(s.code(10, 6), 'x');
        EXPECT_EQ(s.code(11, 1), ' ');
        EXPECT_TRUE(s.cursorAt(10, 7));
        EXPECT_EQ(s.screen().cursorStart(), 5) << "the small-text cursor";
    }
    {
        SCOPED_TRACE("Home on row 24 scrolls");
        Boxed s(joinKeys({markerThenBoxAt(24, 5), {Key::extended(Key::home), right, "x"}}));
        EXPECT_EQ(s.code(23, 5), 201);
        EXPECT_EQ(s.code(19, 1), 'M');
        EXPECT_EQ(s.code(24, 6), 'x');
        EXPECT_EQ(s.code(24, 5), ' ');
        EXPECT_EQ(s.screen().cursorStart(), 5);
    }
}

TEST(BoxTool, UpOnRow1AndLeftInColumn1StayWhereTheyAre) {
    Boxed s(joinKeys({boxAt(1, 1), {up, left, right}}));
    EXPECT_EQ(s.code(1, 1), horizontal);
    EXPECT_EQ(s.text(1, 2), std::string(79, ' '));
    EXPECT_EQ(s.text(24), std::string(80, ' '));
    EXPECT_TRUE(s.cursorAt(1, 2));
}

// Started from the main loop the cursor stands on row 25 under the pen: the
// first Right or Down draws over the key summary, Up only moves to row 24.
TEST(BoxTool, FromTheMainLoopTheFirstKeyActsOnRow25) {
    std::string summary(Program::statusLine);
    {
        Boxed s({f4, right});
        EXPECT_EQ(s.code(25, 1), horizontal);
        EXPECT_EQ(s.text(25, 2, 76), summary.substr(1));
        EXPECT_TRUE(s.cursorAt(25, 2));
    }
    {
        Boxed s({f4, down});
        EXPECT_EQ(s.code(25, 1), vertical);
        EXPECT_TRUE(s.cursorAt(24, 1));
    }
    {
        Boxed s({"A", f4, up});
        EXPECT_EQ(s.text(25, 1, 76), summary);
        EXPECT_TRUE(s.cursorAt(24, 11)) << "under the pen";
    }
}

TEST(BoxTool, EnterMakesTwoLineEnds) {
    {
        Boxed s(joinKeys({boxAt(10, 20), {"\r"}}));
        EXPECT_TRUE(s.cursorAt(12, 1));
        EXPECT_EQ(s.text(10), std::string(80, ' '));
        EXPECT_EQ(s.text(11), std::string(80, ' '));
    }
    {
        Boxed s(joinKeys({markerThenBoxAt(24, 3), {"\r"}}));
        EXPECT_EQ(s.code(18, 1), 'M') << "two scrolls";
        EXPECT_TRUE(s.cursorAt(24, 1));
    }
}

TEST(BoxTool, EscapeEndsTheProgram) {
    Boxed s(joinKeys({boxAt(10, 20), {right, "\x1b"}}));
    EXPECT_EQ(s.status, 0);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.text(row), std::string(80, ' ')) << row;
    EXPECT_EQ(s.screen().cell(10, 20).fg, 11);
    EXPECT_EQ(s.screen().cell(10, 20).bg, 0);
}

// F4 inside the tool starts it again inside itself, from the same position;
// F3 leads to small-text mode.
TEST(BoxTool, F4InsideTheToolGoesOnDrawingAndF3LeadsToSmallText) {
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "F4 pressed inside" : "no second F4");
        std::vector<std::string> inside =
            again ? std::vector<std::string>{f4} : std::vector<std::string>{};
        Boxed s(joinKeys({boxAt(10, 20), {right}, inside, {right, down, f3, right, "x"}}));
        EXPECT_EQ(s.code(10, 20), horizontal);
        EXPECT_EQ(s.code(10, 21), horizontal);
        EXPECT_EQ(s.code(10, 22), vertical);
        EXPECT_EQ(s.code(11, 23), 'x');
        EXPECT_EQ(s.code(11, 22), ' ');
        EXPECT_EQ(s.screen().cursorStart(), 5);
    }
}

// Without a pass in between the tool has not caught up with the cursor:
// Down draws beside the last edge and then goes down the old column.
TEST(BoxTool, DownTypedAheadAfterRightUsesTheLastCaughtUpColumn) {
    Scenario s;
    s.startEditing(joinKeys({boxAt(10, 20), {right}}));
    s.sim.keyAfterOps(down, 0);
    s.run();
    EXPECT_EQ(s.screen().cell(10, 20).code, horizontal);
    EXPECT_EQ(s.screen().cell(10, 21).code, vertical);
    EXPECT_EQ(s.screen().row(), 11);
    EXPECT_EQ(s.screen().col(), 20);
}

// Keys that arrive in one write are read on consecutive passes: the later
// keys move from the position caught up before the write, not from the cursor.
TEST(BoxTool, KeysArrivingTogetherMoveFromTheLastCaughtUpPosition) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::string drawn;  // row 10, columns 20 to 22
        int row, col;
    };
    const Case cases[] = {
        {"Right Down", {right, down}, "═║ ", 11, 20},
        {"Right Right Up", {right, right, up}, "══ ", 9, 20},
        {"Right Left", {right, left}, "═  ", 10, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.startEditing(boxAt(10, 20));
        s.sim.together(c.keys);
        s.run();
        EXPECT_EQ(s.show(10, 20, 22), c.drawn);
        EXPECT_EQ(s.screen().row(), c.row);
        EXPECT_EQ(s.screen().col(), c.col);
    }
}
