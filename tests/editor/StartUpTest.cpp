#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "console/keyboard/KeyInput.h"
#include "font/GlyphTable.h"
#include "support/Scenario.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const Colours drawing{15, 1};
const Colours exitColours{11, 0};

// The screen every start-up leaves on a missing capture: the key summary on
// row 25 and a blank drawing area.
void expectEditingScreen(const TextScreen& s) {
    EXPECT_EQ(rowText(s, 25), statusRow());
    EXPECT_TRUE(hasColours(s, 25, 25, 1, 80, {15, 4}));
    EXPECT_TRUE(isBlank(s, 1, 24, drawing));
}

TEST(StartUp, TitleWaitsForAKeyThenCurtainStatusRowAndBlankDrawingArea) {
    Scenario s;
    s.sim.key(" ", seconds(2));
    ASSERT_EQ(s.run(), std::nullopt);

    // The title is what the terminal shows while the program waits for its key.
    ASSERT_FALSE(s.sim.shown.empty());
    const SimPlatform::Frame& title = s.sim.shown.front();
    EXPECT_EQ(title.at, Platform::Nanos{0});
    EXPECT_TRUE(hasColours(title.screen, 1, 1, 1, 80, {0, 4}));
    EXPECT_TRUE(hasColours(title.screen, 25, 25, 1, 80, {0, 4}));
    EXPECT_TRUE(hasColours(title.screen, 8, 13, 5, 75, {14, 6}));
    EXPECT_NE(rowText(title.screen, 8).find('\xdb'), std::string::npos);

    // 300 Hz at once, the curtain from the key on (40 ticks and 900 Hz), then 500 Hz.
    std::vector<int> expected{300};
    expected.insert(expected.end(), 40, 50);
    expected.insert(expected.end(), {900, 500});
    ASSERT_EQ(s.toneHz(), expected);
    const Platform::Nanos tick = KeyInput::ticks(1);
    EXPECT_EQ(s.sim.tones[0].start, Platform::Nanos{0});
    for (std::size_t i = 1; i < s.sim.tones.size(); ++i) {
        EXPECT_EQ(s.sim.tones[i].start, seconds(2) + static_cast<long>(i - 1) * tick) << i;
        EXPECT_EQ(s.sim.tones[i].duration, tick) << i;
    }

    expectEditingScreen(s.screen());
    EXPECT_EQ(s.state().penRow, 18);
    EXPECT_EQ(s.state().penCol, 1);
    EXPECT_EQ(s.state().keyIn, "");
    // The editing cursor: the tall block on row 25 under the pen.
    EXPECT_TRUE(s.screen().cursorVisible());
    EXPECT_EQ(s.screen().cursorStart(), 1);
    EXPECT_EQ(s.screen().cursorEnd(), 14);
    EXPECT_EQ(s.screen().row(), 25);
    EXPECT_EQ(s.screen().col(), 1);
}

TEST(StartUp, EscapeAtTheTitleEndsThroughTheExitSequenceWithoutCurtain) {
    Scenario s;
    s.sim.key("\x1b", seconds(1));
    EXPECT_EQ(s.run(), 0);

    EXPECT_EQ(s.toneHz(), (std::vector<int>{300, 900}));
    EXPECT_EQ(s.sim.tones[1].start, seconds(1));
    // The one-second pause: 18 ticks after the tone the screen is cleared.
    EXPECT_EQ(s.sim.now(), seconds(1) + KeyInput::ticks(18));
    EXPECT_TRUE(isBlank(s.screen(), 1, 25, exitColours));
    EXPECT_TRUE(s.screen().cursorVisible());
    EXPECT_EQ(s.screen().cursorStart(), 6);
    EXPECT_EQ(s.screen().cursorEnd(), 7);
    EXPECT_EQ(s.screen().row(), 1);
    EXPECT_EQ(s.screen().col(), 1);
    // During the pause the title was still on the screen: no curtain was played.
    for (const SimPlatform::Frame& f : s.sim.shown) {
        EXPECT_FALSE(hasColours(f.screen, 1, 25, 1, 80, {0, 1})) << "curtain at " << f.at.count();
    }
}

// Whatever leaves the title is discarded: it is neither drawn nor kept.
class TitleKey : public ::testing::TestWithParam<std::string> {};

