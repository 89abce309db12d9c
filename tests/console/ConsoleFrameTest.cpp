#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "console/Console.h"
#include "support/SimPlatform.h"
#include "support/TestHelpers.h"

namespace {

using namespace std::chrono_literals;
using Nanos = Platform::Nanos;

// A simulated platform whose clock moves on with the work, as a real clock
// does while output runs, however often it is read: the test adds what each
// step costs, and a wait moves it on as the simulated platform's waits do. It
// notes when each frame came.
struct WorkingPlatform : SimPlatform {
    Nanos worked{0};
    std::vector<Nanos> frameTimes;

    Nanos now() override { return SimPlatform::now() + worked; }
    void present(const TextScreen& screen) override {
        frameTimes.push_back(now());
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

// The same when the clock moves with the work and the trap points before
// the wait were many: the first trap point after the wait reads the clock
// afresh, so the interval counts from the output, not from before the wait.
TEST(ConsoleFrames, OutputAfterAWaitGoesOutInOneFrameOnAMovingClock) {
    WorkingPlatform sim;
    Console con{sim};
    for (int i = 0; i < 100; ++i) {
        sim.worked += 1us;
        (void)con.cursorRow();
    }
    sim.key("k", 1s);
    con.idleWait();
    ASSERT_EQ(con.inkey(), "k");
    sim.frameTimes.clear();
    for (int row = 18; row <= 23; ++row) {
        sim.worked += 100us;
        con.locate(row, 1);
        sim.worked += 100us;
        con.printLine("###");
    }
    EXPECT_TRUE(sim.frameTimes.empty()) << "no frame while the output runs";
    EXPECT_THROW(con.idleWait(), ScriptEnded);
    EXPECT_EQ(sim.frameTimes.size(), 1u);
}

// Output that runs on without waiting is shown every 16 ms or so, and only
// once it has changed something, whether its steps are slow or cheap (the
// clock is then read only at some of them).
TEST(ConsoleFrames, LongOutputIsShownEverySixteenMillisecondsWhateverAStepCosts) {
    for (Nanos step : {Nanos{1ms}, Nanos{300us}, Nanos{40us}, Nanos{1us}}) {
        SCOPED_TRACE(testing::Message() << "a step of " << step.count() << " ns");
        WorkingPlatform sim;
        Console con{sim};
        con.present();
        sim.frameTimes.clear();
        for (int i = 0; i < 50; ++i) {
            sim.worked += step;
            (void)con.cursorRow();
        }
        EXPECT_TRUE(sim.frameTimes.empty()) << "nothing changed, nothing to show";
        Nanos start = sim.now();
        while (sim.now() - start < 200ms) {
            sim.worked += step;
            con.printText("x");
        }
        ASSERT_GE(sim.frameTimes.size(), 10u);
        EXPECT_LE(sim.frameTimes[0] - start, 18ms);
        for (std::size_t i = 1; i < sim.frameTimes.size(); ++i) {
            Nanos gap = sim.frameTimes[i] - sim.frameTimes[i - 1];
            EXPECT_GE(gap, 16ms);
            EXPECT_LE(gap, 18ms);
        }
    }
}

// When cheap steps give way to slow ones, the clock is read at every step
// again soon: at most one frame comes late, by less than a frame interval,
// and the frames after it keep the interval.
TEST(ConsoleFrames, OutputThatSlowsDownKeepsItsFramesAtMostOneLate) {
    WorkingPlatform sim;
    Console con{sim};
    auto output = [&](Nanos step, Nanos length) {
        for (Nanos start = sim.now(); sim.now() - start < length;) {
            sim.worked += step;
            con.printText("x");
        }
    };
    output(1us, 50ms);
    std::size_t fast = sim.frameTimes.size();
    output(500us, 200ms);
    ASSERT_GE(sim.frameTimes.size(), fast + 10);
    int late = 0;
    for (std::size_t i = fast; i < sim.frameTimes.size(); ++i) {
        Nanos gap = sim.frameTimes[i] - sim.frameTimes[i - 1];
        EXPECT_GE(gap, 16ms);
        if (gap > 18ms) ++late;
        EXPECT_LT(gap, 32ms);
    }
    EXPECT_LE(late, 1);
}

// On a clock that has long run when the program starts, the first output
// still goes out whole at the first wait: the untouched screen is never a
// frame of its own.
TEST(ConsoleFrames, FirstOutputGoesOutWholeAtTheFirstWait) {
    WorkingPlatform sim;
    sim.worked = 3600s;
    Console con{sim};
    con.setColor(14, 6);
    con.clearScreen();
    con.printText("title");
    EXPECT_EQ(sim.frames, 0) << "no frame before the first wait";
    EXPECT_THROW(con.idleWait(), ScriptEnded);
    ASSERT_EQ(sim.frames, 1);
    EXPECT_EQ(rowText(*sim.lastFrame, 1, 1, 5), "title");
}
