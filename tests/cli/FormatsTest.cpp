#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "cli/CliTestSupport.h"
#include "support/ScratchDir.h"

// Every format's bytes for one small banner: "I", five columns once its
// trailing blanks are cut, bright white on blue.

namespace {
// The trailing blanks are kept here because the coloured formats print them; the plain text test
// cuts them itself.
const std::string iRows[6] = {"  ███", "   █ ", "   █ ", "   █ ", "   █ ", "  ███"};

// Handles only blanks and full blocks. A full block is three bytes in UTF-8 and one in CP437, so
// the 11 bytes of "  ███" become 5.
std::string cp437Row(const std::string& utf8Row) {
    std::string out;
    for (std::size_t at = 0; at < utf8Row.size();) {
        if (utf8Row[at] == ' ') {
            out += ' ';
            ++at;
        } else {
            out += '\xdb';  // full block
            at += 3;
        }
    }
    return out;
}

std::string rendered(const std::string& format, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"render", "-f", format};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back("I");
    CliSetting setting;
    setting.env = {{"SOURCE_DATE_EPOCH", "1798070400"}};
    CliRun run = runCli(args, setting);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// Starts at the highest byte: 5E 01 gives 0x01, then 0x015E, which is 350. The cast keeps bytes
// from 0x80 up from being sign-extended.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}
}  // namespace

TEST(Formats, TextFormatsCutTrailingBlanksAndEndLinesTheirWay) {
    std::string utf8;
    std::string cp437;
    for (const std::string& row : iRows) {
        std::string cut = row.substr(0, row.find_last_not_of(' ') + 1);
        utf8 += cut + "\n";
        cp437 += cp437Row(cut) + "\r\n";
    }
    EXPECT_EQ(rendered("utf8"), utf8);
    EXPECT_EQ(rendered("cp437"), cp437);
}

TEST(Formats, AnsiColoursEveryLineAndResetsAtItsEnd) {
    std::string expected;
    // The blanks at a row's end stay, since the blue background shows on them.
    for (const std::string& row : iRows) expected += "\x1b[0;97;44m" + row + "\x1b[0m\n";
    EXPECT_EQ(rendered("ansi"), expected);

    std::string own;
    for (const std::string& row : iRows) own += "\x1b[0;33;49m" + row + "\x1b[0m\n";
    EXPECT_EQ(rendered("ansi", {"--fg", "brown", "--bg", "default"}), own);
}

// --palette: the terminal's 16 colours by default, else the PC's values
// as the nearest of the 256 colours or in 24-bit colour; the background's
// colours too, bright ones included.
TEST(Formats, AnsiSendsThePalettesColours) {
    struct Case {
        std::vector<std::string> options;
        std::string colours;
    };
    const Case cases[] = {
        {{"--palette", "terminal"}, "97;44"},
        {{"--palette=256"}, "38;5;231;48;5;19"},
        {{"--palette=PC"}, "38;2;255;255;255;48;2;0;0;170"},
        {{"--palette=pc", "--fg", "yellow", "--bg", "brown"}, "38;2;255;255;85;48;2;170;85;0"},
        {{"--palette=256", "--fg", "yellow", "--bg", "dark-grey"}, "38;5;227;48;5;240"},
        {{"--palette=256", "--bg", "default"}, "38;5;231;49"},
    };
    for (const auto& c : cases) {
        std::string expected;
        for (const std::string& row : iRows) expected += "\x1b[0;" + c.colours + "m" + row + "\x1b[0m\n";
        EXPECT_EQ(rendered("ansi", c.options), expected) << testing::PrintToString(c.options);
    }
    CliRun wrong = runCli({"render", "-f", "ansi", "--palette=16", "I"}, CliSetting{});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("unknown palette '16'; the palettes are terminal, 256 and pc"),
              std::string::npos)
        << wrong.err;
}

namespace {
// A record field: the text, then spaces to the field's width.
std::string spacePadded(std::string text, std::size_t width) {
    // resize also cuts a text that is longer than the field.
    text.resize(width, ' ');
    return text;
}
}  // namespace

