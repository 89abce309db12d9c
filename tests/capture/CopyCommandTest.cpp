#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "capture/CaptureTestSupport.h"
#include "console/keyboard/KeyInput.h"
#include "support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

const std::string prompt = "Enter NEW name of file or Enter for TEMP.BAK_";

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

}  // namespace

// The typed name only ever names the copy: the real interpreter runs the
// shown line, and nothing in the name runs or becomes an option.
TEST(CopyCommand, CopiesTheFreshCaptureUnderExactlyTheTypedName) {
    ScopedEnv comspec("COMSPEC", std::nullopt);
    ScopedEnv shell("SHELL", "/bin/sh");
    struct Copy {
        const char* name;
        std::string answer;
        std::string file;
        std::string commandLine;
    } cases[] = {
        {"empty answer", "", "TEMP.BAK", "cp -- TEMP.SCR 'TEMP.BAK'"},
        {"plain name", "NEW.SCR", "NEW.SCR", "cp -- TEMP.SCR 'NEW.SCR'"},
        {"shell metacharacters", "a b;touch PWNED $(touch X) 'q\"` -",
         "a b;touch PWNED $(touch X) 'q\"` -",
         "cp -- TEMP.SCR 'a b;touch PWNED $(touch X) '\\''q\"` -'"},
        {"leading dash", "-rf x", "-rf x", "cp -- TEMP.SCR '-rf x'"},
    };
    for (const Copy& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.startEditing("A");
        s.press({Key::function(7)});
        s.press(joinKeys({typed(c.answer), {"\r"}}), Scenario::afterCurtain);
        EXPECT_EQ(s.run(), 0);

        EXPECT_EQ(filesIn(s.dir.path()),
                  (std::set<std::string>{"TEMP.SCR", "TEMP-I.BAS", "TEMP-C.BAS", c.file}));
        EXPECT_EQ(s.dir.read(c.file), withLineEnds(captureLines(glyphA())));
        ASSERT_EQ(s.sim.interpreterRuns.size(), 1u);
        EXPECT_EQ(s.sim.interpreterRuns[0],
                  (std::vector<std::string>{"/bin/sh", "-c", c.commandLine}));

        const SimPlatform::Frame* shown =
            s.firstFrame([](const TextScreen& f) { return rowText(f, 23, 1, 3) == "cp "; });
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(rowText(shown->screen, 23), padded(c.commandLine));
        EXPECT_EQ(rowText(shown->screen, 22), padded(prompt + c.answer));
        EXPECT_EQ(shown->screen.row(), 24);
        EXPECT_EQ(shown->screen.col(), 1);
    }
}

// A copy that fails: what the interpreter says about it is on the screen,
// below the command line, all through the pause before the end.
TEST(CopyCommand, InterpretersMessageStaysOnTheScreenDuringThePause) {
    ScopedEnv comspec("COMSPEC", std::nullopt);
    ScopedEnv shell("SHELL", "/bin/sh");
    Scenario s;
    s.startEditing("A");
    s.press({Key::function(7)});
    s.press(joinKeys({typed("nodir/x"), {"\r"}}), Scenario::afterCurtain);
    EXPECT_EQ(s.run(), 0);

    // The pause of 2 seconds, in whole clock ticks.
    auto pause = std::find_if(s.sim.timedWaits.begin(), s.sim.timedWaits.end(), [](auto w) {
        return std::chrono::abs(w.until - w.from - std::chrono::seconds(2)) <
               std::chrono::milliseconds(60);
    });
    ASSERT_NE(pause, s.sim.timedWaits.end());
    const SimPlatform::Frame* atPause = nullptr;
    for (const auto& f : s.sim.shown)
        if (f.at <= pause->from) atPause = &f;
    ASSERT_NE(atPause, nullptr);
    EXPECT_EQ(rowText(atPause->screen, 22), padded("cp -- TEMP.SCR 'nodir/x'"));
    std::string message = rowText(atPause->screen, 23);
    EXPECT_EQ(message.rfind("cp: ", 0), 0u) << message;
    EXPECT_NE(message.find("'nodir/x': No such file or directory"), std::string::npos) << message;
    EXPECT_EQ(atPause->screen.row(), 24);
    EXPECT_EQ(atPause->screen.col(), 1);
}

// Under a DOS interpreter the copy is its COPY, shown as it is run; a name
// that its quotes cannot hold is refused before anything runs, and the edit
// loop's handler shows the refusal's number like that of any other failure.
TEST(CopyCommand, DosInterpreterGetsItsOwnCopyCommand) {
    const std::string comspec = "C:\\DOS\\COMMAND.COM";
    ScopedEnv dos("COMSPEC", comspec);
    struct Copy {
        std::string answer;
        std::vector<std::vector<std::string>> runs;
        std::string row23;
    } cases[] = {
        {"NEW BAK&1",
         {{comspec, "/C", "COPY TEMP.SCR \"NEW BAK&1\""}},
         padded("COPY TEMP.SCR \"NEW BAK&1\"")},
        {"x\" & DEL TEMP.SCR", {}, " BASIC ERROR # 64 "},
    };
    for (const Copy& c : cases) {
        SCOPED_TRACE(c.answer);
        Scenario s;
        s.sim.interpreter = [](const std::vector<std::string>&) { return 0; };
        s.writeCapture();
        s.startEditing("A");
        s.press({Key::function(7)});
        s.press(joinKeys({typed(c.answer), {"\r"}}), Scenario::afterCurtain);
        EXPECT_EQ(s.run(), 0);
        EXPECT_EQ(s.sim.interpreterRuns, c.runs);
        auto shows = [&](const TextScreen& f) {
            return rowText(f, 23, 1, static_cast<int>(c.row23.size())) == c.row23;
        };
        EXPECT_NE(s.firstFrame(shows), nullptr);
    }
}
