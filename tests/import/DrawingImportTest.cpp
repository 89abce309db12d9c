#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen/Cp437.h"
#include "export/Sauce.h"
#include "import/DrawingImport.h"
#include "import/FigletHello.h"

// A drawing made elsewhere becomes a capture whose lines each hold one of
// its rows, so that the start-up's replay puts each on its own screen row.

namespace {
// The capture's 23 lines as UTF-8, trailing blanks cut; every line must be
// 78 codes and CR LF.
std::vector<std::string> shownRows(const std::string& capture) {
    EXPECT_EQ(capture.size(), 23u * 80u);
    std::vector<std::string> rows;
    for (std::size_t line = 0; line < 23 && line * 80 + 80 <= capture.size(); ++line) {
        std::string bytes = capture.substr(line * 80, 80);
        EXPECT_EQ(bytes.substr(78), "\r\n") << "line " << line + 1;
        std::string text = cp437ToUtf8Glyphs(bytes.substr(0, 78));
        rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    return rows;
}

// The rows, then blank lines to 23.
std::vector<std::string> drawing(std::vector<std::string> rows) {
    rows.resize(23);
    return rows;
}

std::vector<std::string> imported(const std::string& source, bool namedAsAnsiArt = false) {
    return shownRows(importDrawing(source, namedAsAnsiArt).capture);
}
}  // namespace

TEST(DrawingImport, FigletsLettersKeepTheirRows) {
    ImportedDrawing result = importDrawing(figletHello, false);
    EXPECT_FALSE(result.ansiArt);
    EXPECT_EQ(shownRows(result.capture),
              drawing({" _   _      _ _", "| | | | ___| | | ___", "| |_| |/ _ \\ | |/ _ \\",
                       "|  _  |  __/ | | (_) |", "|_| |_|\\___|_|_|\\___/"}));
    EXPECT_TRUE(result.lookAlikes.empty());
    EXPECT_TRUE(result.missing.empty());
    EXPECT_EQ(result.lastRowLeftOut, 0);
    EXPECT_EQ(result.lastColumnLeftOut, 0);
}

// toilet's block fonts use characters the code page has and some it lacks.
TEST(DrawingImport, BlockArtTakesLookAlikesForWhatTheCodePageLacks) {
    // `toilet -f future Hi` and `toilet -f smblock Hi`
    ImportedDrawing future = importDrawing("╻ ╻╻\n┣━┫┃\n╹ ╹╹\n", false);
    EXPECT_EQ(shownRows(future.capture), drawing({"│ ││", "├─┤│", "│ ││"}));
    ASSERT_EQ(future.lookAlikes.size(), 6u);  // each once, in the order met
    EXPECT_EQ(future.lookAlikes[0].ch, U'╻');
    EXPECT_EQ(future.lookAlikes[1].ch, U'┣');
    EXPECT_EQ(future.lookAlikes[1].code, 195);
    EXPECT_EQ(imported("▌ ▌▗\n▙▄▌▄\n▌ ▌▐\n▘ ▘▀▘\n"), drawing({"▌ ▌▄", "█▄▌▄", "▌ ▌▐", "▀ ▀▀▀"}));
    // Block art in the code page's own characters comes as it is.
    ImportedDrawing blocks = importDrawing("█▀▀█ ░▒▓\n█▄▄█ ═║╔\n", false);
    EXPECT_EQ(shownRows(blocks.capture), drawing({"█▀▀█ ░▒▓", "█▄▄█ ═║╔"}));
    EXPECT_TRUE(blocks.lookAlikes.empty());
}

TEST(DrawingImport, CharactersAreMappedToTheCodePage) {
    struct Case {
        std::string source;
        std::string row;
        std::size_t lookAlikes;
        std::size_t missing;
    };
    const std::vector<Case> cases = {
        {"Café ½ £5 ß", "Café ½ £5 ß", 0, 0},
        {"“Łódź” – ok…", "\"Lódz\" - ok.", 6, 0},
        {"plane ✈ 😀 ✈", "plane ? ? ?", 0, 2},
        // The glyphs of codes the screen acts on, and the end-of-file
        // byte's arrow, cannot stand in a capture's line.
        {"• → ▲ ♪ ♂", "∙ > ^ ♫ ?", 4, 1},
        {"☺ ♥ ← ◘", "☺ ♥ ← ◘", 0, 0},        // the glyphs a line can hold
        {"\xEF\xBB\xBFtext", "text", 0, 0},  // a byte-order mark
        {"a\x07"
         "b\x7f"
         "c\x0c"
         "d",
         "abcd", 0, 0},  // control characters of text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ImportedDrawing result = importDrawing(c.source, false);
        EXPECT_EQ(shownRows(result.capture), drawing({c.row}));
        EXPECT_EQ(result.lookAlikes.size(), c.lookAlikes);
        EXPECT_EQ(result.missing.size(), c.missing);
    }
}

TEST(DrawingImport, LineEndsTabsAndCursorMovesLayTheRowsOut) {
    struct Case {
        std::string source;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"one\r\ntwo\r\n\r\nfour", {"one", "two", "", "four"}},
        {"\n\nthird", {"", "", "third"}},
        {"abc\rX", {"Xbc"}},
        {"a\tb\tc\n1234567\t8\n12345678\t9",
         {"a       b       c", "1234567 8", "12345678        9"}},
        {"\x1b[1;33;44mred\x1b[0m \x1b[38;5;208mtext", {"red text"}},
        {"a\x1b[5Cb\x1b[2;3Hc\x1b[Hd", {"d     b", "  c"}},
        {"ab\x1b[3Dc\x1b[Ad\x1b[9999999999999Ce", {"cd"}},  // moves stop at the edges
        {"x\x1b[s\x1b[3;5Hy\x1b[uz", {"xz", "", "    y"}},
        {"keep\x1b[2J\x1b[?25l\x1b[Kon\x1b[", {"keepon"}},  // dropped, and a sequence cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(imported(c.source), drawing(c.rows));
    }
}