TEST(Formats, AnsIsBoldColoursCrLfThenEndOfFileAndSauce) {
    std::string body;
    // Bright white is written as bold plus 37 here, where the ansi format uses 97.
    for (const std::string& row : iRows) body += "\x1b[0;1;37;44m" + cp437Row(row) + "\x1b[0m\r\n";
    std::string ans = rendered("ans", {"--author", "Ann", "--group", "Signs & Co"});
    // One end-of-file byte and a 128-byte SAUCE record follow the picture.
    ASSERT_EQ(ans.size(), body.size() + 1 + 128);
    EXPECT_EQ(ans.substr(0, body.size()), body);
    EXPECT_EQ(ans[body.size()], '\x1a');

    std::string sauce = ans.substr(body.size() + 1);
    EXPECT_EQ(sauce.substr(0, 7), "SAUCE00");
    EXPECT_EQ(sauce.substr(7, 35), spacePadded("I", 35));  // title: the text
    EXPECT_EQ(sauce.substr(42, 20), spacePadded("Ann", 20));
    EXPECT_EQ(sauce.substr(62, 20), spacePadded("Signs & Co", 20));
    EXPECT_EQ(sauce.substr(82, 8), "20261224");  // SOURCE_DATE_EPOCH
    // The size field counts the picture alone, without the end-of-file byte or the record.
    EXPECT_EQ(littleEndian(sauce, 90, 4), body.size());
    EXPECT_EQ(sauce[94], 1);  // character data
    EXPECT_EQ(sauce[95], 1);  // ANSI
    EXPECT_EQ(littleEndian(sauce, 96, 2), 80u);  // at least the screen's width
    EXPECT_EQ(littleEndian(sauce, 98, 2), 6u);
    EXPECT_EQ(sauce[105], 1);  // iCE colours: nothing blinks
    // The font name is filled with zero bytes, not spaces: 7 + 15 makes the 22 bytes from offset
    // 106 to the record's end.
    EXPECT_EQ(sauce.substr(106), std::string("IBM VGA") + std::string(15, '\0'));
}

TEST(Formats, AnsThatBlinksClearsIceColoursAndCutsALongTitle) {
    // Colour 31 is 15 + 16, bright white that blinks, hence the 5 in the escape below. Width 0
    // lifts the limit, so all fifty glyphs stay on one banner line.
    std::string ans = runCli({"render", "-f", "ans", "--fg", "31", "-w", "0", std::string(50, 'x')}).out;
    std::string sauce = ans.substr(ans.size() - 128);
    EXPECT_NE(ans.find("\x1b[0;1;5;37;44m"), std::string::npos);
    EXPECT_EQ(sauce[105], 0);
    EXPECT_EQ(sauce.substr(7, 35), std::string(35, 'x'));
    // 50 glyphs of advance 7 make a row wider than 80: the picture takes its
    // width, and its rows, as wide as it, need no line end.
    EXPECT_EQ(littleEndian(sauce, 96, 2), 50u * 7);  // the last mark: column 2 + 49 * 7 + 5
    EXPECT_EQ(ans.find("\r\n"), std::string::npos);
}

TEST(Formats, HtmlIsAPageWithColourRunsAndAnEscapedLabel) {
    std::string html = rendered("html");
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(html.find("<pre class=\"banner\" role=\"img\" aria-labelledby=\"banner-text\">"), std::string::npos);
    EXPECT_NE(html.find("</pre>\n<p id=\"banner-text\" hidden>I</p>"), std::string::npos);
    EXPECT_NE(html.find(".f15{color:#ffffff}"), std::string::npos);
    EXPECT_NE(html.find(".b1{background:#0000aa}"), std::string::npos);
    // A margin of one cell all round.
    EXPECT_NE(html.find("<span class=\"f15 b1\">       </span>\n<span class=\"f15 b1\">   ███ </span>\n"
                        "<span class=\"f15 b1\">    █  </span>\n"),
              std::string::npos);

    CliRun unsafe = runCli({"render", "-f", "html", "--title", "<b>\"Tom's\" & co</b>", "A'B"});
    EXPECT_NE(unsafe.out.find("<title>&lt;b&gt;&quot;Tom&#39;s&quot; &amp; co&lt;/b&gt;</title>"),
              std::string::npos);
    EXPECT_NE(unsafe.out.find("<p id=\"banner-text\" hidden>A&#39;B</p>"), std::string::npos);
    EXPECT_EQ(unsafe.out.find("<b>"), std::string::npos);
}

