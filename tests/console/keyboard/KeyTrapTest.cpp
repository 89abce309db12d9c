/*
 * Checks when KeyTrap runs the handler of a trapped key. A press is first noted as pending; a trap
 * point moves it to the queue and, unless an error handler is running, takes one queued key. While
 * its handler runs, a key is held, so that further presses wait instead of interrupting it. Tests
 * press keys and call trap points by hand, then read a log or a counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/keyboard/KeyTrap.h"
#include "editor/ResumeAt.h"

namespace {

// Traps whose handlers append their key number to a log.
struct Traps {
    KeyTrap traps;
    std::string log;

    void arm(int n) {
        // The handler keeps a pointer to this object, so a Traps must stay where it is once armed.
        traps.setTrapHandler(n, [this, n] { log += std::to_string(n); });
        traps.trapOn(n);
    }
    // False tells the trap point that no error handler is running, so a key may be taken.
    void step() { traps.trapPoint(false); }
};

}  // namespace

TEST(KeyTrap, LowerNumberedKeyIsTakenFirstAndOnePerTrapPoint) {
    Traps t;
    t.arm(2);
    t.arm(5);
    t.traps.press(5);
    t.traps.press(2);
    t.step();
    // Key 2 was pressed last, yet it goes first; key 5 needs a trap point of its own.
    EXPECT_EQ(t.log, "2");
    t.step();
    EXPECT_EQ(t.log, "25");
    t.step();
    EXPECT_EQ(t.log, "25");
}

TEST(KeyTrap, RepeatedPressesCountOnceWhetherPendingOrQueued) {
    Traps t;
    t.arm(3);
    t.traps.press(3);
    t.traps.press(3);
    t.traps.trapPoint(true);  // recorded and queued, not taken
    // This press is pending while an earlier one is already queued; the next trap point must merge
    // the two.
    t.traps.press(3);
    t.traps.trapPoint(true);
    t.step();
    t.step();
    t.step();
    EXPECT_EQ(t.log, "3");
}

TEST(KeyTrap, OwnKeyPressedTwiceWhileHeldRunsOnceMoreAfter) {
    KeyTrap traps;
    int runs = 0;
    traps.setTrapHandler(9, [&] {
        // Without this return the second run would press its key again and the count would never
        // settle.
        if (++runs > 1) return;
        EXPECT_EQ(traps.state(9), KeyTrap::State::held);
        traps.press(9);
        // The key is held, so this trap point queues the press and starts nothing.
        traps.trapPoint(false);
        traps.press(9);
        traps.trapPoint(false);
        EXPECT_EQ(runs, 1) << "a held key does not interrupt its own handler";
    });
    traps.trapOn(9);
    traps.press(9);
    traps.trapPoint(false);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(traps.state(9), KeyTrap::State::on);
    traps.trapPoint(false);
    EXPECT_EQ(runs, 2);
    traps.trapPoint(false);
    EXPECT_EQ(runs, 2);
}

TEST(KeyTrap, PressAfterTheHandlersLastTrapPointStillRunsOnce) {
    KeyTrap traps;
    int runs = 0;
    traps.setTrapHandler(9, [&] {
        // No trap point follows inside the handler, so the press is still pending when the hold
        // ends and must not be lost.
        if (++runs == 1) traps.press(9);
    });
    traps.trapOn(9);
    traps.press(9);
    traps.trapPoint(false);
    traps.trapPoint(false);
    traps.trapPoint(false);
    EXPECT_EQ(runs, 2);
}

TEST(KeyTrap, HandlerThatArmsItsOwnKeyIsInterruptedByIt) {
    KeyTrap traps;
    int depth = 0;
    int deepest = 0;
    traps.setTrapHandler(3, [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        if (depth == 1) {
            // Turning the trap on from inside the handler lifts the hold, so the press below
            // starts a second, nested run. That run sees depth 2 and does not press again.
            traps.trapOn(3);
            traps.press(3);
            traps.trapPoint(false);
        }
        --depth;
    });
    traps.trapOn(3);
    traps.press(3);
    traps.trapPoint(false);
    EXPECT_EQ(deepest, 2);
}

TEST(KeyTrap, OtherKeysNestInsideAHandler) {
    Traps t;
    t.arm(4);
    t.traps.setTrapHandler(1, [&] {
        t.log += "1(";
        t.traps.press(4);
        t.step();
        t.log += ")";
    });
    t.traps.trapOn(1);
    t.traps.press(1);
    t.step();
    // The hold covers the running key alone. Key 4 gets in even though its number is higher than
    // that of the key being handled.
    EXPECT_EQ(t.log, "1(4)");
}

TEST(KeyTrap, HandlerEndingWithResumeAtReleasesTheHoldAndQueuesItsPress) {
    KeyTrap traps;
    int runs = 0;
    traps.setTrapHandler(1, [&] {
        ++runs;
        traps.press(1);
        traps.trapPoint(false);
        throw ResumeAt{FixedPoint::restartProgram};
    });
    traps.trapOn(1);
    traps.press(1);
    EXPECT_THROW(traps.trapPoint(false), ResumeAt);
    // The hold must end when the handler leaves by an exception too; otherwise key 1 would stay
    // held for good.
    EXPECT_EQ(traps.state(1), KeyTrap::State::on);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(traps.ready());
    // The press made inside the first run was queued while the key was held, and it now starts the
    // second run.
    EXPECT_THROW(traps.trapPoint(false), ResumeAt);
    EXPECT_EQ(runs, 2);
}

TEST(KeyTrap, HandlerThatTurnsItsTrapOffLeavesItOff) {
    KeyTrap traps;
    traps.setTrapHandler(7, [&] { traps.trapOff(7); });
    traps.trapOn(7);
    traps.press(7);
    traps.trapPoint(false);
    // The end of a handler turns a held key back on, but must not undo an explicit trapOff.
    EXPECT_EQ(traps.state(7), KeyTrap::State::off);
    EXPECT_FALSE(traps.captures(7));
}

TEST(KeyTrap, HandlerMayRebindItsOwnKeyWhileRunning) {
    Traps t;
    // The old handler still uses its own captured state after rebinding.
    const std::string tag(64, 'o');
    // The closure replaces the handler it was started from and then reads its own tag, so the
    // running handler has to outlive the replacement. With 64 characters, tag is too long for the
    // usual in-object string buffer.
    t.traps.setTrapHandler(3, [&t, tag] {
        t.traps.setTrapHandler(3, [&t] { t.log += "new"; });
        t.log += tag.substr(0, 3);
    });
    t.traps.trapOn(3);
    t.traps.press(3);
    t.step();
    t.traps.press(3);
    t.step();
    EXPECT_EQ(t.log, "ooonew");
}

TEST(KeyTrap, OccurrenceWithoutHandlerWaitsForSetTrapHandler) {
    Traps t;
    t.traps.trapOn(8);
    t.traps.press(8);
    t.step();
    // With no handler set, the press is neither run nor dropped.
    EXPECT_EQ(t.log, "");
    t.traps.setTrapHandler(8, [&] { t.log += "8"; });
    EXPECT_TRUE(t.traps.ready());
    t.step();
    EXPECT_EQ(t.log, "8");
}

TEST(KeyTrap, TrapOffForgetsAPendingPress) {
    Traps t;
    t.arm(4);
    t.traps.press(4);
    t.traps.trapOff(4);
    EXPECT_FALSE(t.traps.captures(4));
    t.traps.trapOn(4);
    // Turning the trap on again does not bring back the press that trapOff dropped.
    t.step();
    EXPECT_EQ(t.log, "");
}

TEST(KeyTrap, NothingIsTakenWhileAnErrorHandlerRuns) {
    Traps t;
    t.arm(2);
    t.traps.press(2);
    // The press is moved to the queue but not taken, however often this is repeated.
    t.traps.trapPoint(true);
    t.traps.trapPoint(true);
    EXPECT_EQ(t.log, "");
    t.step();
    EXPECT_EQ(t.log, "2");
}

TEST(KeyTrap, ResetClearsHandlersStatesQueueAndPresses) {
    Traps t;
    t.arm(5);
    t.arm(6);
    t.traps.press(5);
    t.traps.trapPoint(true);  // 5 is queued
    t.traps.press(6);         // 6 is pending
    t.traps.reset();
    EXPECT_FALSE(t.traps.captures(5));
    EXPECT_FALSE(t.traps.ready());
    // Handlers are set again so that a press surviving the reset would show in the log; without
    // them the log would stay empty either way.
    t.arm(5);
    t.arm(6);
    t.step();
    t.step();
    EXPECT_EQ(t.log, "");
}
