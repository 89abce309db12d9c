#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/CliTestSupport.h"
#include "cli/OptionTable.h"
#include "cli/Options.h"
#include "completion/BashCompletion.h"
#include "support/ScratchDir.h"

// The completion script in bash itself, over bash-completion's functions, as
// a shell loads it: what it offers is held to the option table.

namespace {
const char* const bashCompletionFunctions = "/usr/share/bash-completion/bash_completion";

// Completes the words of a command line whose cursor is at its end, as bash
// hands them to the completion function, and prints what it offers.
const char* const completeLine = R"(source "$1" && source "$2" || exit 3
line=$3
read -ra COMP_WORDS <<< "$line"
[[ $line == *" " ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
_bannerix bannerix "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
printf '%s\n' "${COMPREPLY[@]}"
)";

class BashCompletion : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(bashCompletionFunctions)) {
            GTEST_SKIP() << bashCompletionFunctions << " is missing (Debian package bash-completion)";
        }
        dir.write("complete-line.sh", completeLine);
        dir.write("bannerix.bash", bashCompletion());
    }

    std::set<std::string> offered(const std::string& line) const {
        CliRun run = runProgram("/bin/bash", {"complete-line.sh", bashCompletionFunctions, "bannerix.bash", line});
        EXPECT_EQ(run.status, 0) << line << ": " << run.err;
        std::vector<std::string> words = linesOf(run.out);
        std::set<std::string> set(words.begin(), words.end());
        set.erase("");
        return set;
    }

    ScratchDir dir;
};

// What the table says a subcommand's options are: --name, --name= for one
// that takes a value, and the short letters.
std::set<std::string> optionsOf(Subcommand command) {
    std::set<std::string> words;
    for (const OptionRow& row : optionTable()) {
        if (!row.takenBy.has(command)) continue;
        words.insert(std::string("--") + row.longName + (row.argument.empty() ? "" : "="));
        for (char letter : row.shortNames) words.insert(std::string("-") + letter);
    }
    return words;
}

std::string subcommandTaking(const OptionRow& row) {
    for (const SubcommandRow& sub : subcommandTable()) {
        if (row.takenBy.has(sub.command)) return std::string(sub.name);
    }
    return "";
}
}  // namespace

TEST_F(BashCompletion, OffersTheSubcommandsAndEachOnesOptions) {
    std::set<std::string> subcommands;
    for (const SubcommandRow& row : subcommandTable()) subcommands.emplace(row.name);
    EXPECT_EQ(offered("bannerix "), subcommands);
    EXPECT_EQ(offered("bannerix -"), optionsOf(Subcommand::program));
    for (const SubcommandRow& row : subcommandTable()) {
        EXPECT_EQ(offered("bannerix " + std::string(row.name) + " -"), optionsOf(row.command)) << row.name;
    }
    EXPECT_EQ(offered("bannerix render --f"), (std::set<std::string>{"--fg=", "--filter=", "--font=", "--format="}));
}

// Every option whose value is one of a set of names offers those names
// after each of its names, and each of them is a value the option takes.
TEST_F(BashCompletion, OffersTheNamesAnOptionsValueMayBe) {
    const std::set<std::string_view> freeValues = {"FILE", "N", "TEXT", "NAME"};
    for (const OptionRow& row : optionTable()) {
        if (row.argument.empty()) continue;
        if (!row.choices) {
            EXPECT_TRUE(freeValues.contains(row.argument))
                << "--" << row.longName << " takes " << row.argument << ": give its row the names it takes (choices)";
            continue;
        }
        std::set<std::string> names;
        for (std::string_view name : row.choices()) {
            names.emplace(name);
            CliOptions options;
            EXPECT_NO_THROW(row.set(options, std::string(name))) << "--" << row.longName << " " << name;
        }
        std::string command = "bannerix " + subcommandTaking(row) + " ";
        EXPECT_EQ(offered(command + "--" + row.longName + " "), names) << row.longName;
        EXPECT_EQ(offered(command + "--" + row.longName + "="), names) << row.longName;
        for (char letter : row.shortNames) {
            EXPECT_EQ(offered(command + "-" + letter + " "), names) << letter;
        }
    }
    EXPECT_EQ(offered("bannerix render -F crop:fl"), (std::set<std::string>{"flip", "flop"}));
    EXPECT_EQ(offered("bannerix render --filter=crop:flip:me"), (std::set<std::string>{"metal"}));
    EXPECT_EQ(offered("bannerix render --fg=light-"),
              (std::set<std::string>{"light-blue", "light-cyan", "light-green", "light-grey", "light-magenta",
                                     "light-red"}));
}

TEST_F(BashCompletion, OffersFilesWhereAFileIsTakenAndNothingForText) {
    const std::set<std::string> files = {"TEMP.SCR", "art.ans", "bannerix.bash", "complete-line.sh"};
    dir.write("TEMP.SCR", "");
    dir.write("art.ans", "");
    EXPECT_EQ(offered("bannerix export "), files);
    EXPECT_EQ(offered("bannerix import "), files);
    EXPECT_EQ(offered("bannerix render -o "), files);
    EXPECT_EQ(offered("bannerix export --font="), files);
    EXPECT_EQ(offered("bannerix export T"), (std::set<std::string>{"TEMP.SCR"}));
    EXPECT_TRUE(offered("bannerix render ").empty());
    EXPECT_TRUE(offered("bannerix render --width ").empty());
}