// The record's text fields are code page 437: é is 130, ½ is 171; a character
// it has no code for, and a control code, is '?'. A field is cut by
// characters, not by UTF-8 bytes.
// The page fits a phone: the device's viewport, a font with full blocks,
// rows that touch, and a size at which the banner's columns (its margin
// included) fit the viewport's width. With the terminal's background the
// page paints none.
TEST(Formats, HtmlFitsTheViewportAndCanLeaveTheBackgroundOut) {
    std::string html = rendered("html");
    EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
              std::string::npos);
    EXPECT_NE(html.find("pre.banner{display:inline-block;margin:0;font-family:\"DejaVu Sans Mono\",\"Cascadia "
                        "Mono\",Consolas,monospace;line-height:1;font-size:min(1rem,calc((100vw - 32px) / 4.27))}"),
              std::string::npos);  // 7 columns of 0.61 em
    std::string wide = runCli({"render", "-f", "html", "-w", "0", "--margin", "0", std::string(40, 'W')}).out;
    EXPECT_NE(wide.find("calc((100vw - 32px) / 244.00)"), std::string::npos);  // 400 columns

    std::string clear = rendered("html", {"--bg", "default"});
    EXPECT_NE(clear.find("<span class=\"f15\">   ███ </span>\n"), std::string::npos);
    EXPECT_EQ(clear.find(" b0"), std::string::npos);
}

TEST(Formats, AnsRecordFieldsAreCodePage437) {
    std::string ans = rendered("ans", {"--title", "Café ½ price€\t" + std::string(30, 'x') + "éé",
                                       "--author", "Zoë", "--group", "Ünïcode"});
    std::string sauce = ans.substr(ans.size() - 128);
    EXPECT_EQ(sauce.substr(7, 35), "Caf\x82 \xab price??" + std::string(21, 'x'));
    EXPECT_EQ(sauce.substr(42, 20), spacePadded("Zo\x89", 20));
    EXPECT_EQ(sauce.substr(62, 20), spacePadded("\x9an\x8b" "code", 20));
}

