#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/keyboard/KeyInput.h"
#include "font/GlyphTable.h"
#include "support/Gcc12Restrict.h"
#include "support/Scenario.h"

namespace {

using namespace std::chrono_literals;

std::string padded(std::string text, int width) {
    text.resize(width, ' ');
    return text;
}

bool colours(const Cell& cell, int fg, int bg) { return cell.fg == fg && cell.bg == bg && !cell.blink; }

// The rows of the three banner lines that stand on the screen when the end
// message is shown: its two line ends have moved the band up by two rows.
constexpr int lastLineTop = 16, previousLineTop = 9, firstLineTop = 2;

}  // namespace

TEST(ReadFileCommand, AsksForTheDirectoryOnA40ColumnScreen) {
    Scenario s;
    s.startEditing().command(5);
    s.run();
    EXPECT_EQ(s.screen().width(), 40);
    for (int row = 1; row <= 21; ++row) EXPECT_EQ(rowText(s.screen(), row, 1, 40), padded("", 40)) << row;
    EXPECT_EQ(rowText(s.screen(), 22, 1, 40), padded("Default directory = ROOT.", 40));
    EXPECT_EQ(rowText(s.screen(), 23, 1, 40), padded("Enter directory.  \\", 40));
    EXPECT_EQ(s.screen().row(), 23);
    EXPECT_EQ(s.screen().col(), 20);
}

TEST(ReadFileCommand, ListsTheTypedDirectoryTwoEntriesToARow) {
    Scenario s;
    s.dir.write("A.TXT", "a");
    s.dir.write("B.TXT", "b");
    s.dir.write("LONGNAME.DOC", "c");
    std::filesystem::create_directory(s.dir.path() / "SUB");
    s.startEditing().command(5);
    GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
    s.sim.type("\\" + s.typedDirectory()).key("\r");
    GCC12_RESTRICT_FALSE_POSITIVE_END
    s.run();
    const TextScreen& screen = s.screen();
    EXPECT_EQ(screen.width(), 40);
    EXPECT_EQ(rowText(screen, 1, 1, 40), padded("C:\\" + s.typedDirectory(), 40));
    EXPECT_EQ(rowText(screen, 2, 1, 40), padded("A       .TXT      B       .TXT      ", 40));
    EXPECT_EQ(rowText(screen, 3, 1, 40), padded("LONGNAME.DOC      SUB         <DIR> ", 40));
    EXPECT_EQ(rowText(screen, 4, 1, 40), padded("", 40));
    EXPECT_NE(rowText(screen, 5, 1, 40).find("Bytes free"), std::string::npos);
    EXPECT_EQ(rowText(screen, 6, 1, 40), padded("", 40));
    EXPECT_EQ(rowText(screen, 7, 1, 40), padded("Default filename = $$$.$$$", 40));
    EXPECT_EQ(rowText(screen, 8, 1, 40), padded("Enter filename.  \\", 40));
}

TEST(ReadFileCommand, PlaysOnAn80ColumnScreenUnderTheRedPathRow) {
    Scenario s;
    s.startEditing().play("AB.TXT", "AB");
    s.run();
    const TextScreen& screen = s.screen();
    ASSERT_EQ(screen.width(), 80);
    std::string path = s.fullPath("AB.TXT");
    ASSERT_LE(path.size(), 28u) << "a longer path pushes the speed hint off the row";
    EXPECT_EQ(rowText(screen, 25),
              padded(" Space bar to pause    >>>  " + path + "   >>>  speed (+  -  *) ", 80));
    for (int col = 1; col <= 80; ++col) EXPECT_TRUE(colours(screen.cell(25, col), 14, 4)) << col;

    EXPECT_EQ(bandRows(screen, lastLineTop), bannerLine("AB"));
    for (int row = lastLineTop; row < lastLineTop + 6; ++row) {
        for (int col = 1; col <= 21; ++col) EXPECT_TRUE(colours(screen.cell(row, col), 14, 1)) << row << "," << col;
    }
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(rowText(screen, 23), padded(" End of file ", 80));
    for (int col = 1; col <= 13; ++col) EXPECT_TRUE(colours(screen.cell(23, col), 15, 1)) << col;
    EXPECT_EQ(s.tonesAfterCommand(), std::vector<int>{900});
}

