#include <gtest/gtest.h>

#include "capture/CaptureTestSupport.h"
#include "console/ErrorCode.h"
#include "console/keyboard/KeyInput.h"
#include "editor/Program.h"

namespace {

using namespace std::chrono_literals;

// Ctrl+Z: the key of code 26.
const std::string ctrlZ = "\x1a";

const std::string f8 = Key::function(8);

// A session that has drawn the keys and pressed F8.
struct Printed : Scenario {
    explicit Printed(const std::vector<std::string>& keys, int printerFailure = 0) {
        sim.printerFailure = printerFailure;
        startEditing(joinKeys({keys, {f8}}));
    }
};

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

}  // namespace

TEST(PrintCommand, SendsOnePageOfTheFreshCaptureAndAFormFeed) {
    struct Page {
        const char* name;
        std::vector<std::string> keys;
        Drawing drawing;
    } cases[] = {
        {"glyph", {"A"}, glyphA()},
        {"code 26 ends the page",
         joinKeys({smallTextAt(10, 1), typed("ABC" + ctrlZ + "D")}),
         {{10, "ABC→D"}}},
    };
    for (const Page& c : cases) {
        SCOPED_TRACE(c.name);
        Printed s(c.keys);
        s.run();
        std::vector<std::string> lines = linesRead(captureLines(c.drawing));
        // Each line is sent without a line end; the next one does not fit in
        // the two columns left, so the printer's fit rule breaks the lines.
        std::string page;
        for (const std::string& line : lines) page += (page.empty() ? "" : "\r\n") + line;
        page += "\f\r\n";
        ASSERT_EQ(s.sim.printJobs.size(), 1u);
        EXPECT_EQ(s.sim.printJobs[0], page);
        EXPECT_EQ(s.dir.read("TEMP.SCR"), withLineEnds(captureLines(c.drawing)));
    }
}

TEST(PrintCommand, AsksToPressEnterOnRow24AfterTheStartMessage) {
    Printed s({"A"});
    s.run();
    EXPECT_EQ(s.sim.printJobs[0].size(), 23u * 78 + 22 * 2 + 3);
    EXPECT_EQ(s.text(24), padded("Start Printer...   Press Enter when printer stops..."));
    for (int col = 1; col <= 52; ++col) {
        const Cell& cell = s.screen().cell(24, col);
        EXPECT_EQ(cell.fg, 15) << col;
        EXPECT_EQ(cell.bg, 1) << col;
        EXPECT_FALSE(cell.blink) << col;
    }
    std::vector<int> hz = s.toneHz(s.sim.tones.size() - 2);
    EXPECT_EQ(hz, (std::vector<int>{900, 300})) << "the curtain's last tone, then the print's";
}

TEST(PrintCommand, WithoutAPrinterSaysItIsNotOnLineInBlinkingLightRed) {
    Printed s({"A"}, ErrorCode::deviceUnavailable);
    s.run();
    EXPECT_TRUE(s.sim.printJobs.empty());
    EXPECT_EQ(s.text(24), padded("Printer not on line!   Enter to continue..."));
    for (int col = 1; col <= 43; ++col) {
        const Cell& cell = s.screen().cell(24, col);
        EXPECT_EQ(cell.fg, 12) << col;
        EXPECT_EQ(cell.bg, 1) << col;
        EXPECT_TRUE(cell.blink) << col;
    }
    std::vector<int> hz = s.toneHz(s.sim.tones.size() - 2);
    EXPECT_EQ(hz, (std::vector<int>{300, 900})) << "the print's tone, then the failure's";
    EXPECT_EQ(s.dir.read("TEMP.SCR"), withLineEnds(captureLines(glyphA())))
        << "the save before the print is done";
}

// The key that ends the wait stays waiting: the title shown by the restart
// takes it at once.
TEST(PrintCommand, TheKeyAfterThePrintGoesToTheTitleOfTheRestart) {
    struct Ending {
        const char* name;
        int printerFailure;
        std::string key;
        std::optional<int> status;
    } cases[] = {
        {"printed, then a key", 0, "x", std::nullopt},
        {"printed, then Escape", 0, "\x1b", 0},
        {"no printer, then a key", ErrorCode::deviceUnavailable, "x", std::nullopt},
    };
    for (const Ending& c : cases) {
        SCOPED_TRACE(c.name);
        Printed s({"A"}, c.printerFailure);
        s.sim.key(c.key, Scenario::afterCurtain);
        EXPECT_EQ(s.run(), c.status);
        if (c.status) continue;
        EXPECT_EQ(s.text(25, 1, 76), std::string(Program::statusLine)) << "editing again";
        EXPECT_EQ(s.show(18, 1, 11), glyphA().at(18)) << "on the saved drawing";
        EXPECT_EQ(s.sim.printJobs.size(), c.printerFailure == 0 ? 1u : 0u);
    }
}

// F8 pressed while an F2 save is scanning: the print's own save takes over
// the capture's channel and the page is printed.
TEST(PrintCommand, PressedDuringASaveItPrintsTheFreshCapture) {
    Scenario s;
    s.startEditing("A");
    s.press({Key::function(2)});
    s.sim.keyAfterOps(Key::function(8), 300);
    s.run();
    ASSERT_EQ(s.sim.printJobs.size(), 1u) << "no error 55, the page was sent";
    EXPECT_EQ(s.dir.read("TEMP.SCR").size(), 1840u);
}
