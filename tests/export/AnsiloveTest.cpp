/*
 * Runs the program to write ans files, then hands them to the ansilove found on the PATH, which
 * either prints a file's record or draws it as a PNG. The first test compares the printed fields
 * and the PNG header's size with the expected values; the second decodes the picture and looks at
 * its pixels. Each step reads the file the step before it wrote, so a failed write ends the test
 * at once. Without ansilove both tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "cli/CliTestSupport.h"
#include "console/screen/Cp437.h"
#include "export/DecodedPng.h"
#include "platform/host/Process.h"
#include "support/ScratchDir.h"

// The ans files checked by an independent ANSI art renderer: it reads the
// record back as written and draws the picture at its size with no complaint.

namespace {
std::optional<std::string> ansilove() {
    const char* path = std::getenv("PATH");
    return findOnPath("ansilove", path ? path : "/usr/bin:/bin");
}

// Takes the text after the first "name: " up to the line's end, less the padding spaces. A value
// of spaces alone gives an empty string, since npos + 1 is 0; an absent name gives "(missing)", so
// the comparison fails with a readable message.
std::string field(const std::string& report, const std::string& name) {
    std::size_t at = report.find(name + ": ");
    if (at == std::string::npos) return "(missing)";
    std::size_t from = at + name.size() + 2;
    std::string value = report.substr(from, report.find('\n', from) - from);
    return value.substr(0, value.find_last_not_of(' ') + 1);
}

// The size of a PNG from its header.
std::pair<int, int> pictureSize(const std::string& png) {
    // Big-endian, as PNG stores its numbers. The casts keep a byte above 127 from being
    // sign-extended over the others.
    auto word = [&](std::size_t at) {
        return static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
               static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]);
    };
    // Height ends at byte 23, so 24 bytes are enough; {0, 0} matches no expected size.
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
    return {word(16), word(20)};
}
}  // namespace

TEST(Ansilove, ReadsTheRecordAndDrawsTheArtAtItsSize) {
    std::optional<std::string> tool = ansilove();
    if (!tool) GTEST_SKIP() << "ansilove is not installed (Debian package ansilove)";
    ScratchDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string title;
        int columns;
        int rows;
    };
    std::vector<std::string> capture(23, std::string(78, '\xdb'));
    std::string bytes;
    for (const std::string& line : capture) bytes += line + "\r\n";
    dir.write("TEMP.SCR", bytes);
    // Two lines of text take 6 + 1 + 6 = 13 rows. Short text still fills 80 columns, while ten Ws
    // reach 100.
    const std::vector<Case> cases = {
        {{"render", "--author", "Ann", "--group", "Sign Crew", "HELLO", "there"}, "HELLO there", 80, 13},
        {{"export", "--title", "Saved drawing", "--author", "Ann", "--group", "Sign Crew"}, "Saved drawing", 80, 23},
        {{"render", "-w", "0", "--author", "Ann", "--group", "Sign Crew", "WWWWWWWWWW"}, "WWWWWWWWWW", 100, 6},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Options go in after the subcommand, which must stay first.
        args.insert(args.begin() + 1, {"-f", "ans", "-o", "art.ans"});
        // The fixed epoch is midnight UTC on 24 December 2026, which makes the Date field below
        // predictable.
        CliRun made = runBinary(args, "", {"PATH=/usr/bin:/bin", "SOURCE_DATE_EPOCH=1798070400"});
        ASSERT_EQ(made.status, 0) << made.err;

        CliRun record = runProgram(*tool, {"-s", "art.ans"});
        EXPECT_EQ(record.status, 0);
        EXPECT_EQ(record.err, "");
        EXPECT_EQ(field(record.out, "Id"), "SAUCE v00");
        EXPECT_EQ(field(record.out, "Title"), c.title);
        EXPECT_EQ(field(record.out, "Author"), "Ann");
        EXPECT_EQ(field(record.out, "Group"), "Sign Crew");
        EXPECT_EQ(field(record.out, "Date"), "20261224");
        EXPECT_EQ(field(record.out, "Datatype"), "1");
        EXPECT_EQ(field(record.out, "Filetype"), "1");
        EXPECT_EQ(field(record.out, "Tinfo1"), std::to_string(c.columns));
        EXPECT_EQ(field(record.out, "Tinfo2"), std::to_string(c.rows));
        EXPECT_EQ(field(record.out, "Tinfos"), "IBM VGA");

        CliRun drawn = runProgram(*tool, {"-S", "art.ans", "-o", "art.png"});
        EXPECT_EQ(drawn.status, 0);
        EXPECT_EQ(drawn.err, "");
        // A cell is 8 by 16 pixels, so 80 columns by 13 rows give 640 by 208.
        EXPECT_EQ(pictureSize(dir.read("art.png")), std::make_pair(c.columns * 8, c.rows * 16)) << c.args.back();
    }
}

#ifdef BANNERIX_HAVE_PNG
// A sign of two lines of different widths: drawn by the independent renderer,
// its whole rectangle (the blank row between the lines and the short line's
// end included) is blue, with no black pixel of an unpainted cell.
TEST(Ansilove, DrawsTheSignOnOneBlueRectangle) {
    std::optional<std::string> tool = ansilove();
    if (!tool) GTEST_SKIP() << "ansilove is not installed (Debian package ansilove)";
    ScratchDir dir;
    CliRun made = runBinary({"render", "-f", "ans", "-o", "sign.ans", "HELLO\nI"});
    ASSERT_EQ(made.status, 0) << made.err;
    int width = 0;
    for (const std::string& line : linesOf(runBinary({"render", "HELLO\nI"}).out)) {
        // In CP437 each character is one byte, so size() counts columns; in UTF-8 a block takes
        // three.
        width = std::max(width, static_cast<int>(utf8ToCp437(line).size()));
    }
    // With a width of 0 the pixel loop would count nothing and pass.
    ASSERT_GT(width, 30);

    CliRun drawn = runProgram(*tool, {"-S", "sign.ans", "-o", "sign.png"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    Picture picture = decoded(dir.read("sign.png"));
    ASSERT_GE(picture.width, width * 8);
    ASSERT_GE(picture.height, 13 * 16);
    int black = 0;
    for (int y = 0; y < 13 * 16; ++y) {
        for (int x = 0; x < width * 8; ++x) black += picture.at(x, y) == pcPalette[0];
    }
    EXPECT_EQ(black, 0);
    EXPECT_EQ(picture.at(width * 8 - 1, 7 * 16), pcPalette[1]);  // the end of the blank row
}
#endif
