#include <gtest/gtest.h>

#include "export/Formats.h"

#ifdef BANNERIX_HAVE_PNG

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/CliTestSupport.h"
#include "console/screen/PcPalette.h"
#include "export/DecodedPng.h"
#include "export/png/PngWriter.h"
#include "export/png/PsfFont.h"
#include "support/ScratchDir.h"

// Pictures decoded again with libpng and compared pixel for pixel with the cells.

namespace {
// Whether the 8x16 cell at (col, row), from 0, has fg where `on` says and bg elsewhere.
template <class On>
::testing::AssertionResult cellIs(const Picture& picture, int col, int row, int fg, int bg, On on) {
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            Rgb want = pcPalette[static_cast<std::size_t>(on(x, y) ? fg : bg)];
            // Stops at the first wrong pixel and names it; the cell is counted from 0, so cell (2,
            // 0) covers x 16 to 23.
            if (!(picture.at(col * 8 + x, row * 16 + y) == want)) {
                return ::testing::AssertionFailure() << "cell " << col << "," << row << " pixel " << x << "," << y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A PSF2 font of 8x16 glyphs with a Unicode table: glyph 0 is blank, glyph 1
// (for "x") has its left column and its top row set.
std::string fixtureFont() {
    std::string font = "\x72\xb5\x4a\x86";
    auto word = [&](std::uint32_t v) {
        // Lowest byte first, as PSF2 stores its numbers: 32 becomes 20 00 00 00.
        for (int i = 0; i < 4; ++i) font += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    word(0);   // version
    word(32);  // header size
    word(1);   // has a Unicode table
    word(2);   // glyphs
    word(16);  // bytes a glyph
    word(16);  // height
    word(8);   // width
    font += std::string(16, '\0');
    // The highest bit is the leftmost pixel: 0xFF fills the top row, and 0x80 sets only x = 0 in
    // the 15 rows below.
    font += '\xff';
    font += std::string(15, '\x80');
    font += "\xff";       // glyph 0: no character
    font += "x\xff";      // glyph 1: "x"
    return font;
}

Cell cellOf(std::uint8_t code, int fg = 15, int bg = 1) {
    return Cell{code, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg), false};
}
}  // namespace

TEST(Png, BlocksLinesAndFontGlyphsArePaintedPixelForPixel) {
    std::string error;
    ScratchDir dir;
    dir.write("fixture.psf", fixtureFont());
    std::unique_ptr<BitmapFont> loaded = loadPsfFont((dir.path() / "fixture.psf").string(), error);
    ASSERT_TRUE(loaded) << error;

    CellGrid grid(1, 7, cellOf(32));
    grid.at(1, 2) = cellOf(219, 14, 4);  // full block
    grid.at(1, 3) = cellOf('x');         // from the font
    grid.at(1, 4) = cellOf(220);         // lower half
    grid.at(1, 5) = cellOf(201);         // ╔
    grid.at(1, 6) = cellOf(205);         // ═
    grid.at(1, 7) = cellOf('y');         // not in the font
    PngWriter writer(loaded.get(), false);
    std::string bytes;
    writer.rows(grid, bytes);
    writer.finish(Caption{"xy", "", "", ""}, bytes);
    Picture picture = decoded(bytes);
    ASSERT_EQ(picture.width, 56);
    ASSERT_EQ(picture.height, 16);
    EXPECT_EQ(picture.description, "xy");
    EXPECT_TRUE(cellIs(picture, 0, 0, 15, 1, [](int, int) { return false; }));
    EXPECT_TRUE(cellIs(picture, 1, 0, 14, 4, [](int, int) { return true; }));
    EXPECT_TRUE(cellIs(picture, 2, 0, 15, 1, [](int x, int y) { return x == 0 || y == 0; }));
    EXPECT_TRUE(cellIs(picture, 3, 0, 15, 1, [](int, int y) { return y >= 8; }));
    // The double lines: two-pixel lines with a two-pixel gap, the corner closed
    // on the outside and the inside, the edge running on at the same rows.
    auto corner = [](int x, int y) {
        bool outer = (y == 5 || y == 6) ? x >= 1 : (y >= 5 && (x == 1 || x == 2));
        bool inner = (y == 9 || y == 10) ? x >= 5 : (y >= 9 && (x == 5 || x == 6));
        return outer || inner;
    };
    EXPECT_TRUE(cellIs(picture, 4, 0, 15, 1, corner));
    EXPECT_TRUE(cellIs(picture, 5, 0, 15, 1, [](int, int y) { return y == 5 || y == 6 || y == 9 || y == 10; }));
    EXPECT_TRUE(cellIs(picture, 6, 0, 15, 1, [](int, int) { return false; }));
    EXPECT_NE(writer.shortcomings().find("y"), std::string::npos);
}

TEST(Png, WithoutAFontItDrawsTheBlocksAndNamesWhatItLeftOut) {
    CellGrid grid(1, 2, cellOf(32));
    grid.at(1, 1) = cellOf(219);
    grid.at(1, 2) = cellOf('/');
    PngWriter writer(nullptr, false);
    std::string bytes;
    writer.rows(grid, bytes);
    writer.finish(Caption{}, bytes);
    Picture picture = decoded(bytes);
    EXPECT_TRUE(cellIs(picture, 0, 0, 15, 1, [](int, int) { return true; }));
    EXPECT_TRUE(cellIs(picture, 1, 0, 15, 1, [](int, int) { return false; }));
    std::string note = writer.shortcomings();
    EXPECT_NE(note.find("/"), std::string::npos);
    EXPECT_NE(note.find("console-data"), std::string::npos);
}

TEST(Png, RenderedBannerIsTheCellsOfItsTextInAMargin) {
    // "I" over its five columns, in a margin of one cell: the full blocks of
    // its rows in bright white on blue, blue all around.
    CliRun run = runCli({"render", "-f", "png", "I"});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture picture = decoded(run.out);
    ASSERT_EQ(picture.width, 7 * 8);
    ASSERT_EQ(picture.height, 8 * 16);
    EXPECT_EQ(picture.description, "I");
    const char* rows[8] = {"       ", "   ### ", "    #  ", "    #  ", "    #  ", "    #  ", "   ### ", "       "};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 7; ++col) {
            bool block = rows[row][col] == '#';
            EXPECT_TRUE(cellIs(picture, col, row, 15, 1, [&](int, int) { return block; }));
        }
    }
}