TEST_P(TitleKey, IsDiscardedAfterTheCurtain) {
    Scenario s;
    s.sim.key(GetParam());
    ASSERT_EQ(s.run(), std::nullopt);

    EXPECT_EQ(s.toneHz().size(), 43u) << "the title came back or the curtain did not run";
    expectEditingScreen(s.screen());
    EXPECT_EQ(s.state().keyIn, "");
    EXPECT_EQ(s.state().penCol, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, TitleKey,
                         ::testing::Values("A", "\r", "\b", Key::function(1), Key::function(3),
                                           Key::extended(Key::up)));

TEST(StartUp, KeysTypedDuringTheCurtainAreDiscarded) {
    Scenario s;
    s.sim.key(" ");
    s.sim.key("A", milliseconds(500)).key("\r", milliseconds(100));
    s.sim.fkey(1, milliseconds(100)).fkey(3, milliseconds(100));
    s.sim.key("\x1b", milliseconds(100));
    s.sim.key("B", seconds(3));
    ASSERT_EQ(s.run(), std::nullopt);

    EXPECT_EQ(s.toneHz().size(), 43u);
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
    const Glyph& b = *findGlyph("B");
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(rowText(s.screen(), 18 + r, 1, 11), b.rows[static_cast<std::size_t>(r)]);
    }
    EXPECT_TRUE(isBlank(s.screen(), 1, 17, drawing));
    EXPECT_EQ(s.state().penCol, 11);
}

// A session that keeps the state and cursor seen at the first trap point of
// the main loop's first pass, right after the loop head.
struct LoopHead {
    EditState state;
    int cursorRow = 0;
    int cursorCol = 0;
};

std::optional<LoopHead> watchLoopHead(Scenario& s) {
    std::optional<LoopHead> seen;
    s.sim.onReadKey = [&] {
        // The 500 Hz tone is the restore's; the first pass arms the traps
        // counting from 1 with the cursor off the status row.
        if (seen || s.sim.tones.size() != 43) return;
        const EditState& st = s.state();
        if (st.loopIndex != 1 || s.screen().row() == 25) return;
        seen = LoopHead{st, s.screen().row(), s.screen().col()};
    };
    s.startEditing();
    s.run();
    return seen;
}

TEST(StartUp, CaptureComesBackOnRowsOneToTwentyThreeAndTheLoopStartsAfterIt) {
    Scenario s;
    std::vector<std::string> lines;
    for (int r = 0; r < 23; ++r) {
        std::string line;
        for (int c = 0; c < 78; ++c) line += static_cast<char>(33 + (r * 7 + c) % 90);
        line[10] = '\xdb';
        lines.push_back(line);
    }
    s.writeCapture(lines);
    std::optional<LoopHead> head = watchLoopHead(s);

    for (int r = 1; r <= 23; ++r) {
        EXPECT_EQ(rowText(s.screen(), r, 1, 78), lines[static_cast<std::size_t>(r - 1)]) << r;
        EXPECT_EQ(rowText(s.screen(), r, 79, 80), "  ") << r;
    }
    EXPECT_TRUE(isBlank(s.screen(), 24, 24, drawing));
    EXPECT_TRUE(hasColours(s.screen(), 1, 24, 1, 80, drawing));
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());

    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->state.savedRow, 23);
    EXPECT_EQ(head->state.savedCol, 79);
    EXPECT_EQ(head->cursorRow, 23);
    EXPECT_EQ(head->cursorCol, 79);
    EXPECT_EQ(head->state.keyIn, lines.back());
    EXPECT_EQ(head->state.penRow, 18);
    EXPECT_EQ(head->state.penCol, 1);
    EXPECT_EQ(s.dir.read("TEMP.SCR").size(), 23u * 80u) << "the capture is left as it was";
}

// Without a usable capture the start-up falls into the loop silently; the
// editing handler is in charge from there on: a later failure is reported.
struct NoCapture {
    const char* name;
    void (*prepare)(Scenario&);
};

class UnusableCapture : public ::testing::TestWithParam<NoCapture> {};

TEST_P(UnusableCapture, StartsBlankAndLaterFailuresAreReported) {
    Scenario s;
    GetParam().prepare(s);
    s.startEditing("A");
    s.readFile("", "NOSUCH.ZZZ");
    ASSERT_EQ(s.run(), std::nullopt);

    const SimPlatform::Frame* report = s.firstFrame([](const TextScreen& f) {
        return rowText(f, 24, 1, 23) == "File or path not found!";
    });
    ASSERT_NE(report, nullptr);
    const std::vector<int> hz = s.toneHz();
    EXPECT_EQ(std::count(hz.begin(), hz.end(), 300), 2) << "the restart's title";
}

TEST_P(UnusableCapture, LeavesTheLoopHeadUnreachedAndTheDrawingAreaBlank) {
    Scenario s;
    GetParam().prepare(s);
    std::optional<LoopHead> head = watchLoopHead(s);

    expectEditingScreen(s.screen());
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->state.savedRow, 0);
    EXPECT_EQ(head->state.savedCol, 0);
    EXPECT_EQ(head->cursorRow, 1) << "the cursor stays where the clear left it";
    EXPECT_EQ(head->cursorCol, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Captures, UnusableCapture,
    ::testing::Values(NoCapture{"Missing", [](Scenario&) {}},
                      NoCapture{"Empty", [](Scenario& s) { s.dir.write("TEMP.SCR", ""); }},
                      NoCapture{"Directory",
                                [](Scenario& s) {
                                    std::filesystem::create_directory(s.dir.path() / "TEMP.SCR");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
