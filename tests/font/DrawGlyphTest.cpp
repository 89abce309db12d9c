#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "editor/ResumeAt.h"
#include "font/DrawGlyph.h"
#include "font/GlyphTable.h"
#include "support/SimPlatform.h"
#include "support/TestHelpers.h"

namespace {

struct DrawGlyphTest : ::testing::Test {
    SimPlatform sim;
    Console con{sim};
    int penRow = bandTopRow;
    int penCol = 1;

    std::string text(int row, int from, int to) const {
        return rowText(con.screen(), row, from, to);
    }

    void fillRow(int row, char c) {
        con.locate(row, 1);
        con.printText(std::string(80, c));
    }

    void draw(const char* key) { drawGlyph(con, penRow, penCol, *findGlyph(key)); }
};

TEST_F(DrawGlyphTest, WideGlyphAtColumn70FillsToTheLastColumnWithoutScrolling) {
    con.setColor(15, 1);
    fillRow(17, 'a');
    fillRow(24, 'b');
    fillRow(25, 'c');
    penCol = 70;
    draw("W");

    const Glyph& w = *findGlyph("W");
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(text(bandTopRow + r, 70, 80), w.rows[static_cast<std::size_t>(r)])
            << "row " << r + 1;
        EXPECT_EQ(con.screen().cell(bandTopRow + r, 80).bg, 1);
    }
    EXPECT_EQ(text(17, 1, 80), std::string(80, 'a'));
    EXPECT_EQ(text(24, 1, 80), std::string(80, 'b'));
    EXPECT_EQ(text(25, 1, 80), std::string(80, 'c'));
    EXPECT_EQ(con.screen().row(), 24);
    EXPECT_EQ(con.screen().col(), 1);
    EXPECT_EQ(penRow, bandTopRow);
    EXPECT_EQ(penCol, 80);
}

TEST_F(DrawGlyphTest, RewritesExactlyTheGlyphsWidth) {
    struct Case {
        const char* key;
        int width;
    };
    for (Case c : {Case{"i", 8}, Case{"t", 8}, Case{"l", 9}, Case{" ", 11}}) {
        SCOPED_TRACE(c.key);
        for (int row = bandTopRow; row < bandTopRow + 6; ++row) fillRow(row, 'x');
        penCol = 10;
        draw(c.key);
        const Glyph& g = *findGlyph(c.key);
        for (int r = 0; r < 6; ++r) {
            int row = bandTopRow + r;
            EXPECT_EQ(text(row, 10, 9 + c.width), g.rows[static_cast<std::size_t>(r)]);
            EXPECT_EQ(text(row, 1, 9), std::string(9, 'x'));
            EXPECT_EQ(text(row, 10 + c.width, 80),
                      std::string(static_cast<std::size_t>(71 - c.width), 'x'));
        }
        EXPECT_EQ(penCol, 10 + g.advance);
    }
}

// F1 pressed while the glyph is drawn: its command ends elsewhere, as every
// command does, and the rest of the glyph is never drawn.
TEST_F(DrawGlyphTest, AbandonedGlyphPutsThePenBackOnTheBand) {
    for (int row = bandTopRow; row < bandTopRow + 6; ++row) fillRow(row, 'x');
    int rowWhenTaken = 0;
    con.setTrapHandler(1, [&] {
        rowWhenTaken = penRow;
        throw ResumeAt{FixedPoint::keyStep};
    });
    con.trapOn(1);
    // The set-up above passed 14 trap points; each glyph row passes two more
    // (locate, print), so the key arrives as the third row is about to be placed.
    sim.keyAfterOps(Key::function(1), 14 + 4);
    penCol = 30;
    EXPECT_THROW(draw("H"), ResumeAt);

    EXPECT_EQ(rowWhenTaken, bandTopRow + 2);
    EXPECT_EQ(penRow, bandTopRow);
    EXPECT_EQ(penCol, 30);
    const Glyph& h = *findGlyph("H");
    for (int r = 0; r < 6; ++r) {
        std::string expected =
            r < 2 ? std::string(h.rows[static_cast<std::size_t>(r)]) : std::string(11, 'x');
        EXPECT_EQ(text(bandTopRow + r, 30, 40), expected) << "row " << r + 1;
    }

    // The next glyph starts on the band again, over the abandoned one.
    draw("I");
    EXPECT_EQ(text(bandTopRow + 5, 30, 40), findGlyph("I")->rows[5]);
    EXPECT_EQ(text(24, 1, 80), std::string(80, ' '));
}

}  // namespace
