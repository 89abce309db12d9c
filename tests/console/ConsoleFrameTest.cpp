#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "console/Console.h"
#include "support/SimPlatform.h"
#include "support/TestHelpers.h"

namespace {

using namespace std::chrono_literals;
using Nanos = Platform::Nanos;

// A simulated platform whose clock moves on by a millisecond at every look,
// as a real clock does while output runs, and which notes when each frame came.
struct TickingPlatform : SimPlatform {
    Nanos clock{0};
    std::vector<Nanos> frameTimes;

    Nanos now() override { return clock += 1ms; }
    void present(const TextScreen& screen) override {
        frameTimes.push_back(clock);
        SimPlatform::present(screen);
    }
};

}  // namespace

// The output that follows a key after a long pause goes out whole in the
// first frame after the key, not split by a frame at its first change.
TEST(ConsoleFrames, OutputAfterAWaitGoesOutInOneFrame) {
    SimPlatform sim;
    Console con{sim};
    sim.key("k", 1s);
    con.idleWait();
    ASSERT_EQ(con.inkey(), "k");
    int before = sim.frames;
    for (int row = 18; row <= 23; ++row) {
        con.locate(row, 1);
        con.printLine("###");
    }
    EXPECT_EQ(sim.frames, before) << "no frame while the output runs";
    EXPECT_THROW(con.idleWait(), ScriptEnded);
    ASSERT_EQ(sim.frames, before + 1);
    EXPECT_EQ(rowText(*sim.lastFrame, 18, 1, 3), "###");
    EXPECT_EQ(rowText(*sim.lastFrame, 23, 1, 3), "###");
}

// On a clock that has long run when the program starts, the first output
// still goes out whole at the first wait: the untouched screen is never a
// frame of its own.
TEST(ConsoleFrames, FirstOutputGoesOutWholeAtTheFirstWait) {
    TickingPlatform sim;
    sim.clock = 3600s;
    Console con{sim};
    con.setColor(14, 6);
    con.clearScreen();
    con.printText("title");
    EXPECT_EQ(sim.frames, 0) << "no frame before the first wait";
    EXPECT_THROW(con.idleWait(), ScriptEnded);
    ASSERT_EQ(sim.frames, 1);
    EXPECT_EQ(rowText(*sim.lastFrame, 1, 1, 5), "title");
}

// Output that runs on without waiting is shown every 16 ms or so, and only
// once it has changed something.
TEST(ConsoleFrames, LongOutputIsShownEverySixteenMilliseconds) {
    TickingPlatform sim;
    Console con{sim};
    con.present();
    sim.frameTimes.clear();
    for (int i = 0; i < 50; ++i) (void)con.cursorRow();
    EXPECT_TRUE(sim.frameTimes.empty()) << "nothing changed, nothing to show";
    for (int i = 0; i < 200; ++i) con.printText("x");
    ASSERT_GE(sim.frameTimes.size(), 5u);
    for (std::size_t i = 1; i < sim.frameTimes.size(); ++i) {
        Nanos gap = sim.frameTimes[i] - sim.frameTimes[i - 1];
        EXPECT_GE(gap, 16ms);
        EXPECT_LE(gap, 18ms);
    }
}