TEST(DrawingImport, WhatDoesNotFitIsLeftOutAndTold) {
    std::string source;
    for (int row = 1; row <= 30; ++row)
        source += std::string(static_cast<std::size_t>(row == 2 ? 95 : 78), 'x') + "\n";
    source += "    \n\n";  // blank rows beyond are nothing left out
    ImportedDrawing result = importDrawing(source, false);
    std::vector<std::string> rows = shownRows(result.capture);
    EXPECT_EQ(rows, std::vector<std::string>(23, std::string(78, 'x')));
    EXPECT_EQ(result.lastRowLeftOut, 30);
    EXPECT_EQ(result.lastColumnLeftOut, 95);

    ImportedDrawing spaces = importDrawing(std::string(78, 'y') + "      \n", false);
    EXPECT_EQ(spaces.lastColumnLeftOut, 0);
    ImportedDrawing moved = importDrawing("a\x1b[99Bb\x1b[H\x1b[200Cc", false);
    EXPECT_EQ(moved.lastRowLeftOut, 100);
    EXPECT_EQ(moved.lastColumnLeftOut, 201);
}

// ANSI art: code page 437 bytes, colours and cursor moves, a SAUCE record.
TEST(DrawingImport, AnsiArtDropsItsColoursAndItsRecord) {
    SauceFields fields;
    fields.title = "sign";
    fields.width = 80;
    fields.lines = 2;
    std::string picture =
        "\x1b[0;1;33;44m\xdb\xdb\xdc\x1b[2C\xdf\x1b[0m\r\n"
        "\x1b[0;5;37;40m\x82t\x82 \x01\x1b[0m\r\n";
    std::string file = picture + '\x1a' + Sauce::record(fields);
    ImportedDrawing result = importDrawing(file, false);
    EXPECT_TRUE(result.ansiArt);
    EXPECT_EQ(shownRows(result.capture), drawing({"██▄  ▀", "été ☺"}));
    EXPECT_TRUE(result.missing.empty());

    // Rows wrap at the record's width, as an ANSI art viewer shows them;
    // the record's comment lines follow the end-of-file byte.
    fields.width = 4;
    std::string comment = "COMNT" + std::string(64, 'c');
    std::string record = Sauce::record(fields);
    record[104] = 1;
    EXPECT_EQ(imported("abcdefghij\x1a" + comment + record), drawing({"abcd", "efgh", "ij"}));
    // Without a record, a file named as ANSI art, or one that is no UTF-8, is
    // code page 437, 80 columns wide; a full row and its line end make one row.
    std::string shade;
    for (int i = 0; i < 78; ++i) shade += "░";
    ImportedDrawing wide = importDrawing(std::string(80, '\xb0') + "\r\nnext", true);
    EXPECT_EQ(shownRows(wide.capture), drawing({shade, "next"}));
    EXPECT_EQ(wide.lastColumnLeftOut, 80);
    EXPECT_TRUE(importDrawing("\xdb", false).ansiArt);
    EXPECT_FALSE(importDrawing("plain ascii", false).ansiArt);
}
