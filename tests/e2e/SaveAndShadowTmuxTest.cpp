/*
 * These tests run the real editor in a tmux pane, send it keys and check what the pane shows and
 * which files appear in a scratch directory. The program draws in its own time, so the screen is
 * polled until the expected text shows or the patience runs out. Each step waits for the result of
 * the one before it before sending more keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TmuxSession.h"
#include "support/ScratchDir.h"

namespace {

using namespace std::chrono_literals;

constexpr auto patience = 10s;

// The editor in an 80x25 tmux pane, started in a scratch directory.
struct Editor {
    // Must stay above the pane: the command line uses its path, and members are destroyed in
    // reverse order, so the pane goes before its directory.
    ScratchDir dir;
    TmuxSession pane{{"env", "-C", dir.path().string(), "TERM=tmux-256color", BANNERIX_BINARY}};

    // Row n (from 1) of the pane.
    std::string row(int n) const {
        std::vector<std::string> lines = pane.capture();
        // A row beyond the end of the capture reads as empty, so polling simply goes on.
        return n <= static_cast<int>(lines.size()) ? lines[n - 1] : std::string{};
    }
    bool rowStartsWith(int n, const std::string& text) const {
        return TmuxSession::waitFor([&] { return row(n).starts_with(text); }, patience);
    }
    // Past the title and the curtain, at the edit loop.
    bool startEditing() const {
        // The title has to be up before Space is sent. Each wait has its own limit.
        if (!pane.waitForText("BANNERIX version", patience)) return false;
        pane.sendKeys({"Space"});
        return pane.waitForText("F1=restart, F2=save", patience);
    }
};

// Top to bottom on pane rows 18 to 23, so row r is compared with glyphA[r - 18].
const std::vector<std::string> glyphA = {"  ███████  ", "  █     █  ", "  █▄▄▄▄▄█  ",
                                         "  █     █  ", "  █     █  ", " ███   ███ "};

}  // namespace

TEST(SaveAndShadowTmux, F2WritesTheCaptureAndTheDrawingComesBackAfterTheRestart) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Editor e;
    ASSERT_TRUE(e.startEditing()) << "the editor does not reach its edit loop";
    e.pane.sendKeys({"A"}, true);
    ASSERT_TRUE(e.rowStartsWith(23, glyphA[5]));
    e.pane.sendKeys({"F2"});
    ASSERT_TRUE(e.pane.waitForText("Enter to resume...", patience));

    std::string capture = e.dir.read("TEMP.SCR");
    // 23 rows of 80 bytes, each 78 characters and a line break. Row 18 therefore starts at byte 17
    // * 80.
    ASSERT_EQ(capture.size(), 1840u);
    EXPECT_EQ(capture.substr(17 * 80, 11), "  \xDB\xDB\xDB\xDB\xDB\xDB\xDB  ");
    EXPECT_EQ(capture.substr(17 * 80 + 78, 2), "\r\n");
    EXPECT_EQ(capture.substr(19 * 80, 11), "  \xDB\xDC\xDC\xDC\xDC\xDC\xDB  ");
    // 23 lines, nine of 86 bytes and fourteen of 87, make 1992.
    EXPECT_EQ(e.dir.read("TEMP-I.BAS").size(), 9u * 86 + 14u * 87);
    EXPECT_EQ(e.dir.read("TEMP-C.BAS").size(), 23u * 83);

    e.pane.sendKeys({"Enter"});
    ASSERT_TRUE(e.startEditing()) << "the restart shows the title again";
    for (int row = 18; row <= 23; ++row) {
        EXPECT_TRUE(e.rowStartsWith(row, glyphA[row - 18])) << row << ": " << e.row(row);
    }
    e.pane.sendKeys({"Escape"});
}

TEST(SaveAndShadowTmux, F9ShadowsTheLetterAndTheNextGlyphStartsTheLine) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Editor e;
    ASSERT_TRUE(e.startEditing()) << "the editor does not reach its edit loop";
    e.pane.sendKeys({"B"}, true);
    ASSERT_TRUE(e.rowStartsWith(23, " ████████  "));
    e.pane.sendKeys({"F9"});
    const std::vector<std::string> shadowed = {" ████████░ ", "  █░    █░ ", "  █▄▄▄▄▄▌  ",
                                               "  █░    █░ ", "  █░    █░ ", " ████████░ "};
    for (int row = 18; row <= 23; ++row) {
        EXPECT_TRUE(e.rowStartsWith(row, shadowed[row - 18])) << row << ": " << e.row(row);
    }
    e.pane.sendKeys({"I"}, true);
    // Compares the whole 80 column row, 5 + 75, so remains of the B or its shadow would fail it.
    EXPECT_TRUE(
        TmuxSession::waitFor([&] { return e.row(18) == "  ███" + std::string(75, ' '); }, patience))
        << "the I over the B from column 1: " << e.row(18);
    e.pane.sendKeys({"Escape"});
}
