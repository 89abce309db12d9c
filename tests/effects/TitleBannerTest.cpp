/*
 * Draws the title once per test on a simulated console and checks the finished screen region by
 * region: the frame, the six rows of art, the credit lines and the blank rest. The fixture
 * prepares colours, cursor and print area before drawing, so the tests only read cells. Glyphs are
 * compared by their character codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "effects/TitleBanner.h"
#include "support/SimPlatform.h"
#include "support/TestHelpers.h"

namespace {

constexpr int artTop = 8;
constexpr int artWidth = 75;
constexpr unsigned char fullBlock = 219, lowerHalf = 220, shade = 176;

bool isBlock(unsigned char c) {
    return c == fullBlock || c == lowerHalf;
}

// The screen the start-up prepares before the title is drawn.
struct TitleBannerTest : ::testing::Test {
    SimPlatform sim;
    Console con{sim};

    void SetUp() override {
        // The title is expected to leave the cursor hidden, so it is switched off before the
        // drawing.
        con.setCursor(0);
        con.setColor(14, 6, 0);
        con.clearScreen();
        con.setPrintArea(1, 24);
        titleBanner(con);
    }

    const Cell& cell(int row, int col) const { return con.screen().cell(row, col); }
    unsigned char code(int row, int col) const { return cell(row, col).code; }

    std::string text(int row, int from, int to) const {
        return rowText(con.screen(), row, from, to);
    }
};

bool inFrame(int row, int col) {
    // The frame is one row high at top and bottom but two columns wide at the sides, which leaves
    // a field of 23 rows by 76 columns.
    return row == 1 || row == 25 || col <= 2 || col >= 79;
}

TEST_F(TitleBannerTest, DrawsTheRedFrameAroundTheBrownField) {
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            SCOPED_TRACE(testing::Message() << row << "," << col);
            if (inFrame(row, col)) {
                ASSERT_EQ(cell(row, col), (Cell{32, 0, 4, false}));
            } else {
                ASSERT_EQ(cell(row, col).bg, 6);
            }
        }
    }
    const TextScreen& s = con.screen();
    EXPECT_EQ(s.foreground(), 0);
    EXPECT_EQ(s.background(), 4);
    EXPECT_EQ(s.row(), 24);
    // The last print filled its row and the move to the next line is still held back, so the
    // cursor row stays 24.
    EXPECT_TRUE(s.pendingLineEnd());
    EXPECT_FALSE(s.cursorVisible());
}

TEST_F(TitleBannerTest, ArtRowsKeepTheShadowGeometry) {
    int halfBlockEnds = 0;
    for (int r = 0; r < 6; ++r) {
        const int row = artTop + r;
        SCOPED_TRACE(testing::Message() << "art row " << r + 1);
        int first = 0;
        for (int col = 1; col <= artWidth; ++col) {
            unsigned char c = code(row, col);
            ASSERT_TRUE(c == 32 || c == fullBlock || c == shade || (c == lowerHalf && r == 2))
                << col;
            if (c != 32 && first == 0) first = col;
            if (c == shade) {
                // A shade needs a block directly to its left, so a shadow is exactly one cell
                // wide: two shades side by side fail here.
                EXPECT_TRUE(isBlock(code(row, col - 1))) << "shade alone at " << col;
            }
            if (c != 32) {
                EXPECT_EQ(cell(row, col).fg, 14);
            }
            // A run is a stretch of full or half blocks. One in columns 5 to 8 ends at 8 and needs
            // its shade in column 9.
            bool runEnds = isBlock(c) && (col == artWidth || !isBlock(code(row, col + 1)));
            if (!runEnds) continue;
            // Only the third art row may hold lower half blocks, and a run ending in one has a
            // blank instead of a shadow. This must happen exactly twice.
            if (r == 2 && c == lowerHalf) {
                ++halfBlockEnds;
                EXPECT_EQ(code(row, col + 1), 32) << col;
            } else {
                EXPECT_EQ(code(row, col + 1), shade) << "run without shadow at " << col;
            }
        }
        // An art row without any glyph leaves first at 0 and fails here too.
        EXPECT_TRUE(first == 5 || first == 6) << first;
        EXPECT_EQ(code(row, artWidth), shade);
        EXPECT_EQ(text(row, artWidth + 1, 78), "   ");
    }
    EXPECT_EQ(halfBlockEnds, 2);
}

TEST_F(TitleBannerTest, CreditLinesSitUnderTheArtInBlack) {
    for (int row = 17; row <= 20; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(text(row, 3, 24), std::string(22, ' '));
        EXPECT_NE(code(row, 25), 32);
        EXPECT_EQ(text(row, 74, 78), "     ");  // at most 73 characters
        // Turns the index of the last non-blank into a screen column: index 0 is column 25, so
        // index 9 gives 24 + 9 + 1 = 34.
        const int last = 24 + static_cast<int>(text(row, 25, 73).find_last_not_of(' ')) + 1;
        for (int col = 25; col <= last; ++col) EXPECT_EQ(cell(row, col).fg, 0) << col;
    }
    EXPECT_NE(text(17, 25, 73).find("BANNERIX version " BANNERIX_VERSION " (2026)"),
              std::string::npos);
    EXPECT_NE(text(18, 25, 73).find("free software"), std::string::npos);
    EXPECT_NE(text(19, 25, 73).find("F6"), std::string::npos);
    EXPECT_NE(text(20, 25, 73).find("README.md"), std::string::npos);
}

TEST_F(TitleBannerTest, LeavesTheOtherRowsOfTheFieldBlank) {
    // These are the rows left over between the frame (1 and 25), the art (8 to 13) and the credits
    // (17 to 20).
    for (int row : {2, 3, 4, 5, 6, 7, 14, 15, 16, 21, 22, 23, 24}) {
        EXPECT_EQ(text(row, 3, 78), std::string(76, ' ')) << row;
    }
}

}  // namespace