TEST(Png, BackgroundsAreAnyOfTheSixteenColours) {
    CliRun run = runCli({"render", "-f", "png", "--bg", "light-blue", "I"});
    ASSERT_EQ(run.status, 0) << run.err;
    Picture picture = decoded(run.out);
    EXPECT_TRUE(cellIs(picture, 0, 0, 15, 9, [](int, int) { return false; }));
    EXPECT_TRUE(cellIs(picture, 3, 1, 15, 9, [](int, int) { return true; }));
}

// --margin sets the cells around the picture; with the terminal's
// background (--bg default) the background, margin included, is transparent.
TEST(Png, TheMarginIsAsAskedAndTheDefaultBackgroundIsTransparent) {
    const std::vector<std::pair<std::string, int>> margins = {{"0", 0}, {"3", 3}};
    for (const auto& [given, cells] : margins) {
        Picture picture = decoded(runCli({"render", "-f", "png", "--margin", given, "I"}).out);
        EXPECT_EQ(picture.width, (5 + 2 * cells) * 8);
        EXPECT_EQ(picture.height, (6 + 2 * cells) * 16);
        EXPECT_TRUE(cellIs(picture, cells + 2, cells, 15, 1, [](int, int) { return true; })) << given;
    }
    Picture clear = decoded(runCli({"render", "-f", "png", "--bg", "default", "--fg", "yellow", "I"}).out);
    ASSERT_EQ(clear.width, 7 * 8);
    EXPECT_EQ(clear.alpha(0, 0), 0);           // the margin
    EXPECT_EQ(clear.alpha(2 * 8, 2 * 16), 0);  // a blank cell of the banner
    EXPECT_EQ(clear.alpha(3 * 8, 1 * 16), 255);
    EXPECT_EQ(clear.at(3 * 8, 1 * 16), pcPalette[14]);
    Picture opaque = decoded(runCli({"render", "-f", "png", "I"}).out);
    EXPECT_EQ(opaque.alpha(0, 0), 255);
}

