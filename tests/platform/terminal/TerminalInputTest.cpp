#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "console/keyboard/Keys.h"
#include "platform/terminal/TerminalInput.h"
#include "support/PseudoTerminal.h"

namespace {

using Clock = std::chrono::steady_clock;

// A pseudo-terminal whose far end is the keyboard: what the test writes on
// the master arrives at the slave, in the mode the platform gives its terminal.
class TerminalInputTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty_.opened());
        termios mode{};
        tcgetattr(slave_, &mode);
        mode = PseudoTerminal::rawMode(mode);
        tcsetattr(slave_, TCSANOW, &mode);
    }

    static KeySequences keys() {
        KeySequences s;
        s.addIfFree("\x1BOR", Key::function(3));
        return s;
    }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        tcdrain(master_);
    }
    // Waits as the platform does until a key comes (at most a second).
    static std::string waitForKey(TerminalInput& input) {
        auto giveUp = Clock::now() + std::chrono::seconds(1);
        while (!input.hasKey() && Clock::now() < giveUp) input.wait(1000);
        return input.nextKey().value_or("(none)");
    }

    PseudoTerminal pty_;
    int master_ = pty_.master;
    int slave_ = pty_.slave;
};

}  // namespace

TEST_F(TerminalInputTest, ALookTakesEverythingThatHasArrived) {
    TerminalInput input(slave_, keys());
    input.look();
    EXPECT_FALSE(input.hasKey());
    type("ab\x1BOR");
    usleep(20'000);
    input.look();
    EXPECT_EQ(input.nextKey(), "a");
    EXPECT_EQ(input.nextKey(), "b");
    EXPECT_EQ(input.nextKey(), Key::function(3));
    EXPECT_FALSE(input.nextKey());
}

// A look right after a read that took in all there was, or after a wait
// that ended with the terminal quiet, may read nothing, but a key that came
// meanwhile is not lost: a wait takes it at once, and so does a look once
// the spacing has passed.
TEST_F(TerminalInputTest, AKeyRightAfterAReadOrAQuietWaitIsTakenByTheWaitOrALaterLook) {
    TerminalInput input(slave_, keys());
    const std::function<void()> empties[] = {[&] { input.look(); },
                                             [&] { EXPECT_TRUE(input.wait(0)); }};
    for (const auto& emptied : empties) {
        emptied();
        type("a");
        input.look();
        auto start = Clock::now();
        if (!input.hasKey()) {
            EXPECT_TRUE(input.wait(1000));
        }
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
        EXPECT_EQ(input.nextKey(), "a");
        type("b");
        usleep(2 * 1000 * TerminalInput::lookSpacing.count());
        input.look();
        EXPECT_EQ(input.nextKey(), "b");
    }
}

TEST_F(TerminalInputTest, ASequenceSplitAcrossReadsIsCompletedWithinTheWait) {
    TerminalInput input(slave_, keys());
    type("\x1BO");
    EXPECT_TRUE(input.wait(1000));
    EXPECT_FALSE(input.hasKey());
    type("R");
    EXPECT_EQ(waitForKey(input), Key::function(3));
}

TEST_F(TerminalInputTest, ALoneEscapeComesAfterTheShortWait) {
    TerminalInput input(slave_, keys());
    type("\x1B");
    auto typed = Clock::now();
    EXPECT_EQ(waitForKey(input), "\x1B");
    auto waited = Clock::now() - typed;
    EXPECT_GE(waited, TerminalInput::escapeWait);
    EXPECT_LT(waited, std::chrono::milliseconds(500));
    // A look after the wait has run out gives the Escape as well.
    type("\x1B");
    usleep(40'000);
    input.look();
    EXPECT_FALSE(input.hasKey());  // the first look reads it; the wait counts from there
    usleep(40'000);
    input.look();
    EXPECT_EQ(input.nextKey(), "\x1B");
}

TEST_F(TerminalInputTest, AResizeWakesAWaitAtOnceAndIsToldOnce) {
    TerminalInput input(slave_, keys());
    EXPECT_FALSE(input.takeResize());
    raise(SIGWINCH);
    auto start = Clock::now();
    EXPECT_TRUE(input.wait(5000));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(input.takeResize());
    EXPECT_FALSE(input.takeResize());
}

TEST_F(TerminalInputTest, AHungUpTerminalEndsTheWait) {
    TerminalInput input(slave_, keys());
    close(master_);
    master_ = -1;
    auto start = Clock::now();
    EXPECT_FALSE(input.wait(5000));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
}