// Backgrounds 8-15 where the format can show them; the text formats carry no
// colours and are the same as without.
TEST(Formats, BrightBackgroundsShowWhereTheFormatCan) {
    EXPECT_EQ(rendered("ansi", {"--bg", "light-blue"}).substr(0, 11), "\x1b[0;97;104m");
    EXPECT_NE(rendered("html", {"--bg", "9"}).find("<span class=\"f15 b9\">"), std::string::npos);
    EXPECT_NE(rendered("html").find(".b9{background:#5555ff}"), std::string::npos);
    EXPECT_EQ(rendered("utf8", {"--bg", "9"}), rendered("utf8"));
    EXPECT_EQ(rendered("cp437", {"--bg", "9"}), rendered("cp437"));

    // ans: the blink attribute with the base colour, shown bright by iCE colours.
    std::string ans = rendered("ans", {"--bg", "9"});
    EXPECT_TRUE(ans.starts_with("\x1b[0;1;5;37;44m")) << ans.substr(0, 16);
    EXPECT_EQ(ans[ans.size() - 128 + 105], 1);
    CliRun both = runCli({"render", "-f", "ans", "--fg", "31", "--bg", "9", "I"});
    EXPECT_EQ(both.out[both.out.size() - 128 + 105], 1);
    EXPECT_EQ(both.err, "bannerix: an ans file cannot both blink and show backgrounds 8-15: its blinking "
                        "shows as a bright background\n");

    ScratchDir dir;
    dir.write("TEMP.SCR", "X\r\n");
    CliRun exported = runCli({"export", "-f", "ansi", "--bg", "12", (dir.path() / "TEMP.SCR").string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_TRUE(exported.out.starts_with("\x1b[0;97;101mX ")) << exported.out.substr(0, 16);
    EXPECT_EQ(runCli({"render", "--bg", "16", "I"}).status, 2);
}

namespace {
// The characters of a UTF-8 text.
int characters(const std::string& utf8) {
    int count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The rows of a document between its head and its tail, split at a line end.
std::vector<std::string> rowsBetween(const std::string& document, const std::string& head, const std::string& tail,
                                     const std::string& lineEnd) {
    std::size_t from = document.find(head) + head.size();
    std::string body = document.substr(from, document.find(tail, from) - from);
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < body.size();) {
        std::size_t end = body.find(lineEnd, at);
        rows.push_back(body.substr(at, end - at));
        at = end + lineEnd.size();
    }
    return rows;
}
}  // namespace

// Two banner lines of different widths: in every format with colours each row
// is one run of the background colour as wide as the banner (the blank row
// between the lines and the short line's end included, with no bare reset),
// and the page has a margin of one cell around it.
TEST(Formats, TheBackgroundIsOneRectangleInEveryFormat) {
    std::vector<std::string> text = linesOf(runCli({"render", "-f", "utf8", "HELLO\nI"}).out);
    ASSERT_EQ(text.size(), 13u);
    int width = 0;
    for (const std::string& row : text) width = std::max(width, characters(row));
    struct Case {
        std::string format;
        std::string head, tail, lineEnd, colours, reset;
        int margin;
    };
    const std::vector<Case> cases = {
        {"ansi", "", "\x1a", "\n", "\x1b[0;97;44m", "\x1b[0m", 0},
        {"ans", "", "\x1a", "\r\n", "\x1b[0;1;37;44m", "\x1b[0m", 0},
        {"html", "aria-labelledby=\"banner-text\">\n", "</pre>", "\n", "<span class=\"f15 b1\">", "</span>", 1},
    };
    for (const Case& c : cases) {
        CliRun run = runCli({"render", "-f", c.format, "HELLO\nI"});
        std::vector<std::string> rows = rowsBetween(run.out, c.head, c.tail, c.lineEnd);
        ASSERT_EQ(rows.size(), 13u + 2 * c.margin) << c.format;
        for (const std::string& row : rows) {
            ASSERT_TRUE(row.starts_with(c.colours) && row.ends_with(c.reset)) << c.format << ": " << row;
            std::string cells = row.substr(c.colours.size(), row.size() - c.colours.size() - c.reset.size());
            EXPECT_EQ(cells.find_first_of("\x1b<"), std::string::npos) << c.format << ": one run";
            int shown = c.format == "ans" ? static_cast<int>(cells.size()) : characters(cells);
            EXPECT_EQ(shown, width + 2 * c.margin) << c.format << ": " << row;
        }
    }
}

// Lines read from standard input are written before the next is read, so
// their background is the width to fill, which every line fits; an aligned
// banner's is that width too.
TEST(Formats, TheBackgroundOfAStreamOrAnAlignedBannerIsTheWidth) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int width;
    };
    const std::vector<Case> cases = {
        {{"-w", "40"}, "HI\nI\n", 40},
        {{}, "I\n", 80},
        {{"-c", "-w", "61", "I"}, "", 61},
        {{"-r", "-w", "61", "I", "HELLO"}, "", 61},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "-f", "ansi"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliSetting setting;
        setting.input = c.input;
        for (const std::string& row : rowsBetween(runCli(args, setting).out, "", "\x1a", "\n")) {
            EXPECT_EQ(characters(row.substr(10, row.size() - 14)), c.width) << row;
        }
    }
}

// --margin puts that many cells of the background around the picture in any
// format; ans rows as wide as the picture go without a line end.
TEST(Formats, TheMarginIsAsAskedInAnyFormat) {
    std::vector<std::string> rows = rowsBetween(rendered("ansi", {"--margin", "2"}), "", "\x1a", "\n");
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "\x1b[0;97;44m         \x1b[0m");
    EXPECT_EQ(rows[2], "\x1b[0;97;44m    ███  \x1b[0m");
    EXPECT_EQ(rendered("ansi", {"--margin", "0"}), rendered("ansi"));

    ScratchDir dir;
    dir.write("TEMP.SCR", "X\r\n");
    CliSetting setting;
    setting.env = {{"SOURCE_DATE_EPOCH", "1798070400"}};
    std::string ans = runCli({"export", "-f", "ans", "--margin", "1", (dir.path() / "TEMP.SCR").string()}, setting).out;
    std::string sauce = ans.substr(ans.size() - 128);
    EXPECT_EQ(littleEndian(sauce, 96, 2), 82u);
    EXPECT_EQ(littleEndian(sauce, 98, 2), 25u);
    EXPECT_EQ(ans.find("\r\n"), std::string::npos);

    for (std::string wrong : {"-1", "101", "x"}) {
        CliRun run = runCli({"render", "--margin", wrong, "I"});
        EXPECT_EQ(run.status, 2) << wrong;
        EXPECT_NE(run.err.find("invalid margin '" + wrong + "': 0 to 100 cells"), std::string::npos) << run.err;
    }
}
