#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/host/Spooler.h"
#include "support/ScratchDir.h"

namespace {

// A directory of stand-in spooler commands: each a shell script.
class SpoolerTest : public ::testing::Test {
protected:
    void command(const std::string& name, const std::string& body) {
        dir_.write(name, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(dir_.path() / name, std::filesystem::perms::owner_all);
    }
    Spooler spooler(bool namedDestination = false) const {
        return Spooler(dir_.path().string(), namedDestination, std::chrono::milliseconds(500));
    }
    // A stand-in lp that keeps its arguments and its input.
    void recordingLp(const std::string& exitStatus = "0") {
        command("lp", "echo \"$@\" > '" + (dir_.path() / "args").string() + "'\ncat > '" +
                          (dir_.path() / "job").string() + "'\necho request id is X-1\n" +
                          "echo noise >&2\nexit " + exitStatus);
    }
    std::string read(const std::string& name) const { return dir_.read(name); }
    // A command that leaves a program behind holding its output, noting its
    // process number in the file `left`.
    std::string leavingOneBehind(const std::string& body) const {
        return "(sleep 1000 & echo $! > '" + (dir_.path() / "left").string() + "')\n" + body;
    }
    // Whether the process left behind still runs a moment later, the time a
    // killed process takes to go (a zombie no longer runs).
    bool leftRunning() const {
        std::string proc = "/proc/" + read("left").substr(0, read("left").find('\n')) + "/stat";
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream stat(proc);
            std::string line;
            if (!std::getline(stat, line) || line.at(line.rfind(')') + 2) == 'Z') return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    ScratchDir dir_;
};

}  // namespace

TEST_F(SpoolerTest, StatusFromTheSpooler) {
    struct Case {
        const char* name;
        const char* lpstat;  // nullptr: no lpstat
        bool namedDestination;
        int status;
    };
    const Case cases[] = {
        {"default set", "echo 'system default destination: office'", false, 0},
        {"no default", "echo 'no system default destination'", false, 68},
        {"no default but one named", "echo 'no system default destination'", true, 0},
        {"spooler fails", "echo 'lpstat: Scheduler is not running.' >&2; exit 1", false, 57},
        {"spooler does not answer", "exec sleep 30", false, 24},
        {"no lpstat to ask", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir_.path() / "lpstat");
        command("lp", "exit 0");
        if (c.lpstat != nullptr) command("lpstat", c.lpstat);
        EXPECT_EQ(spooler(c.namedDestination).status(), c.status) << c.name;
    }
}

TEST_F(SpoolerTest, NoLpMeansNoPrinter) {
    command("lpstat", "echo 'system default destination: office'");
    EXPECT_EQ(spooler().status(), 68);
    EXPECT_EQ(spooler().print("text\r\n"), 68);
}

// The job goes in as UTF-8 with its line ends and form feed as they are; the
// spooler's own messages go nowhere.
TEST_F(SpoolerTest, PrintsTheJobAsUtf8) {
    recordingLp();
    EXPECT_EQ(spooler().print("\xDB\xDB AB\r\n\xC9\xCD\r\n\x0C"), 0);
    EXPECT_EQ(read("job"), "██ AB\r\n╔═\r\n\x0C");
    EXPECT_EQ(read("args"), "-s -t BANNERIX -\n");
}

TEST_F(SpoolerTest, PrintFailures) {
    recordingLp("1");
    EXPECT_EQ(spooler().print("A\r\n"), 57);
    command("lp", "exec sleep 30");
    EXPECT_EQ(spooler().print("A\r\n"), 24);
}

// A spooler command that ends but leaves a program holding its output pipe
// neither holds the editor up nor leaves that program running.
TEST_F(SpoolerTest, CommandThatLeavesAProgramBehind) {
    struct Case {
        const char* name;
        const char* lp;
        const char* lpstat;
        int status, printed;
    } cases[] = {
        {"lpstat", "exit 0", "echo 'system default destination: office'; exit 0", 0, 0},
        {"lp", "cat >/dev/null; exit 0", "echo 'system default destination: office'", 0, 0},
        {"lp that fails", "cat >/dev/null; exit 2", "echo 'system default destination: x'", 0, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool lpLeaves = std::string(c.name) != "lpstat";
        command("lp", lpLeaves ? leavingOneBehind(c.lp) : c.lp);
        command("lpstat", lpLeaves ? c.lpstat : leavingOneBehind(c.lpstat));
        auto start = std::chrono::steady_clock::now();
        int answer = lpLeaves ? spooler().print("A\r\n") : spooler().status();
        EXPECT_EQ(answer, lpLeaves ? c.printed : c.status);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
        EXPECT_FALSE(leftRunning());
    }
}

// At the time limit the command goes together with everything it started.
TEST_F(SpoolerTest, NoAnswerInTimeEndsEverythingItStarted) {
    command("lp", leavingOneBehind("exec sleep 30"));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(spooler().print("A\r\n"), 24);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(leftRunning());
}
