/*
 * Runs the spooler wrapper against shell scripts named lp and lpstat in a scratch directory and
 * checks the status numbers it returns. The scripts play a spooler that works, fails or hangs, and
 * the recording lp keeps what it was given so that a test can read it back. Commands must be
 * written before the call that runs them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Spooler.h"
#include "support/ScratchDir.h"

namespace {

// A directory of stand-in spooler commands: each a shell script.
class SpoolerTest : public ::testing::Test {
protected:
    void command(const std::string& name, const std::string& body) {
        dir_.write(name, "#!/bin/sh\n" + body + "\n");
        // A newly written file is not executable, so the script could not be started without this.
        std::filesystem::permissions(dir_.path() / name, std::filesystem::perms::owner_all);
    }
    Spooler spooler(bool namedDestination = false) const {
        // Half a second is the limit for an answer; the scripts that sleep 30 seconds run into it
        // and give 24.
        return Spooler(dir_.path().string(), namedDestination, std::chrono::milliseconds(500));
    }
    // A stand-in lp that keeps its arguments and its input.
    void recordingLp(const std::string& exitStatus = "0") {
        command("lp", "echo \"$@\" > '" + (dir_.path() / "args").string() + "'\ncat > '" +
                          (dir_.path() / "job").string() + "'\necho request id is X-1\n" +
                          "echo noise >&2\nexit " + exitStatus);
    }
    std::string read(const std::string& name) const { return dir_.read(name); }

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
        // The directory lasts for all cases, so the previous case's lpstat must go, or the last
        // case would still find one.
        std::filesystem::remove(dir_.path() / "lpstat");
        // Without an lp the status would be 68 whatever lpstat says.
        command("lp", "exit 0");
        if (c.lpstat != nullptr) command("lpstat", c.lpstat);
        EXPECT_EQ(spooler(c.namedDestination).status(), c.status) << c.name;
    }
}

TEST_F(SpoolerTest, NoLpMeansNoPrinter) {
    // lpstat reports a default printer, so 68 can only come from the missing lp.
    command("lpstat", "echo 'system default destination: office'");
    EXPECT_EQ(spooler().status(), 68);
    EXPECT_EQ(spooler().print("text\r\n"), 68);
}

// The job goes in as UTF-8 with its line ends and form feed as they are; the
// spooler's own messages go nowhere.
TEST_F(SpoolerTest, PrintsTheJobAsUtf8) {
    recordingLp();
    EXPECT_EQ(spooler().print("\xDB\xDB AB\r\n\xC9\xCD\r\n\x0C"), 0);
    // Each code page 437 byte becomes its character: DB gives █, C9 gives ╔ and CD gives ═.
    EXPECT_EQ(read("job"), "██ AB\r\n╔═\r\n\x0C");
    EXPECT_EQ(read("args"), "-s -t BANNERIX -\n");
}

TEST_F(SpoolerTest, PrintFailures) {
    // This lp takes the whole job and then exits with 1, which is reported as 57.
    recordingLp("1");
    EXPECT_EQ(spooler().print("A\r\n"), 57);
    command("lp", "exec sleep 30");
    EXPECT_EQ(spooler().print("A\r\n"), 24);
}