TEST(Png, DefaultConsoleFontDrawsTheSlash) {
    std::string error;
    std::unique_ptr<BitmapFont> font = loadPsfFont(defaultPsfFont, error);
    if (!font) GTEST_SKIP() << defaultPsfFont << " is missing (package " << fontPackage << "): " << error;
    const std::vector<std::uint8_t>* slash = font->glyphFor(U'/', '/');
    ASSERT_NE(slash, nullptr);
    CellGrid grid(1, 1, cellOf('/'));
    PngWriter writer(font.get(), false);
    std::string bytes;
    writer.rows(grid, bytes);
    writer.finish(Caption{}, bytes);
    EXPECT_EQ(writer.shortcomings(), "");
    Picture picture = decoded(bytes);
    int set = 0;
    EXPECT_TRUE(cellIs(picture, 0, 0, 15, 1, [&](int x, int y) {
        bool on = font->pixel(*slash, x, y);
        set += on;
        return on;
    }));
    EXPECT_GT(set, 4);
}

TEST(Png, FontsAreReadAsPsf1AndPsf2PlainOrCompressed) {
    ScratchDir dir;
    // Four header bytes, then 256 glyphs of 16 bytes each.
    std::string psf1 = std::string("\x36\x04\x02\x10", 4) + std::string(256 * 16, '\0');
    // 'A' is 65, so its first row is byte 4 + 65 * 16 = 1044.
    psf1[4 + 'A' * 16] = '\x18';
    for (int glyph = 0; glyph < 256; ++glyph) {
        // Each table entry is one 16-bit code, low byte first, closed by FF FF. Only glyph 65 gets
        // a letter; the others all map to code 0, which is why "B" is not found.
        psf1 += static_cast<char>(glyph == 'A' ? 0x41 : 0);
        psf1 += '\0';
        psf1 += "\xff\xff";
    }
    dir.write("one.psf", psf1);
    gzFile packed = gzopen((dir.path() / "two.psf.gz").c_str(), "wb");
    std::string psf2 = fixtureFont();
    gzwrite(packed, psf2.data(), static_cast<unsigned>(psf2.size()));
    // Closing writes out what zlib still holds, so it must come before the file is loaded.
    gzclose(packed);
    dir.write("bad.psf", "not a font");
    std::string error;
    std::unique_ptr<BitmapFont> one = loadPsfFont((dir.path() / "one.psf").string(), error);
    ASSERT_TRUE(one) << error;
    // Comparing addresses proves which glyph was chosen; equal contents would not, as the other
    // 255 glyphs are all alike.
    EXPECT_EQ(one->glyphFor(U'A', 'A'), &one->glyphs['A']);
    EXPECT_EQ((*one->glyphFor(U'A', 'A'))[0], 0x18);
    EXPECT_EQ(one->glyphFor(U'B', 'B'), nullptr);  // its table gives "B" no glyph
    std::unique_ptr<BitmapFont> two = loadPsfFont((dir.path() / "two.psf.gz").string(), error);
    ASSERT_TRUE(two) << error;
    EXPECT_EQ(two->glyphFor(U'x', 'x'), &two->glyphs[1]);
    EXPECT_EQ(two->glyphFor(U'z', 'z'), nullptr);
    EXPECT_FALSE(loadPsfFont((dir.path() / "bad.psf").string(), error));
    EXPECT_EQ(error, "not a PC screen font (PSF)");
}

#else

TEST(Png, NotBuilt) {
    GTEST_SKIP() << "this build has no PNG support (libpng-dev and zlib1g-dev were not found)";
}

#endif
