/*
 * Checks the glyph table as data and findGlyph as the way into it. The table tests walk its
 * entries for key order, row widths, permitted characters and blank margins, then compare chosen
 * rows with bytes written out by hand. The lookup tests require the very entry of the table for a
 * known key and null for other texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/keyboard/KeyInput.h"
#include "font/GlyphTable.h"

namespace {

// The expected width in columns, kept apart from the table so that the table cannot vouch for
// itself.
int widthOf(char key) {
    return key == 'i' || key == 't' ? 8 : key == 'l' ? 9 : 11;
}

// Takes an unsigned char because codes 219 to 223, the block characters, would be negative in a
// signed char.
bool allowedInGlyph(unsigned char c) {
    return c == 32 || c == '/' || c == '\\' || (c >= 219 && c <= 223);
}

bool blankColumn(const Glyph& g, std::size_t col) {
    for (std::string_view row : g.rows) {
        if (row[col] != ' ') return false;
    }
    return true;
}

TEST(GlyphTable, HoldsTheKeysInFontOrder) {
    std::string keys;
    for (const GlyphEntry& e : glyphTable()) keys += e.key;
    EXPECT_EQ(keys,
              "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
              "abcdefghijklmnopqrstuvwxyz"
              "0123456789"
              ".,':-=?/\\ ");
}

TEST(GlyphTable, EveryGlyphKeepsTheFontGeometry) {
    int advanceEqualsWidth = 0;
    for (const GlyphEntry& e : glyphTable()) {
        SCOPED_TRACE(std::string("glyph '") + e.key + "'");
        const Glyph& g = e.glyph;
        const auto width = static_cast<std::size_t>(widthOf(e.key));
        EXPECT_GE(g.advance, 4);
        EXPECT_LE(g.advance, 11);
        EXPECT_LE(static_cast<std::size_t>(g.advance), width);
        if (static_cast<std::size_t>(g.advance) == width) ++advanceEqualsWidth;
        for (std::string_view row : g.rows) {
            // An assertion, not an expectation: a short row must end the test before blankColumn
            // indexes into it.
            ASSERT_EQ(row.size(), width);
            for (char c : row) EXPECT_TRUE(allowedInGlyph(static_cast<unsigned char>(c))) << int(c);
        }
        EXPECT_TRUE(blankColumn(g, 0)) << "first column not blank";
        // Columns count from 0 here: "i" has width 8 and advance 4, so columns 4 to 7 must be
        // blank.
        for (std::size_t col = static_cast<std::size_t>(g.advance); col < width; ++col) {
            EXPECT_TRUE(blankColumn(g, col)) << "mark past the advance in column " << col + 1;
        }
        if (e.key >= 'a' && e.key <= 'z') {
            // Small letters leave the top two of the six rows empty.
            EXPECT_EQ(g.rows[0].find_first_not_of(' '), std::string_view::npos);
            EXPECT_EQ(g.rows[1].find_first_not_of(' '), std::string_view::npos);
        }
    }
    // Exactly one glyph advances by its full width. "N" is 11 wide and advances 11, so the two
    // checks together say that it is the one.
    EXPECT_EQ(advanceEqualsWidth, 1);
    EXPECT_EQ(findGlyph("N")->advance, 11);
}

// Rows written out as bytes, independently of the look-alike source text.
TEST(GlyphTable, RowsAreTheScreenBytes) {
    struct Case {
        const char* key;
        int row;
        std::string_view bytes;
        int advance;
    };
    const Case cases[] = {
        {"B", 3, "  \xDB\xDC\xDC\xDC\xDC\xDC\xDD  ", 10},
        {"N", 1, "  \xDB\xDB\xDB\xDB\xDB \xDB\xDB\xDB", 11},
        {"X", 3, "   \xDF\xDF\xDB\xDF\xDF   ", 10},
        {"8", 3, "  \xDE\xDC\xDC\xDC\xDC\xDC\xDD  ", 10},
        {"v", 5, "  \xDE  \xDD     ", 6},
        {"l", 6, "   \xDB\xDC    ", 5},
        {"t", 4, "  \xDF\xDB\xDF   ", 5},
        {"i", 3, "   \xDF    ", 4},
        {"0", 2, "  \xDB   / \xDB  ", 10},
        {"\\", 1, "  \\\\       ", 10},
        {"'", 2, " \xDB\xDB        ", 4},
        {" ", 4, "           ", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Glyph* g = findGlyph(c.key);
        ASSERT_NE(g, nullptr);
        // The cases count rows from 1: row 3 of "B" is rows[2].
        EXPECT_EQ(g->rows[static_cast<std::size_t>(c.row - 1)], c.bytes);
        EXPECT_EQ(g->advance, c.advance);
    }
}

TEST(FindGlyph, FindsEachKeyOfTheTable) {
    for (const GlyphEntry& e : glyphTable()) {
        // Addresses are compared, so a copy with the same rows would not pass.
        EXPECT_EQ(findGlyph(std::string(1, e.key)), &e.glyph) << e.key;
    }
    EXPECT_NE(findGlyph("a"), findGlyph("A"));
}

TEST(FindGlyph, MissesEverythingElse) {
    for (char c : std::string_view("!\"#$%&()*+;<>@[]^_`{|}~")) {
        EXPECT_EQ(findGlyph(std::string(1, c)), nullptr) << c;
    }
    for (int code = 0; code < 256; ++code) {
        // Leaves out printable ASCII, handled above and in the table; codes 0 to 31 and 127 to 255
        // remain. Code 0 gives a text of one character, not an empty one.
        if (code >= 32 && code < 127) continue;
        EXPECT_EQ(findGlyph(std::string(1, static_cast<char>(code))), nullptr) << code;
    }
    EXPECT_EQ(findGlyph(""), nullptr);
    EXPECT_EQ(findGlyph("AB"), nullptr);
    EXPECT_EQ(findGlyph(Key::function(1)), nullptr);
    EXPECT_EQ(findGlyph(Key::extended('A')), nullptr);  // a scan code that equals a key
}

}  // namespace
