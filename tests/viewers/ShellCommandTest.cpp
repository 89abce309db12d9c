/*
 * Plays scripted editor sessions in which function key 10 hands over to an external interpreter,
 * and checks which program was run, what the screen held at that moment and how the editor went
 * on. Each test fixes COMSPEC and SHELL first, then queues its keys, and run() plays them. A test
 * looks inside the handover through the sim.interpreter callback and reads everything else after
 * run() has come back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Scenario.h"
#include "support/ScopedEnv.h"

namespace {

using namespace std::chrono_literals;

const std::string exitHint = "Type EXIT to return to BANNERIX...";

// One cell is enough here: the title is told by background 6 at row 2, column 40.
bool isTitle(const TextScreen& screen) { return screen.cell(2, 40).bg == 6; }

}  // namespace

TEST(ShellCommand, RunsTheInterpreterInteractivelyBelowTheHintThenRestarts) {
    ScopedEnv comspec("COMSPEC", "/opt/stand-in/interpreter");
    ScopedEnv shell("SHELL", std::nullopt);
    Scenario s;
    s.writeCapture();
    std::optional<TextScreen> atStart, shownAtStart;
    // Called in the middle of run(), so the screens must be copied here, before the restart draws
    // over them. Keeping both the editor's screen and the last presented frame shows that the hint
    // was put on the terminal and not just written to memory.
    s.sim.interpreter = [&](const std::vector<std::string>&) {
        atStart = s.screen();
        shownAtStart = s.sim.lastFrame;
        return 0;
    };
    s.startEditing().command(10);
    s.sim.key("x", 1s);  // the title of the restart
    s.run();

    // Both stay empty if the interpreter was never called, and the lines below dereference them.
    ASSERT_TRUE(atStart && shownAtStart);
    EXPECT_EQ(s.sim.interpreterRuns,
              (std::vector<std::vector<std::string>>{{"/opt/stand-in/interpreter"}}));
    // The hint has 34 characters, so 46 blanks fill the row to 80.
    EXPECT_EQ(rowText(*shownAtStart, 1), exitHint + std::string(80 - exitHint.size(), ' '))
        << "on the terminal before the interpreter starts";
    // The colours must hold in blank cells too. ASSERT stops at the first wrong cell, where EXPECT
    // could report 2000.
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const Cell& c = atStart->cell(row, col);
            ASSERT_TRUE(c.fg == 11 && c.bg == 0 && !c.blink) << row << "," << col;
        }
    }
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(rowText(*atStart, row), std::string(80, ' ')) << row;
    EXPECT_EQ(atStart->row(), 2);
    EXPECT_EQ(atStart->col(), 1);

    // The restart: the title took the key, the curtain ran, the capture is back.
    EXPECT_EQ(s.tonesAfterCommand().front(), 300);
    EXPECT_EQ(rowText(s.screen(), 1, 1, 78), std::string(78, '.'));
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
}

TEST(ShellCommand, RunsBinShWhenNamedBySHELL) {
    ScopedEnv comspec("COMSPEC", std::nullopt);
    ScopedEnv shell("SHELL", "/bin/sh");
    Scenario s;
    s.startEditing().command(10);
    s.run();
    EXPECT_EQ(s.sim.interpreterRuns, (std::vector<std::vector<std::string>>{{"/bin/sh"}}));
    // No key follows the command in this script, so the session is left standing on the title.
    EXPECT_TRUE(isTitle(s.screen())) << "the shell ended and the editor restarted";
    EXPECT_EQ(s.tonesAfterCommand(), std::vector<int>{300});
}

TEST(ShellCommand, InterpreterThatCannotStartIsError5) {
    ScopedEnv comspec("COMSPEC", "/nonexistent/interpreter");
    ScopedEnv shell("SHELL", std::nullopt);
    Scenario s;
    s.writeCapture();
    s.startEditing().command(10);
    EXPECT_EQ(s.run(), 0);
    // The message is looked for among the frames shown, since the program goes on to its exit
    // after it.
    const SimPlatform::Frame* message = s.firstFrame([](const TextScreen& f) {
        return rowText(f, 23, 1, 29) == " BASIC ERROR # 5             ";
    });
    ASSERT_NE(message, nullptr);
    // The text starts with a blank, so column 2 holds its first letter, the B.
    EXPECT_TRUE(message->screen.cell(23, 2).fg == 15 && message->screen.cell(23, 2).blink);
    EXPECT_EQ(s.tonesAfterCommand(), (std::vector<int>{900, 900})) << "the error, then the exit; no title";
}

TEST(ShellCommand, CaptureDeletedInTheInterpreterLeavesAnEmptyDrawingArea) {
    ScopedEnv comspec("COMSPEC", "/opt/stand-in/interpreter");
    ScopedEnv shell("SHELL", std::nullopt);
    Scenario s;
    s.writeCapture();
    // The file goes while the interpreter runs, after the command and before the restart.
    s.sim.interpreter = [&](const std::vector<std::string>&) {
        std::filesystem::remove(s.dir.path() / "TEMP.SCR");
        return 0;
    };
    s.startEditing().command(10);
    s.sim.key("x", 1s);
    s.run();
    EXPECT_EQ(rowText(s.screen(), 25), statusRow());
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(rowText(s.screen(), row), std::string(80, ' ')) << row;
}
