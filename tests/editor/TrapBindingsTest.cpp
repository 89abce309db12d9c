#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "console/Console.h"
#include "console/keyboard/Keys.h"
#include "editor/ResumeAt.h"
#include "editor/TrapBindings.h"
#include "support/SimPlatform.h"

namespace {

// A set of two handlers on keys 1 and 2 that log their names, and a way to
// press a key and see which handler it runs.
struct Session {
    SimPlatform sim;
    Console con{sim};
    TrapBindings keys;
    std::string log;

    Session() {
        keys.add(1, [this] { log += "one "; });
        keys.add(2, [this] { log += "two "; });
    }
    void bindForeign(int n) {
        con.setTrapHandler(n, [this] { log += "foreign "; });
    }
    // Arms key n, presses it at a wait and lets its handler run.
    std::string press(int n) {
        log.clear();
        con.trapOn(n);
        sim.fkey(n);
        con.idleWait();
        (void)con.cursorRow();
        return log;
    }
};

}  // namespace

TEST(TrapBindings, BoundAgainUnchangedKeepsTheHandlersAndMakesEveryTrapPoint) {
    Session s;
    s.keys.bind(s.con);
    std::uint64_t bound = s.con.trapBindings();
    int reads = 0;
    s.sim.onReadKey = [&] { ++reads; };
    s.keys.bind(s.con);
    s.sim.onReadKey = {};
    EXPECT_EQ(s.con.trapBindings(), bound);  // nothing copied in again
    EXPECT_EQ(reads, 2);                     // one trap point a binding, as setTrapHandler
    EXPECT_EQ(s.press(1), "one ");
    EXPECT_EQ(s.press(2), "two ");
}

struct BetweenCase {
    const char* name;
    std::function<void(Session&)> change;
};

void PrintTo(const BetweenCase& c, std::ostream* os) {
    *os << c.name;
}

class TrapBindingsAfter : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(TrapBindingsAfter, BindingAgainPutsTheSetsHandlersBack) {
    Session s;
    s.keys.bind(s.con);
    s.keys.bind(s.con);  // kept
    GetParam().change(s);
    s.keys.bind(s.con);
    EXPECT_EQ(s.press(1), "one ");
    EXPECT_EQ(s.press(2), "two ");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TrapBindingsAfter,
    ::testing::Values(
        BetweenCase{"AnotherHandlerOnTheFirstKey", [](Session& s) { s.bindForeign(1); }},
        BetweenCase{"AnotherHandlerOnTheLastKey", [](Session& s) { s.bindForeign(2); }},
        BetweenCase{"ResetOfTheTraps", [](Session& s) { s.con.resetTraps(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A trap's handler that runs at the second binding's trap point binds the
// first key anew: whether it then returns into the pass or unwinds out of
// it, the next pass must not take the first key's handler for its own.
class TrapBindingsDuringAPass : public ::testing::TestWithParam<bool> {};

TEST_P(TrapBindingsDuringAPass, AHandlerThatBindsAnEarlierKeyIsUndoneByTheNextPass) {
    bool unwinds = GetParam();
    Session s;
    s.keys.bind(s.con);
    s.con.setTrapHandler(9, [&] {
        s.bindForeign(1);
        if (unwinds) throw ResumeAt{FixedPoint::keyStep};
    });
    s.con.trapOn(9);
    int reads = 0;
    s.sim.onReadKey = [&] {
        if (++reads == 2) s.sim.keyAfterOps(Key::function(9), 0);
    };
    try {
        s.keys.bind(s.con);
    } catch (const ResumeAt&) {
    }
    s.sim.onReadKey = {};
    EXPECT_EQ(s.press(1), "foreign ");  // the handler did run inside the pass
    s.keys.bind(s.con);
    EXPECT_EQ(s.press(1), "one ");
    EXPECT_EQ(s.press(2), "two ");
}

INSTANTIATE_TEST_SUITE_P(Endings, TrapBindingsDuringAPass, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Unwinds" : "Returns"; });
