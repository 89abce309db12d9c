#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "editor/Program.h"
#include "support/ScratchDir.h"
#include "support/SimPlatform.h"

// Thrown when the program runs on and on without ever waiting: a spinning
// loop would otherwise hang the test, since the virtual clock never moves.
struct Spinning {};

// The simulated platform that also keeps every frame the terminal was shown,
// so a test can read a message that a later screen has replaced.
class FrameRecorder : public SimPlatform {
public:
    // Far more trap points than any stretch of work between two waits needs.
    static constexpr long spinLimit = 2'000'000;

    struct Frame {
        Nanos at;
        TextScreen screen;
    };

    void present(const TextScreen& screen) override;
    // Every trap point drains the keyboard, so this hook sees the program
    // between any two of its steps.
    std::optional<std::string> readKey() override;
    void waitInput(std::optional<Nanos> deadline) override;

    std::vector<Frame> shown;
    std::function<void()> onReadKey;

private:
    long sinceWait_ = 0;
};

// A whole editor session in a scratch directory, with every frame recorded.
struct EditorSession {
    // The curtain (40 ticks and the closing tone) has run by then.
    static constexpr auto afterCurtain = std::chrono::seconds(3);

    ScratchDir dir;
    FrameRecorder sim;
    Console con{sim};
    Program program{con};

    // A capture as the save command writes it: 23 lines of 78 characters.
    void writeCapture(char fill);
    void writeCapture(const std::vector<std::string>& lines);

    // The title key (a blank), then `keys` typed once the curtain has run.
    EditorSession& startEditing(std::string_view keys = "");
    // Function key n once the curtain has run (or `delay` after the last key).
    EditorSession& command(int n, Platform::Nanos delay = afterCurtain);
    // F5 with its two answers, each ended by Enter.
    EditorSession& readFile(std::string_view directory, std::string_view name);

    // Runs until the program waits with no key left (nothing) or ends (its
    // status); a program that spins without waiting fails the test.
    std::optional<int> run();

    const TextScreen& screen() const { return con.screen(); }
    const EditState& state() const { return program.state(); }

    // The first frame for which the test holds, or null.
    const FrameRecorder::Frame* firstFrame(
        const std::function<bool(const TextScreen&)>& test) const;
    // The tone frequencies in the order they sounded.
    std::vector<int> toneHz() const;
};

// Row 25 while editing: the key summary and four blanks.
std::string statusRow();

// The code page 437 bytes of columns from..to of a row.
std::string rowText(const TextScreen& screen, int row, int from = 1, int to = 80);

// Whether every cell of the rectangle has these colours.
struct Colours {
    int fg;
    int bg;
    bool blink = false;
};
::testing::AssertionResult hasColours(const TextScreen& screen, int top, int bottom, int from,
                                      int to, Colours colours);
// Whether every cell of the rows is a blank in these colours.
::testing::AssertionResult isBlank(const TextScreen& screen, int top, int bottom,
                                   Colours colours);
