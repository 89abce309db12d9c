#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/CliTestSupport.h"

// Every format's bytes for one small banner: "I", five columns once its
// trailing blanks are cut, bright white on blue.

namespace {
const std::string iRows[6] = {"  ███", "   █ ", "   █ ", "   █ ", "   █ ", "  ███"};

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
    for (const std::string& row : iRows) expected += "\x1b[0;97;44m" + row + "\x1b[0m\n";
    EXPECT_EQ(rendered("ansi"), expected);

    std::string own;
    for (const std::string& row : iRows) own += "\x1b[0;33;49m" + row + "\x1b[0m\n";
    EXPECT_EQ(rendered("ansi", {"--fg", "brown", "--bg", "default"}), own);
}

namespace {
// A record field: the text, then spaces to the field's width.
std::string spacePadded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
}  // namespace

TEST(Formats, AnsIsBoldColoursCrLfThenEndOfFileAndSauce) {
    std::string body;
    for (const std::string& row : iRows) body += "\x1b[0;1;37;44m" + cp437Row(row) + "\x1b[0m\r\n";
    std::string ans = rendered("ans", {"--author", "Ann", "--group", "Signs & Co"});
    ASSERT_EQ(ans.size(), body.size() + 1 + 128);
    EXPECT_EQ(ans.substr(0, body.size()), body);
    EXPECT_EQ(ans[body.size()], '\x1a');

    std::string sauce = ans.substr(body.size() + 1);
    EXPECT_EQ(sauce.substr(0, 7), "SAUCE00");
    EXPECT_EQ(sauce.substr(7, 35), spacePadded("I", 35));  // title: the text
    EXPECT_EQ(sauce.substr(42, 20), spacePadded("Ann", 20));
    EXPECT_EQ(sauce.substr(62, 20), spacePadded("Signs & Co", 20));
    EXPECT_EQ(sauce.substr(82, 8), "20261224");  // SOURCE_DATE_EPOCH
    EXPECT_EQ(littleEndian(sauce, 90, 4), body.size());
    EXPECT_EQ(sauce[94], 1);  // character data
    EXPECT_EQ(sauce[95], 1);  // ANSI
    EXPECT_EQ(littleEndian(sauce, 96, 2), 80u);  // at least the screen's width
    EXPECT_EQ(littleEndian(sauce, 98, 2), 6u);
    EXPECT_EQ(sauce[105], 1);  // iCE colours: nothing blinks
    EXPECT_EQ(sauce.substr(106), std::string("IBM VGA") + std::string(15, '\0'));
}

TEST(Formats, AnsThatBlinksClearsIceColoursAndCutsALongTitle) {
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
    EXPECT_NE(html.find("<span class=\"f15 b1\">  ███</span>\n<span class=\"f15 b1\">   █ </span>\n"),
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
TEST(Formats, AnsRecordFieldsAreCodePage437) {
    std::string ans = rendered("ans", {"--title", "Café ½ price€\t" + std::string(30, 'x') + "éé",
                                       "--author", "Zoë", "--group", "Ünïcode"});
    std::string sauce = ans.substr(ans.size() - 128);
    EXPECT_EQ(sauce.substr(7, 35), "Caf\x82 \xab price??" + std::string(21, 'x'));
    EXPECT_EQ(sauce.substr(42, 20), spacePadded("Zo\x89", 20));
    EXPECT_EQ(sauce.substr(62, 20), spacePadded("\x9an\x8b" "code", 20));
}
