#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "console/Console.h"
#include "console/keyboard/KeyInput.h"
#include "support/SimPlatform.h"

namespace {

using namespace std::chrono_literals;
using Nanos = Platform::Nanos;

// A platform that takes keys in as a terminal does: a key sent to it waits
// in the terminal until a poll takes it in; only then can readKey return
// it. Its clock moves on with the work, however often it is read: the test
// adds what each step costs.
struct PolledPlatform : SimPlatform {
    Nanos clock{0};
    std::deque<std::pair<Nanos, std::string>> sent;  // in the terminal from that time on
    std::deque<std::string> takenIn;
    int polls = 0;

    void send(std::string key, Nanos at) { sent.emplace_back(at, std::move(key)); }

    Nanos now() override { return clock; }
    std::optional<std::string> readKey() override {
        if (takenIn.empty()) return std::nullopt;
        std::string key = std::move(takenIn.front());
        takenIn.pop_front();
        return key;
    }
    bool mayHaveKey() override { return !takenIn.empty(); }
    void pollInput() override {
        ++polls;
        while (!sent.empty() && sent.front().first <= clock) {
            takenIn.push_back(std::move(sent.front().second));
            sent.pop_front();
        }
    }
};

}  // namespace

// Between two steps the terminal is read once a frame interval, not at every
// trap point, and a function key sent meanwhile runs its handler within that
// interval.
TEST(ConsoleInput, LongRunOfStepsReadsTheTerminalOnceAFrameAndTakesAKeyWithinOne) {
    PolledPlatform sim;
    Console con{sim};
    std::optional<Nanos> ranAt;
    con.setTrapHandler(9, [&] { ranAt = sim.clock; });
    con.trapOn(9);
    sim.send(Key::function(9), 100ms);
    int polls = sim.polls;
    Nanos from = sim.clock;
    while (!ranAt && sim.clock < 1s) {
        sim.clock += 100us;
        (void)con.cursorRow();
    }
    ASSERT_TRUE(ranAt) << "F9 never ran";
    EXPECT_GE(*ranAt, 100ms);
    EXPECT_LE(*ranAt, 100ms + 18ms);
    EXPECT_LE(sim.polls - polls, (*ranAt - from) / 16ms + 1);
}

// A read looks at the terminal: keys sent together are read one after the
// other, with no empty read between them, however recently a trap point
// last read the terminal.
TEST(ConsoleInput, InkeyReadsEveryKeyThatHasArrivedWithoutAnEmptyReadBetween) {
    PolledPlatform sim;
    Console con{sim};
    (void)con.cursorRow();  // a trap point reads the terminal now
    sim.send(Key::extended(Key::right), sim.clock);
    sim.send(Key::extended(Key::down), sim.clock);
    EXPECT_EQ(con.inkey(), Key::extended(Key::right));
    EXPECT_EQ(con.inkey(), Key::extended(Key::down));
    EXPECT_EQ(con.inkey(), "");
}
