#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/terminal/TerminalGuard.h"
#include "support/PseudoTerminal.h"

namespace {

// A program on a pseudo-terminal with the guard armed: the test is the
// terminal, reading on the master what the program sends and looking at the
// mode of the slave.
class TerminalGuardTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty_.opened());
        termios mode{};
        ASSERT_EQ(tcgetattr(slave_, &mode), 0);
        user_ = mode;
        user_.c_lflag |= ICANON | ECHO;
        program_ = PseudoTerminal::rawMode(mode);
        tcsetattr(slave_, TCSANOW, &user_);
    }
    void TearDown() override { endProgram(); }

    void endProgram() {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }

    // How the program stands when it is stopped: its own terminal; the
    // terminal handed over to another program; in a session of its own,
    // with no shell to continue it, so that a stop is discarded; or with the
    // terminal put back for good, as at its end.
    enum class Standing { own, handedOver, ownSession, putBack };

    // The program: arms the guard, takes its mode, says "GO", and says
    // "DRAW" each time it is told to draw its screen after a continue.
    void startProgram(Standing standing = Standing::own) {
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ != 0) return;
        // A group of its own, whose parent is of the same session, so that a
        // stop is not discarded whatever group the test runs in.
        if (standing == Standing::ownSession) {
            setsid();
        } else {
            setpgid(0, 0);
        }
        signal(SIGTSTP, SIG_DFL);
        TerminalGuard::arm(slave_, slave_, user_, "RESET");
        TerminalGuard::setResume(program_, "READY");
        TerminalGuard::setHandedOver(standing == Standing::handedOver);
        if (standing != Standing::handedOver) tcsetattr(slave_, TCSANOW, &program_);
        if (standing == Standing::putBack) TerminalGuard::restoreNow();
        [[maybe_unused]] ssize_t n = write(slave_, "GO", 2);
        for (;;) {
            if (TerminalGuard::takeContinued()) n = write(slave_, "DRAW", 4);
            usleep(1000);
        }
    }
    // What the program has sent within the given time.
    std::string sent(int ms = 200) {
        std::string out;
        pollfd fd{master_, POLLIN, 0};
        char bytes[256];
        while (poll(&fd, 1, ms) > 0) {
            ssize_t n = read(master_, bytes, sizeof bytes);
            if (n <= 0) break;
            out.append(bytes, static_cast<std::size_t>(n));
        }
        return out;
    }
    // Waits up to two seconds for the program to stop.
    bool stopped() {
        for (int tries = 0; tries < 200; ++tries) {
            int status = 0;
            if (waitpid(child_, &status, WUNTRACED | WNOHANG) == child_) return WIFSTOPPED(status);
            usleep(10'000);
        }
        return false;
    }
    bool canonical() const {
        termios mode{};
        tcgetattr(slave_, &mode);
        return (mode.c_lflag & ICANON) != 0;
    }

    PseudoTerminal pty_;
    int master_ = pty_.master;
    int slave_ = pty_.slave;
    pid_t child_ = -1;
    termios user_{};
    termios program_{};
};

}  // namespace

// A stop from outside gives the terminal back before the program stops; the
// continue brings the program's mode and screen back and asks for a redraw;
// a signal that ends the program gives the terminal back once more.
TEST_F(TerminalGuardTest, AStopGivesTheTerminalBackAndTheContinueTakesItAgain) {
    startProgram();
    ASSERT_EQ(sent(), "GO");
    EXPECT_FALSE(canonical());

    kill(child_, SIGTSTP);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(sent(), "RESET");
    EXPECT_TRUE(canonical());

    kill(child_, SIGCONT);
    EXPECT_EQ(sent(), "READYDRAW");
    EXPECT_FALSE(canonical());

    kill(child_, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child_, &status, 0), child_);
    child_ = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(sent(), "RESET");
    EXPECT_TRUE(canonical());
}

// A stop that is discarded gives the terminal back and takes it again at once.
TEST_F(TerminalGuardTest, AStopThatIsDiscardedTakesTheTerminalAgain) {
    startProgram(Standing::ownSession);
    ASSERT_EQ(sent(), "GO");
    kill(child_, SIGTSTP);
    EXPECT_EQ(sent(), "RESETREADYDRAW");
    EXPECT_FALSE(canonical());
}

// While another program has the terminal, and once the terminal has been
// put back for good, a stop and continue leave it as it is.
TEST_F(TerminalGuardTest, AStopLeavesATerminalThatIsNotTheProgramsAlone) {
    struct Case {
        Standing standing;
        const char* sentFirst;
    };
    for (const Case& c : {Case{Standing::handedOver, "GO"}, Case{Standing::putBack, "RESETGO"}}) {
        startProgram(c.standing);
        ASSERT_EQ(sent(), c.sentFirst);
        kill(child_, SIGTSTP);
        ASSERT_TRUE(stopped());
        kill(child_, SIGCONT);
        EXPECT_EQ(sent(), "") << c.sentFirst;
        EXPECT_TRUE(canonical()) << c.sentFirst;
        endProgram();
    }
}
