/*
 * Checks when the console runs a function key's handler: at the start of a console operation, with
 * waits, errors and disarmed keys as special cases. A test arms keys on a Session, scripts their
 * arrival by operation count or simulated time, then runs steps; handlers and steps write to one
 * log, which shows the order. Operations spent on arming count too, so an extra console call
 * before a key counted that way shifts its arrival. The last tests check tones and the bell on the
 * same Session.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "console/Console.h"
#include "editor/ResumeAt.h"
#include "support/SimPlatform.h"

namespace {

using Nanos = Platform::Nanos;
using std::chrono::seconds;

// A console on the simulated platform with a log that handlers and the
// interrupted code both write to, so the order of events can be read back.
struct Session {
    // Declared before con, which is built on it, so sim is constructed first and destroyed last.
    SimPlatform sim;
    Console con{sim};
    std::string log;

    // Binds key n to a handler that logs "Fn" and arms it.
    void arm(int n, std::function<void()> body = {}) {
        // The lambda copies body, as the handler is called after arm has returned, but holds this
        // as a pointer, so a Session must stay in place once a key is armed. The log entry comes
        // before body, so a body that throws still leaves its mark.
        con.setTrapHandler(n, [this, n, body] {
            log += "F" + std::to_string(n) + " ";
            if (body) body();
        });
        con.trapOn(n);
    }
    // One plain step of the interrupted code.
    void step(const std::string& name) {
        (void)con.cursorRow();
        // Logged after the console call, so a handler run at that call's trap point appears before
        // the name of the step it interrupted.
        log += name + " ";
    }
};

// Time of n ticks at 18.2 ticks a second, rounded to whole nanoseconds: tickTime(1) is 54,945,055
// ns.
Nanos tickTime(long n) {
    return Nanos{std::llround(static_cast<double>(n) * 1e9 / 18.2)};
}

void expectNear(Nanos got, Nanos want) {
    EXPECT_LE(std::llabs((got - want).count()), 2) << got.count() << " ns, want " << want.count();
}

// The number of band rows 18..23 on which the glyph stand-in has been drawn.
int rowsDrawn(const Console& con) {
    int n = 0;
    for (int r = 18; r <= 23; ++r) n += con.screen().cell(r, 5).code == '#';
    return n;
}

}  // namespace

// Every simulated readKey counts as one trap point: arming a key costs two
// (setTrapHandler, trapOn), so keyAfterOps(k, 2 * armed + m) delivers k at
// the (m + 1)-th operation after the arming.

struct OpCase {
    const char* name;
    std::function<void(Console&)> op;
};

void PrintTo(const OpCase& c, std::ostream* os) {
    *os << c.name;
}

class ConsoleOperation : public ::testing::TestWithParam<OpCase> {};

TEST_P(ConsoleOperation, BeginsWithATrapPoint) {
    Session s;
    s.arm(1);
    // The arming uses up the count of 2, so the key arrives at the first trap point of the
    // operation under test. An operation without one would leave the log empty.
    s.sim.keyAfterOps(Key::function(1), 2);
    GetParam().op(s.con);
    EXPECT_EQ(s.log, "F1 ");
}

INSTANTIATE_TEST_SUITE_P(
    Ops, ConsoleOperation,
    ::testing::Values(OpCase{"Locate", [](Console& c) { c.locate(5, 5); }},
                      OpCase{"SetCursor", [](Console& c) { c.setCursor(1, 1, 14); }},
                      OpCase{"SetColor", [](Console& c) { c.setColor(14, 1); }},
                      OpCase{"PrintText", [](Console& c) { c.printText("x"); }},
                      OpCase{"PrintNumber", [](Console& c) { c.printNumber(5); }},
                      OpCase{"ClearScreen", [](Console& c) { c.clearScreen(); }},
                      OpCase{"ClearPrintArea", [](Console& c) { c.clearPrintArea(); }},
                      OpCase{"SetPrintArea", [](Console& c) { c.setPrintArea(2, 24); }},
                      OpCase{"SetWidth", [](Console& c) { c.setWidth(40); }},
                      OpCase{"CharAt", [](Console& c) { (void)c.charAt(1, 1); }},
                      OpCase{"CursorCol", [](Console& c) { (void)c.cursorCol(); }},
                      OpCase{"Inkey", [](Console& c) { (void)c.inkey(); }},
                      OpCase{"SleepFor", [](Console& c) { c.sleepFor(1); }},
                      OpCase{"Tone", [](Console& c) { c.tone(440, 1); }},
                      OpCase{"TrapOff", [](Console& c) { c.trapOff(2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleTrap, KeyDuringAGlyphRunsBetweenRowsAndTheGlyphIsFinished) {
    Session s;
    int rowsAtHandler = -1;
    s.arm(3, [&] {
        rowsAtHandler = rowsDrawn(s.con);
        s.con.locate(1, 1);
        s.con.printText("F3 ran");
    });
    // Four operations pass after the arming (locate and printText for two rows), so the key
    // arrives at locate(20, 5) with two rows drawn. The handler moves the cursor, but the
    // interrupted locate then sets it again, so row 20 still starts in column 5.
    s.sim.keyAfterOps(Key::function(3), 2 + 4);
    for (int r = 18; r <= 23; ++r) {
        s.con.locate(r, 5);
        s.con.printText("######");
    }
    EXPECT_EQ(s.log, "F3 ");
    EXPECT_GT(rowsAtHandler, 0);
    EXPECT_LT(rowsAtHandler, 6);
    EXPECT_EQ(rowsDrawn(s.con), 6);
    EXPECT_EQ(s.con.screen().cell(1, 1).code, 'F');
}

TEST(ConsoleTrap, OwnKeyPressedTwiceDuringItsHandlerRunsItOnceMore) {
    Session s;
    int runs = 0;
    bool bothPressesArrivedDuringFirstRun = false;
    s.con.setTrapHandler(9, [&] {
        ++runs;
        // Six prints give six trap points within the first run, enough for both later presses to
        // arrive there, which the flag confirms. Together they leave one pending run, hence two
        // runs in all.
        for (int i = 0; i < 6; ++i) s.con.printText("~");
        if (runs == 1) bothPressesArrivedDuringFirstRun = s.sim.scriptDone();
    });
    s.con.trapOn(9);
    s.sim.keyAfterOps(Key::function(9), 2)
        .keyAfterOps(Key::function(9), 1)
        .keyAfterOps(Key::function(9), 1);
    for (int i = 0; i < 5; ++i) s.step("s");
    EXPECT_TRUE(bothPressesArrivedDuringFirstRun);
    EXPECT_EQ(runs, 2);
}

TEST(ConsoleTrap, FunctionKeyDuringWaitKeyRunsAfterTheReadBeforeTheNextStep) {
    Session s;
    s.arm(2);
    s.arm(1, [&] {
        s.log += std::string("got ") + s.con.waitKey() + " ";
        s.step("next");
    });
    // F1 arrives at the step, after four arming operations. The waitKey in its handler passes over
    // F2 and returns 'a'; F2 stays pending until the trap point in step("next"), so it is logged
    // between "got a" and "next".
    s.sim.keyAfterOps(Key::function(1), 4).fkey(2).key("a");
    s.step("main");
    EXPECT_EQ(s.log, "F1 got a F2 next main ");
}

TEST(ConsoleTrap, PauseCutShortByATrappedKeyRunsItsHandlerBeforeTheNextStep) {
    Session s;
    s.arm(1);
    s.sim.fkey(1, KeyInput::ticks(4));
    s.con.sleepFor(3);
    expectNear(s.sim.now(), tickTime(4));
    EXPECT_EQ(s.log, "");
    s.step("next");
    EXPECT_EQ(s.log, "F1 next ");
}

TEST(ConsoleTrap, TwoKeysInOneStepLowerNumberFirstOtherAtALaterPoint) {
    Session s;
    s.arm(5);
    s.arm(2);
    // Both keys are taken in at the first step: F5 after the four arming operations, F2 with no
    // operation between them. Only one of the handlers runs there, so F5 waits for step b.
    s.sim.keyAfterOps(Key::function(5), 4).keyAfterOps(Key::function(2), 0);
    s.step("a");
    s.step("b");
    s.step("c");
    EXPECT_EQ(s.log, "F2 a F5 b c ");
}

TEST(ConsoleTrap, UntrappedFunctionKeyReachesInkey) {
    Session s;
    s.arm(6);
    s.con.trapOff(6);
    s.sim.keyAfterOps(Key::function(6), 0);
    const std::string key = s.con.inkey();
    EXPECT_EQ(key, std::string("\0@", 2));
    EXPECT_EQ(s.log, "");
}

TEST(ConsoleTrap, HandlerEndingWithResumeAtLeavesItsTrapOn) {
    Session s;
    s.arm(1, [] { throw ResumeAt{FixedPoint::keyStep}; });
    // The exception leaves step before it logs its name, so the log holds the handler's two
    // entries and neither step.
    s.sim.keyAfterOps(Key::function(1), 2).keyAfterOps(Key::function(1), 1);
    EXPECT_THROW(s.step("first"), ResumeAt);
    EXPECT_THROW(s.step("second"), ResumeAt);
    EXPECT_EQ(s.log, "F1 F1 ");
}

TEST(ConsoleTrap, NoHandlerRunsWhileTheErrorHandlerRuns) {
    Session s;
    s.arm(4);
    bool keyArrivedInside = false;
    s.con.setErrorHandler([&] {
        s.con.locate(23, 1);
        s.con.printNumber(s.con.errorCode());
        s.con.printText("error");
        s.con.printLine("more");
        keyArrivedInside = s.sim.scriptDone();
        s.log += "E ";
        throw ResumeAt{FixedPoint::restartProgram};
    });
    // Arrives at the locate inside the error handler, the first operation after the arming. It is
    // held back through the prints that follow and runs at the first step after the handler has
    // left by its exception.
    s.sim.keyAfterOps(Key::function(4), 2);
    EXPECT_THROW(s.con.handleError(53), ResumeAt);
    EXPECT_TRUE(keyArrivedInside);
    EXPECT_EQ(s.log, "E ");
    EXPECT_EQ(s.con.screen().cell(23, 2).code, '5');
    s.step("after");
    EXPECT_EQ(s.log, "E F4 after ");
}

TEST(ConsoleTrap, IdleWaitReturnsAtTheKeysTimeAndItsHandlerRunsNext) {
    Session s;
    s.arm(5);
    s.sim.fkey(5, seconds(3));
    s.con.idleWait();
    EXPECT_EQ(s.sim.now(), seconds(3));
    EXPECT_EQ(s.log, "");
    s.step("next");
    EXPECT_EQ(s.log, "F5 next ");
    EXPECT_THROW(s.con.idleWait(), ScriptEnded);
}

TEST(ConsoleTrap, WaitsPresentTheScreen) {
    Session s;
    s.con.printText("shown");
    s.sim.key("k");
    EXPECT_EQ(s.con.waitKey(), 'k');
    ASSERT_TRUE(s.sim.lastFrame.has_value());
    EXPECT_EQ(s.sim.lastFrame->cell(1, 1).code, 's');
}

TEST(ConsoleTone, ConsecutiveTonesStartOneTickApart) {
    Session s;
    for (int i = 0; i < 3; ++i) s.con.tone(200 + 100 * i, 1);
    ASSERT_EQ(s.sim.tones.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.sim.tones[i].hz, 200 + 100 * i);
        // Each call first waits for the tone before it to end, so the starts fall at 0, 1 and 2
        // ticks, and the clock is left at the start of the third.
        expectNear(s.sim.tones[i].start, tickTime(i));
        expectNear(s.sim.tones[i].duration, tickTime(1));
    }
    EXPECT_EQ(s.sim.now(), s.sim.tones[2].start) << "a tone returns at once while it sounds";
}

TEST(ConsoleTone, ToneAfterTheLastHasEndedStartsAtOnce) {
    Session s;
    s.con.tone(440, 1);
    s.con.sleepFor(1);
    const Nanos before = s.sim.now();
    s.con.tone(440, 1);
    EXPECT_EQ(s.sim.tones.back().start, before);
    EXPECT_EQ(s.sim.now(), before);
}

TEST(ConsoleBell, Code7RingsThePlatformBell) {
    Session s;
    s.con.printText("a\ab\a");
    EXPECT_EQ(s.sim.bells, 2);
    EXPECT_EQ(s.con.screen().cell(1, 2).code, 'b');
}