TEST(ReadFileCommand, PathOver28CharactersPushesTheSpeedHintOffRow25) {
    Scenario s;
    std::filesystem::create_directory(s.dir.path() / "SUBDIRECTORY");
    s.dir.write("SUBDIRECTORY/AB.TXT", "AB");
    s.startEditing().readFile(s.typedDirectory() + "\\SUBDIRECTORY", "AB.TXT");
    s.run();
    std::string path = s.fullPath("SUBDIRECTORY\\AB.TXT");
    ASSERT_GT(path.size(), 28u);
    EXPECT_EQ(rowText(s.screen(), 25), padded(" Space bar to pause    >>>  " + path, 80));
    EXPECT_EQ(s.firstFrame([](const TextScreen& f) {
                  for (int row = 1; row <= 25; ++row) {
                      if (rowText(f, row).find(">>>  speed") != std::string::npos) return true;
                  }
                  return false;
              }),
              nullptr);
    EXPECT_EQ(bandRows(s.screen(), lastLineTop), bannerLine("AB"));
}

// Each case is the file and the three banner lines standing on the screen
// when the end message shows, oldest first.
struct BannerCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class ReadFileBanner : public ::testing::TestWithParam<BannerCase> {};

TEST_P(ReadFileBanner, FeedsEveryCharacterThroughTheKeyDispatch) {
    const BannerCase& c = GetParam();
    Scenario s;
    s.startEditing().play("T.TXT", c.bytes);
    s.run();
    EXPECT_EQ(bandRows(s.screen(), firstLineTop), bannerLine(c.lines[0]));
    EXPECT_EQ(bandRows(s.screen(), previousLineTop), bannerLine(c.lines[1]));
    EXPECT_EQ(bandRows(s.screen(), lastLineTop), bannerLine(c.lines[2]));
    EXPECT_EQ(rowText(s.screen(), 23), padded(" End of file ", 80));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileBanner,
    ::testing::Values(
        BannerCase{"CrLfBreaksOnce", "ABCDE\r\nFG\r\n", {"ABCDE", "FG", ""}},
        BannerCase{"LfAloneBreaksToo", "ABCDE\nFG\n", {"ABCDE", "FG", ""}},
        BannerCase{"LfAfterCrIsNotASecondBreak", "AB\r\nCD", {"", "AB", "CD"}},
        BannerCase{"EmptyLineBreaksTwice", "AB\r\n\r\nCD", {"AB", "", "CD"}},
        BannerCase{"OneSpaceIsTheBlankGlyph", "AB CD", {"", "", "AB CD"}},
        BannerCase{"TwoSpacesEndTheLine", "AB  CD", {"", "AB ", "CD"}},
        BannerCase{"ThreeSpacesLeaveAnEmptyBand", "AB   CD", {"AB ", "", "CD"}},
        BannerCase{"AsterisksAreSkipped", "A**B*", {"", "", "AB"}},
        // A, B, D, E, G, H, J and K advance 10 columns, C 9.
        BannerCase{"WordWrapPastColumn50", "ABDEG FG HI", {"", "ABDEG", "FG HI"}},
        BannerCase{"NoWrapAtColumn50", "ABCDE FG", {"", "", "ABCDE FG"}},
        BannerCase{"PenPastColumn70Breaks", "ABDEGHJK", {"", "ABDEGHJ", "K"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFileCommand, DelaysEveryCharacterButSpacesDashesAndEquals) {
    Scenario s;
    s.startEditing().play("T.TXT", "A-=B C*D");
    s.run();
    // A, B, C and D wait 5 ms each; "-", "=" and the space do not; "*" costs nothing.
    EXPECT_EQ(s.delaysMs(), (std::vector<double>{5, 5, 5, 5}));
}

TEST(ReadFileCommand, SpeedKeysChangeTheDelayFromTheNextCharacterOn) {
    Scenario s;
    // Keys typed at once wait in the keyboard; each character takes one of them.
    std::vector<std::string> keys = {"+", "+", "-", "-"};
    keys.insert(keys.end(), 12, "x");  // dropped: the next tone comes after the last one ended
    keys.insert(keys.end(), {"-", "x", "x", "*"});
    s.startEditing().play("T.TXT", std::string(40, 'A'));
    for (const std::string& key : keys) s.sim.key(key);
    s.run();
    std::vector<double> expected = {5, 5, 305, 605, 305};  // characters 1 to 5
    expected.insert(expected.end(), 13, 5.0);               // 6 to 18: 5 - 300 goes below 0
    expected.insert(expected.end(), {50, 50, 50});          // 19 to 21: bounded to 50
    expected.insert(expected.end(), 19, 5.0);               // 22 to 40: "*" is the start speed
    EXPECT_EQ(s.delaysMs(), expected);
    EXPECT_EQ(s.tonesAfterCommand(), (std::vector<int>{200, 200, 900, 900, 900, 600, 900}));
}

TEST(ReadFileCommand, MinusBoundsADelayRaisedPast32000To50) {
    Scenario s;
    s.startEditing().play("T.TXT", std::string(112, 'A'));
    for (int i = 0; i < 108; ++i) s.sim.key("+");
    s.sim.key("-");
    s.run();
    std::vector<double> delays = s.delaysMs();
    ASSERT_EQ(delays.size(), 112u);
    EXPECT_EQ(delays[109], 5 + 108 * 300);  // "+" alone has no upper bound
    EXPECT_EQ(delays[110], 50);
    EXPECT_EQ(delays[111], 50);
}

TEST(ReadFileCommand, SpaceBarPausesUntilAKeyThatIsNotPassedOn) {
    Scenario s;
    s.startEditing().play("T.TXT", "ABC");
    s.sim.key(" ");       // seen by B
    s.sim.key("+", 2s);   // ends the pause; it must not slow C down
    s.run();
    EXPECT_EQ(s.delaysMs(), (std::vector<double>{5, 5, 5}));
    ASSERT_EQ(s.sim.tones.back().hz, 900);
    EXPECT_EQ(s.sim.tones.back().start, Scenario::afterCurtain + 2s + 5ms);
    EXPECT_EQ(s.tonesAfterCommand(), std::vector<int>{900});
    EXPECT_EQ(bandRows(s.screen(), lastLineTop), bannerLine("ABC"));
}

TEST(ReadFileCommand, EndMessageWaitsAndItsKeyLeavesTheRestartedTitle) {
    Scenario s;
    s.writeCapture();
    s.startEditing().play("T.TXT", "AB");
    s.sim.key("x", 1s);
    s.run();
    // The title took the key: the curtain has run and the editor shows the capture again.
    EXPECT_EQ(rowText(s.screen(), 25), padded(std::string(Program::statusLine), 80));
    EXPECT_EQ(rowText(s.screen(), 1, 1, 78), std::string(78, '.'));
    EXPECT_EQ(s.program.state().feedFromFile, 0);
    std::vector<int> tones = s.tonesAfterCommand();
    ASSERT_GE(tones.size(), 2u);
    EXPECT_EQ(tones[0], 900);
    EXPECT_EQ(tones[1], 300);  // the title of the restart
}

TEST(ReadFileCommand, EscapeInTheKeyboardRestarts) {
    Scenario s;
    s.startEditing().play("T.TXT", "ABCD");
    s.sim.key("\x1b");
    s.run();
    EXPECT_EQ(s.tonesAfterCommand(), std::vector<int>{300}) << "title tone, no end of file";
    EXPECT_EQ(s.screen().cell(2, 40).bg, 6) << "the title screen is brown";
    EXPECT_EQ(s.firstFrame([](const TextScreen& f) { return rowText(f, 23, 1, 13) == " End of file "; }),
              nullptr);
}

TEST(ReadFileCommand, EscapeByteInTheFileEndsTheProgram) {
    Scenario s;
    s.startEditing().play("T.TXT", "AB\x1b" "CD");
    EXPECT_EQ(s.run(), 0);
    // The frame of the exit's pause, before the cleared screen.
    ASSERT_GE(s.sim.shown.size(), 2u);
    const TextScreen& paused = s.sim.shown[s.sim.shown.size() - 2].screen;
    EXPECT_EQ(bandRows(paused, 18, 1, 21), bannerLine("AB", 21)) << "C and D are never drawn";
    EXPECT_EQ(s.tonesAfterCommand(), std::vector<int>{900}) << "the exit tone";
    EXPECT_TRUE(colours(s.screen().cell(1, 1), 11, 0)) << "cleared by the exit";
}

namespace {
// F5 with a directory that does not exist, or with a file of the scratch
// directory that does not exist; nothing is typed after the failing answer.
void answerWithMissing(Scenario& s, bool directory) {
    s.startEditing().command(5);
    if (directory) {
        s.sim.type("NOSUCH").key("\r");
    } else {
        s.dir.write("OTHER.TXT", "");  // an empty directory has no listing
        s.sim.type(s.typedDirectory()).key("\r").type("NOSUCH.TXT").key("\r");
    }
}
}  // namespace

// Also on a first run, without a capture. A missing directory fails at the
// listing, on the 40-column screen, where the message is shown; a missing
// file fails after the switch back to 80 columns.
TEST(ReadFileCommand, MissingDirectoryOrFileIsReportedAndRestarts) {
    for (bool capture : {true, false}) {
        for (bool directory : {true, false}) {
            SCOPED_TRACE(std::string(directory ? "directory" : "file") +
                         (capture ? "" : ", first run"));
            Scenario s;
            if (capture) s.writeCapture();
            answerWithMissing(s, directory);
            s.run();
            const SimPlatform::Frame* message = s.firstFrame([](const TextScreen& f) {
                return rowText(f, 24, 1, 38) == "File or path not found!               ";
            });
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->screen.width(), directory ? 40 : 80);
            const Cell& first = message->screen.cell(24, 1);
            EXPECT_TRUE(first.fg == 15 && first.blink) << "blinking white";
            ASSERT_EQ(s.tonesAfterCommand(), (std::vector<int>{900, 300}));
            const auto& tones = s.sim.tones;
            EXPECT_GE(tones.back().start - tones[tones.size() - 2].start, 3s)
                << "the message stays 3 s";
            EXPECT_EQ(s.screen().width(), 80) << "the restart's title";
            EXPECT_EQ(s.screen().cell(2, 40).bg, 6);
        }
    }
}

// While the prompts have the screen at 40 columns, the commands that work on
// the 80-column drawing are not started: their key is dropped at either
// prompt, and the command goes on to play the file.
TEST(ReadFileCommand, DrawingCommandKeysAtThePromptsAreDropped) {
    for (int n : {2, 4, 7, 8, 9}) {
        GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
        SCOPED_TRACE("F" + std::to_string(n));
        GCC12_RESTRICT_FALSE_POSITIVE_END
        Scenario s;
        s.writeCapture();
        const std::string capture = s.dir.read("TEMP.SCR");
        s.dir.write("PLAY.TXT", "AB\r\n");
        s.startEditing().command(5);
        s.sim.fkey(n, 1s).type(s.typedDirectory()).key("\r");
        s.sim.fkey(n).type("PLAY.TXT").key("\r");
        EXPECT_EQ(s.run(), std::nullopt);

        const SimPlatform::Frame* end = s.firstFrame([](const TextScreen& f) {
            for (int row = 1; row <= 24; ++row) {
                if (rowText(f, row, 1, 13) == " End of file ") return true;
            }
            return false;
        });
        EXPECT_NE(end, nullptr) << "the file is played to its end";
        EXPECT_EQ(s.dir.read("TEMP.SCR"), capture) << "no save";
        EXPECT_TRUE(s.sim.printJobs.empty());
        EXPECT_TRUE(s.sim.interpreterRuns.empty());
    }
}

// The default file is the root's help text only: an installed copy's help
// text is never played in its place.
TEST(ReadFileCommand, DefaultFileIsNotLookedForInTheInstalledCopy) {
    if (std::filesystem::exists("/$$$.$$$")) GTEST_SKIP() << "the root holds a $$$.$$$";
    Scenario s;
    s.writeCapture();
    std::filesystem::create_directories(s.dir.path() / "share");
    s.dir.write("share/$$$.$$$", "Installed help\r\n");
    s.sim.dataDirs = {s.dir.path() / "share"};
    s.startEditing().command(5);
    s.sim.key("\r", 1s).key("\r", 1s);
    s.run();
    EXPECT_NE(s.firstFrame([](const TextScreen& f) {
        return rowText(f, 24, 1, 23) == "File or path not found!";
    }), nullptr);
}
