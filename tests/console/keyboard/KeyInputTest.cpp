/*
 * Checks how KeyInput delivers scripted key presses, through type-ahead, blocking reads, timed
 * pauses and idle waits. Presses come from the simulated platform, whose clock moves on without
 * real waiting, so a test can state exactly when a call returns. Each arriving key goes one of two
 * ways: a function key with its trap on is captured by KeyTrap, and other keys join the
 * type-ahead. A wait that outlasts the script ends with ScriptEnded instead of hanging.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>

#include "console/keyboard/KeyInput.h"
#include "console/keyboard/KeyTrap.h"
#include "support/SimPlatform.h"

namespace {

using Nanos = Platform::Nanos;
using std::chrono::seconds;

// The order of the members matters: keys is built last because it takes references to sim and
// traps, and its callback counts in presents.
struct Keyboard {
    SimPlatform sim;
    KeyTrap traps;
    int presents = 0;
    KeyInput keys{sim, traps, [this] { ++presents; }};

    // Gets a scripted press into the type-ahead without reading it.
    void arriveNext() { keys.idleWait(); }
};

// n ticks of the 18.2 Hz clock, worked out independently of KeyInput.
Nanos tickTime(long n) {
    // For example, 18 ticks are 989010989 ns.
    return Nanos{std::llround(static_cast<double>(n) * 1e9 / 18.2)};
}

void expectNear(Nanos got, Nanos want) {
    // Two nanoseconds are allowed because tick times may be rounded differently on the two sides.
    EXPECT_LE(std::llabs((got - want).count()), 2) << got.count() << " ns, want " << want.count();
}

}  // namespace

TEST(KeyInput, WaitKeyWithAnExtendedKeyReturnsCodeZeroAndDropsTheScanCode) {
    Keyboard k;
    k.sim.key(Key::extended(Key::up)).key("x");
    EXPECT_EQ(k.keys.waitKey(), '\0');
    // The scan code of the first key is gone: the next read gives "x", not "H".
    EXPECT_EQ(k.keys.waitKey(), 'x');
}

TEST(KeyInput, InkeyReturnsBothCharactersOfAnExtendedKey) {
    Keyboard k;
    // With nothing typed, inkey returns an empty string at once instead of waiting.
    EXPECT_EQ(k.keys.inkey(), "");
    k.sim.key(Key::extended(Key::up));
    k.arriveNext();
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end.
    EXPECT_EQ(k.keys.inkey(), std::string("\0H", 2));
    EXPECT_EQ(k.keys.inkey(), "");
}

TEST(KeyInput, TypeAheadKeepsArrivalOrder) {
    Keyboard k;
    for (const std::string& key :
         {std::string("a"), std::string("b"), Key::extended(Key::pageDown), std::string("c")}) {
        k.sim.keyAfterOps(key, 0);
    }
    EXPECT_EQ(k.keys.inkey(), "a");
    EXPECT_EQ(k.keys.inkey(), "b");
    EXPECT_EQ(k.keys.inkey(), std::string("\0Q", 2));
    EXPECT_EQ(k.keys.inkey(), "c");
}

TEST(KeyInput, UntrappedFunctionKeyEntersTheTypeAhead) {
    Keyboard k;
    k.traps.trapOn(6);
    k.traps.trapOff(6);
    k.sim.fkey(6);
    k.arriveNext();
    const std::string key = k.keys.inkey();
    ASSERT_EQ(key.size(), 2u);
    EXPECT_EQ(key[0], 0);
    // Function keys start at scan code 59 for F1, so F6 is 64.
    EXPECT_EQ(key[1], 64);
}

TEST(KeyInput, TrappedFunctionKeyIsCapturedNotQueued) {
    Keyboard k;
    k.traps.trapOn(6);
    k.sim.fkey(6).fkey(11);
    EXPECT_EQ(k.keys.nextKey(), Key::extended(Key::f11)) << "F11 has no trap";
    EXPECT_TRUE(k.traps.ready());
    EXPECT_EQ(k.keys.inkey(), "");
}

struct PauseCase {
    int seconds;
    long ticks;
};

// GoogleTest finds this function through the type's namespace and uses it to show the parameter in
// messages.
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class KeyInputPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(KeyInputPause, LastsItsTickCountWhenNoKeyComes) {
    Keyboard k;
    k.keys.sleepFor(GetParam().seconds);
    EXPECT_EQ(KeyInput::pauseTicks(GetParam().seconds), GetParam().ticks);
    expectNear(k.sim.now(), tickTime(GetParam().ticks));
}

// Seconds times 18.2, rounded to the nearest tick: 2 s is 36.4 and gives 36, while 3 s is 54.6 and
// gives 55.
INSTANTIATE_TEST_SUITE_P(Seconds, KeyInputPause,
                         ::testing::Values(PauseCase{1, 18}, PauseCase{2, 36}, PauseCase{3, 55},
                                           PauseCase{4, 73}, PauseCase{5, 91}, PauseCase{10, 182}));

TEST(KeyInput, PauseEndsAtAKeyPressAndTheKeyStaysReadable) {
    Keyboard k;
    k.sim.key("a", KeyInput::ticks(10));
    k.keys.sleepFor(3);
    expectNear(k.sim.now(), tickTime(10));
    EXPECT_EQ(k.keys.inkey(), "a");
}

TEST(KeyInput, KeyAlreadyWaitingDoesNotEndATimedPause) {
    Keyboard k;
    k.sim.key("a");
    k.arriveNext();
    k.keys.sleepFor(1);
    // Just a new press ends a pause, so the key already in the type-ahead leaves the full 18 ticks
    // to run.
    expectNear(k.sim.now(), tickTime(18));
    EXPECT_EQ(k.keys.inkey(), "a");
}

TEST(KeyInput, PauseZeroWithAKeyWaitingWaitsForAnother) {
    Keyboard k;
    k.sim.key("a").key("b", seconds(5));
    k.arriveNext();
    // Zero means no time limit, and here too the waiting "a" does not count; the press of "b" ends
    // the pause.
    k.keys.sleepFor(0);
    EXPECT_EQ(k.sim.now(), seconds(5));
    EXPECT_EQ(k.keys.inkey(), "a");
    EXPECT_EQ(k.keys.inkey(), "b");
}

TEST(KeyInput, PauseZeroWithNoScriptLeftEndsTheScenario) {
    Keyboard k;
    EXPECT_THROW(k.keys.sleepFor(0), ScriptEnded);
}

TEST(KeyInput, TrappedKeyEndsAPauseAndIsCaptured) {
    Keyboard k;
    k.traps.trapOn(1);
    k.sim.fkey(1, KeyInput::ticks(4));
    k.keys.sleepFor(3);
    expectNear(k.sim.now(), tickTime(4));
    EXPECT_TRUE(k.traps.ready());
    // The trapped key cut the pause short but must not be readable as input.
    EXPECT_FALSE(k.keys.keyWaiting());
}

TEST(KeyInput, WaitKeyKeepsWaitingThroughTrappedKeys) {
    Keyboard k;
    k.traps.trapOn(2);
    k.sim.fkey(2, seconds(1)).key("z", seconds(1));
    EXPECT_EQ(k.keys.waitKey(), 'z');
    // Script delays add up: the trapped key comes at 1 s and "z" one second later.
    EXPECT_EQ(k.sim.now(), seconds(2));
    EXPECT_TRUE(k.traps.ready());
}

TEST(KeyInput, IdleWaitReturnsWhenAKeyArrivesAtItsTime) {
    Keyboard k;
    k.sim.key("q", seconds(7));
    k.keys.idleWait();
    EXPECT_EQ(k.sim.now(), seconds(7));
    EXPECT_TRUE(k.keys.keyWaiting());
    EXPECT_GT(k.presents, 0) << "the screen goes out before the program waits";
}

TEST(KeyInput, IdleWaitReturnsAtTheDeadlineBeforeTheKey) {
    Keyboard k;
    k.sim.key("q", seconds(7));
    k.keys.idleWait(seconds(2));
    EXPECT_EQ(k.sim.now(), seconds(2));
    EXPECT_FALSE(k.keys.keyWaiting());
}

TEST(KeyInput, IdleWaitDoesNotWaitWhenSomethingIsReady) {
    Keyboard k;
    k.sim.key("q");
    k.arriveNext();
    const int waits = k.sim.waits;
    k.keys.idleWait();
    EXPECT_EQ(k.sim.waits, waits);

    // A second keyboard is used so that the unread "q" cannot hide the case under test, a captured
    // trap as the sole reason not to wait.
    Keyboard t;
    t.traps.trapOn(4);
    t.sim.fkey(4);
    t.arriveNext();
    const int trapWaits = t.sim.waits;
    t.keys.idleWait();
    EXPECT_EQ(t.sim.waits, trapWaits);
}

TEST(KeyInput, IdleWaitWithNoScriptLeftEndsTheScenarioInsteadOfSpinning) {
    Keyboard k;
    EXPECT_THROW(k.keys.idleWait(), ScriptEnded);
}
