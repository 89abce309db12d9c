#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/host/DataDirectories.h"

using Paths = std::vector<std::filesystem::path>;

// An installed copy looks beside its own prefix first, so that it works
// wherever it was installed, then in the directory chosen at build time.
TEST(DataDirectories, BesideTheExecutableThenTheConfiguredOne) {
    EXPECT_EQ(DataDirectories::searchOrder("/opt/x/bin/bannerix", "/usr/local/share/bannerix"),
              (Paths{"/opt/x/share/bannerix", "/usr/local/share/bannerix"}));
    EXPECT_EQ(DataDirectories::searchOrder("", "/usr/local/share/bannerix"),
              (Paths{"/usr/local/share/bannerix"}))
        << "an executable that cannot be found adds nothing";
}

TEST(DataDirectories, RunningExecutableIsThisProgram) {
    std::filesystem::path self = DataDirectories::runningExecutable();
    EXPECT_TRUE(self.is_absolute());
    EXPECT_EQ(self.filename(), "bannerix_tests");
    EXPECT_EQ(DataDirectories::configured().filename(), "bannerix");
}
