/*
 * Runs the curtain wipe once per test on a simulated platform and reads back what it leaves:
 * tones, screen, waiting keys and open files. The tests first put the console into a state the
 * wipe has to replace. Time is the simulator's, so start times are compared exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "console/Console.h"
#include "console/ErrorCode.h"
#include "effects/CurtainTransition.h"
#include "support/ScratchDir.h"
#include "support/SimPlatform.h"

namespace {

using std::chrono::milliseconds;

struct CurtainTest : ::testing::Test {
    ScratchDir dir;
    SimPlatform sim;
    Console con{sim};
    int curtainMode = 0;

    // A screen in other colours, row 25 included, and text everywhere.
    void paintScreen() {
        con.setColor(14, 4, 3);
        for (int row = 1; row <= 25; ++row) {
            con.locate(row, 1);
            con.printText(std::string(80, 'x'));
        }
    }
};

TEST_F(CurtainTest, TicksFortyTimesThenSoundsTheClosingTone) {
    Platform::Nanos start = sim.now();
    curtainTransition(con, curtainMode);

    ASSERT_EQ(sim.tones.size(), 41u);
    const Platform::Nanos tick = KeyInput::ticks(1);
    for (std::size_t i = 0; i < sim.tones.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sim.tones[i].hz, i < 40 ? 50 : 900);
        EXPECT_EQ(sim.tones[i].duration, tick);
        // Tone i starts i ticks after the call, so the 900 Hz tone (i = 40) starts just as the
        // fortieth 50 Hz tick ends.
        EXPECT_EQ(sim.tones[i].start, start + static_cast<long>(i) * tick);
    }
}

TEST_F(CurtainTest, LeavesTheWholeScreenBlankInTheCurtainColours) {
    paintScreen();
    curtainMode = 1;
    curtainTransition(con, curtainMode);

    const TextScreen& s = con.screen();
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            ASSERT_EQ(s.cell(row, col), (Cell{32, 0, 1, false})) << row << "," << col;
        }
    }
    // The blanks have foreground 0 while 15 on 1 is left current, so these colours have to be set
    // after the last blank is written.
    EXPECT_EQ(s.foreground(), 15);
    EXPECT_EQ(s.background(), 1);
    EXPECT_EQ(s.border(), 0);
    EXPECT_EQ(s.row(), 25);
    EXPECT_EQ(s.col(), 41);
    EXPECT_EQ(curtainMode, 0);
}

TEST_F(CurtainTest, DiscardsTypeAheadAndLeavesTheFunctionKeysUntrapped) {
    bool handlerRan = false;
    for (int n = 1; n <= 10; ++n) {
        con.setTrapHandler(n, [&] { handlerRan = true; });
        con.trapOn(n);
    }
    sim.type("abc");
    con.delayUntil(sim.now() + milliseconds(100));  // the keys wait in the type-ahead
    ASSERT_TRUE(sim.scriptDone());
    sim.fkey(1, milliseconds(500));  // pressed during the wipe
    // Each delay counts from the key before, so F10 comes after 500 + 9 * 100 = 1400 ms, well
    // inside the 40 ticks.
    for (int n = 2; n <= 10; ++n) sim.fkey(n, milliseconds(100));
    curtainTransition(con, curtainMode);

    EXPECT_TRUE(sim.scriptDone());
    EXPECT_FALSE(handlerRan);
    // Only the keys already waiting at the call are dropped. Those pressed during the wipe come
    // back as plain input, as no trap takes them.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(con.inkey(), Key::function(n)) << "F" << n;
    EXPECT_EQ(con.inkey(), "");
}

TEST_F(CurtainTest, ClosesTheCallersFiles) {
    con.openOutput("OPEN.TXT", 4);
    con.fileWriteText(4, "kept");
    curtainTransition(con, curtainMode);

    EXPECT_EQ(dir.read("OPEN.TXT"), "kept");
    EXPECT_THROW(con.fileWriteText(4, "late"), ServiceError);
}

}  // namespace
