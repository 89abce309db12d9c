#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/keyboard/KeyInput.h"
#include "font/GlyphTable.h"
#include "support/Gcc12Restrict.h"
#include "support/Scenario.h"

namespace {

using namespace std::chrono_literals;

const std::string endMessage = "===> End of file <===";

// One letter per cell for the viewer's colours: F the frame (4 on 4), B the
// bands (14 on 4), H the label (14 on 0), T the text (15 on 2), E the end
// message (blinking 12 on 2), ? anything else.
std::string paint(const TextScreen& screen, int row) {
    std::string out;
    for (int col = 1; col <= 80; ++col) {
        const Cell& c = screen.cell(row, col);
        char letter = '?';
        if (c.blink) {
            if (c.fg == 12 && c.bg == 2) letter = 'E';
        } else if (c.bg == 4) {
            letter = c.fg == 4 ? 'F' : c.fg == 14 ? 'B' : '?';
        } else if (c.fg == 14 && c.bg == 0) {
            letter = 'H';
        } else if (c.fg == 15 && c.bg == 2) {
            letter = 'T';
        }
        out += letter;
    }
    return out;
}

std::string textRowPaint() { return "FF" + std::string(76, 'T') + "FF"; }

std::string endMessagePaint() { return "FFT" + std::string(21, 'E') + std::string(54, 'T') + "FF"; }

// The frame, the bands and the hint, which every page keeps.
void expectFrame(const TextScreen& screen) {
    EXPECT_EQ(paint(screen, 1), "FF" + std::string(32, 'B') + std::string(8, 'H') + std::string(36, 'B') + "FF");
    EXPECT_EQ(rowText(screen, 1, 35, 42), " [HELP] ");
    EXPECT_EQ(rowText(screen, 25), std::string("    ESC key to exit, any other key to scroll...") + std::string(33, ' '));
    EXPECT_EQ(paint(screen, 25), std::string(47, 'B') + std::string(33, 'F'));
}

// Lines "Line 01", "Line 02", ... with CR LF.
std::string numberedLines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += "Line " + std::string(n < 10 ? "0" : "") + std::to_string(n) + "\r\n";
    return text;
}

std::string shownLine(int n) {
    std::string text = "   Line " + std::string(n < 10 ? "0" : "") + std::to_string(n);
    return text + std::string(78 - text.size(), ' ');
}

// F6 on the help text, with a capture so that the edit loop is reached.
void openHelp(Scenario& s, const std::string& helpText) {
    s.writeCapture();
    s.dir.write("$$$.$$$", helpText);
    s.startEditing().command(6);
}

bool showsEndMessage(const TextScreen& frame) {
    for (int row = 2; row <= 24; ++row) {
        if (rowText(frame, row, 4, 24) == endMessage) return true;
    }
    return false;
}

}  // namespace

TEST(HelpViewer, EmptyFileShowsTheFrameAndTheEndMessageAtRow2) {
    Scenario s;
    openHelp(s, "");
    s.run();
    const TextScreen& screen = s.screen();
    expectFrame(screen);
    EXPECT_EQ(rowText(screen, 2, 3, 78), " " + endMessage + std::string(54, ' '));
    EXPECT_EQ(paint(screen, 2), endMessagePaint());
    for (int row = 3; row <= 24; ++row) EXPECT_EQ(paint(screen, row), textRowPaint()) << row;
    EXPECT_EQ(screen.printTop(), 2);
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(s.tonesAfterCommand(), (std::vector<int>{300, 300}));
}

// Each case: the number of lines, the keys pressed (one at each pause), the
// line shown on row 2 when the viewer waits, and whether it waits at the end.
struct PagingCase {
    const char* name;
    int lines;
    int keys;
    int firstShown;
    int lastShown;
    bool atEnd;
};

class HelpPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(HelpPaging, PausesAfter22LinesThenEvery21) {
    const PagingCase& c = GetParam();
    Scenario s;
    openHelp(s, numberedLines(c.lines));
    for (int k = 0; k < c.keys; ++k) s.sim.key(" ", 1s);
    s.run();
    const TextScreen& screen = s.screen();
    for (int n = c.firstShown; n <= c.lastShown; ++n) {
        EXPECT_EQ(rowText(screen, 2 + n - c.firstShown, 1, 78), shownLine(n)) << n;
    }
    int nextRow = 2 + c.lastShown - c.firstShown + 1;
    EXPECT_EQ(rowText(screen, nextRow, 4, 24), c.atEnd ? endMessage : std::string(21, ' '));
    expectFrame(screen);
    for (int row = 2; row <= 24; ++row) {
        EXPECT_EQ(paint(screen, row), row == nextRow && c.atEnd ? endMessagePaint() : textRowPaint()) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HelpPaging,
    ::testing::Values(PagingCase{"TwentyTwoLinesPauseBeforeTheEnd", 22, 0, 1, 22, false},
                      PagingCase{"TwentyTwoLinesThenTheEnd", 22, 1, 1, 22, true},
                      PagingCase{"ThirtyLinesScrollToTheEnd", 30, 1, 9, 30, true},
                      PagingCase{"SecondPauseAfter21More", 44, 1, 22, 43, false},
                      PagingCase{"FortyFourLinesToTheEnd", 44, 2, 23, 44, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpViewer, CutsALineTo74Characters) {
    Scenario s;
    std::string longLine;
    for (int i = 0; i < 8; ++i) longLine += "0123456789";
    openHelp(s, longLine + "\r\nnext\r\n");
    s.run();
    GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
    EXPECT_EQ(rowText(s.screen(), 2, 3, 78), " " + longLine.substr(0, 74) + " ");
    GCC12_RESTRICT_FALSE_POSITIVE_END
    EXPECT_EQ(rowText(s.screen(), 3, 4, 7), "next");
    EXPECT_EQ(rowText(s.screen(), 4, 4, 24), endMessage);
}

TEST(HelpViewer, EscapeAtAPauseRestoresTheCaptureWithThePenWhereItWas) {
    Scenario s;
    s.writeCapture();
    s.dir.write("$$$.$$$", numberedLines(30));
    s.startEditing("AB");
    s.sim.fkey(6);
    s.sim.key("\x1b", 1s);
    s.sim.key("C", 4s);
    s.run();
    EXPECT_EQ(s.firstFrame(showsEndMessage), nullptr);
    std::vector<int> tones = s.tonesAfterCommand();
    ASSERT_GE(tones.size(), 3u);
    EXPECT_EQ(tones.front(), 300) << "the viewer's tone";
    EXPECT_EQ(tones[tones.size() - 2], 900) << "the curtain's closing tone";
    EXPECT_EQ(tones.back(), 500) << "the restore";
    EXPECT_EQ(rowText(s.screen(), 1, 1, 78), std::string(78, '.'));
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
    EXPECT_EQ(s.screen().printTop(), 1);
    // A and B are gone with the unsaved drawing; C starts where B ended.
    const Glyph& c = *findGlyph("C");
    for (int r = 0; r < 6; ++r) EXPECT_EQ(rowText(s.screen(), 18 + r, 21, 31), c.rows[r]) << r;
    EXPECT_EQ(s.program.state().penCol, 21 + c.advance);
    EXPECT_EQ(s.program.state().penRow, 18);
}

TEST(HelpViewer, F6DuringTheReadFileDisplayShowsTheHelp) {
    Scenario s;
    s.writeCapture();
    s.dir.write("$$$.$$$", "Some help\r\n");
    s.startEditing().play("T.TXT", "ABCDEFG");
    s.sim.fkey(6, 12ms);  // while C waits its 5 ms
    s.sim.key("x", 1s);   // leaves the end message
    s.sim.keyAfterOps(Key::function(1), Scenario::spinningOps);
    s.run();
    const SimPlatform::Frame* help = s.firstFrame([](const TextScreen& f) {
        return rowText(f, 1, 35, 42) == " [HELP] " && rowText(f, 2, 4, 12) == "Some help";
    });
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(s.firstFrame([](const TextScreen& f) { return rowText(f, 23, 1, 14) == " BASIC ERROR #"; }),
              nullptr);
    // The editor waits for keys on the capture, with its cursor under the pen.
    EXPECT_EQ(rowText(s.screen(), 1, 1, 78), std::string(78, '.'));
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
    EXPECT_TRUE(s.screen().cursorVisible());
    EXPECT_EQ(s.program.state().feedFromFile, 0);
    EXPECT_EQ(s.program.state().penCol, 21);
}

TEST(HelpViewer, F6AtAReadFilePromptShowsTheHelpOn80Columns) {
    Scenario s;
    s.writeCapture();
    s.dir.write("$$$.$$$", "Some help\r\n");
    s.startEditing().command(5);
    s.sim.fkey(6, 1s);   // taken once the prompt's line is read
    s.sim.key("\r", 1s);
    s.sim.key("x", 1s);  // leaves the end message
    s.sim.keyAfterOps(Key::function(1), Scenario::spinningOps);
    s.run();
    const SimPlatform::Frame* help =
        s.firstFrame([](const TextScreen& f) { return rowText(f, 1, 35, 42) == " [HELP] "; });
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->screen.width(), 80);
    expectFrame(help->screen);
    // The editor waits for keys on the capture.
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
    EXPECT_EQ(s.screen().width(), 80);
    EXPECT_TRUE(s.screen().cursorVisible());
    EXPECT_EQ(s.program.state().feedFromFile, 0);
}

TEST(HelpViewer, KeyTypedWhileAPageIsPrintedIsTakenByThePause) {
    Scenario s;
    openHelp(s, numberedLines(30));
    s.sim.keyAfterOps(" ", 50);  // arrives while the frame is drawn
    s.run();
    EXPECT_EQ(rowText(s.screen(), 24, 4, 24), endMessage);
}

// Reported also on a first run, without a capture.
TEST(HelpViewer, MissingHelpText) {
    for (bool capture : {true, false}) {
        SCOPED_TRACE(capture ? "after a replayed capture" : "first run");
        Scenario s;
        if (capture) s.writeCapture();
        s.startEditing().command(6);
        s.sim.key("A", 4s);
        s.run();
        const SimPlatform::Frame* message = s.firstFrame([](const TextScreen& f) {
            return rowText(f, 24, 1, 23) == "File or path not found!";
        });
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(rowText(message->screen, 1, 35, 42), " [HELP] ") << "on the frame";
        std::vector<int> tones = s.tonesAfterCommand();
        tones.resize(3);
        EXPECT_EQ(tones, (std::vector<int>{300, 900, 300})) << "the viewer, the error, the restart's title";
    }
}

// Where F6 finds its text: the current directory first, so that a user's own
// help wins; when it has none, the first of the installed copy's data
// directories that holds one. Each case names the places that hold a help
// text (c: current, 1 and 2: the data directories, in order) and which one is
// shown, or none for the not-found message.
struct PlaceCase {
    const char* name;
    const char* holding;
    const char* shown;
};

class HelpPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HelpPlaces, CurrentDirectoryThenTheInstalledCopy) {
    const PlaceCase& c = GetParam();
    Scenario s;
    s.writeCapture();
    std::filesystem::create_directories(s.dir.path() / "one");
    std::filesystem::create_directories(s.dir.path() / "two");
    s.sim.dataDirs = {s.dir.path() / "one", s.dir.path() / "two"};
    const std::vector<std::pair<char, std::string>> places = {{'c', "."}, {'1', "one"}, {'2', "two"}};
    for (const auto& [mark, dir] : places) {
        if (std::string(c.holding).find(mark) != std::string::npos)
            s.dir.write(dir + "/$$$.$$$", "Help in " + dir + "\r\n");
    }
    s.startEditing().command(6);
    s.run();
    if (std::string(c.shown).empty()) {
        EXPECT_NE(s.firstFrame([](const TextScreen& f) {
            return rowText(f, 24, 1, 23) == "File or path not found!";
        }), nullptr);
    } else {
        std::string help = "Help in " + std::string(c.shown);
        EXPECT_EQ(rowText(s.screen(), 2, 4, 3 + static_cast<int>(help.size())), help);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, HelpPlaces,
    ::testing::Values(PlaceCase{"CurrentDirectoryWins", "c12", "."},
                      PlaceCase{"FirstDataDirectory", "12", "one"},
                      PlaceCase{"SecondDataDirectory", "2", "two"},
                      PlaceCase{"Nowhere", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a help text that is not there falls through to the installed copy: one
// that is there but cannot be read (a directory of that name) is reported.
TEST(HelpViewer, UnreadableHelpTextOfTheCurrentDirectoryIsReported) {
    Scenario s;
    s.writeCapture();
    std::filesystem::create_directories(s.dir.path() / "$$$.$$$");
    std::filesystem::create_directories(s.dir.path() / "one");
    s.dir.write("one/$$$.$$$", "Installed help\r\n");
    s.sim.dataDirs = {s.dir.path() / "one"};
    s.startEditing().command(6);
    s.run();
    EXPECT_EQ(s.firstFrame([](const TextScreen& f) { return rowText(f, 2, 4, 17) == "Installed help"; }),
              nullptr);
    EXPECT_NE(s.firstFrame([](const TextScreen& f) { return rowText(f, 23, 1, 14) == " BASIC ERROR #"; }),
              nullptr);
}

// Without a TEMP.SCR (a first run) the restore after the help has nothing to
// replay: the drawing area comes back empty, silently, and editing goes on.
TEST(HelpViewer, EscapeOnAFirstRunComesBackToAnEmptyDrawingArea) {
    Scenario s;
    s.dir.write("$$$.$$$", numberedLines(30));
    s.startEditing().command(6);
    s.sim.key("\x1b", 1s).key("A", Scenario::afterCurtain);
    EXPECT_EQ(s.run(), std::nullopt);
    EXPECT_EQ(s.firstFrame([](const TextScreen& f) {
        return rowText(f, 24, 1, 23) == "File or path not found!";
    }),
              nullptr);
    std::vector<int> hz = s.toneHz();
    EXPECT_EQ(std::count(hz.begin(), hz.end(), 300), 2) << "the title and the viewer, no restart";
    EXPECT_TRUE(isBlank(s.screen(), 1, 17, {15, 1}));
    EXPECT_EQ(bandRows(s.screen(), 18, 1, 11), bannerLine("A", 11));
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
}

// F9 on a help page: the shadow tool works over rows 1 to 24 of the help
// screen, then editing goes on in the main loop.
TEST(HelpViewer, ShadowToolOnAHelpPageGoesOnEditing) {
    Scenario s;
    openHelp(s, numberedLines(30));
    s.sim.fkey(9, 1s).key(" ").key("A", 1s);
    EXPECT_EQ(s.run(), std::nullopt);
    EXPECT_EQ(s.firstFrame([](const TextScreen& f) {
        return rowText(f, 23, 1, 14) == " BASIC ERROR #";
    }),
              nullptr);
    EXPECT_EQ(rowText(s.screen(), 1, 35, 43), " [HELP]\xb0 ") << "row 1 is scanned";
    EXPECT_EQ(s.screen().printTop(), 1);
    EXPECT_EQ(bandRows(s.screen(), 18, 1, 11), bannerLine("A", 11));
}
