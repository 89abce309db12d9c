#pragma once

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
#include "support/TestHelpers.h"

// A whole editor session on the simulated platform in a scratch directory,
// with every frame and timed wait kept. Script keys on `sim` (or with the
// helpers below), call run(), then read the screen, the frames, files and
// records.
struct Scenario {
    // Long enough for the curtain (40 ticks and the closing tone) to have run.
    static constexpr auto afterCurtain = std::chrono::seconds(3);
    // A key scripted with keyAfterOps after this many trap points reaches only
    // a loop that never waits: an editor that works has long gone idle.
    static constexpr long spinningOps = 100'000;

    ScratchDir dir;
    SimPlatform sim;
    Console con{sim};
    Program program{con};

    Scenario() { sim.keepHistory = true; }

    // TEMP.SCR as the save command writes it: 23 lines of 78 characters.
    void writeCapture(char fill = '.') const;
    // TEMP.SCR with these lines (code page 437 bytes), each ended by CR LF.
    void writeCapture(const std::vector<std::string>& lines) const;
    // Writes the file into the scratch directory and plays it from there (F5
    // with the directory and the name typed after the curtain).
    Scenario& play(const std::string& name, const std::string& bytes);

    // The title key (a blank), then `keys` typed once the curtain has run.
    Scenario& startEditing(std::string_view keys = "");
    // The title key, then the presses once the curtain has run.
    Scenario& startEditing(const std::vector<std::string>& keys);
    // The keys, each as one press, the first `delay` after the previous key.
    Scenario& press(const std::vector<std::string>& keys,
                    SimPlatform::Nanos delay = SimPlatform::Nanos{0});
    // Function key n once the curtain has run (or `delay` after the last key).
    Scenario& command(int n, SimPlatform::Nanos delay = afterCurtain);
    // F5 with its two answers, each ended by Enter.
    Scenario& readFile(std::string_view directory, std::string_view name);

    // Runs until the program waits with no key left (nothing) or ends (its
    // status); a program that spins without waiting fails the test.
    std::optional<int> run();

    const TextScreen& screen() const { return con.screen(); }
    const EditState& state() const { return program.state(); }
    // rowText and rowGlyphs of the screen.
    std::string text(int row, int from = 1, int to = 80) const;
    std::string show(int row, int from = 1, int to = 80) const;

    // The first frame shown for which the test holds, or null.
    const SimPlatform::Frame* firstFrame(const std::function<bool(const TextScreen&)>& test) const;
    // The frequencies of the tones from the n-th on.
    std::vector<int> toneHz(std::size_t from = 0) const;
    // The frequencies of the tones that began from afterCurtain on, when the
    // key of startEditing().command(n) comes.
    std::vector<int> tonesAfterCommand() const;
    // The delays, in milliseconds, of the waits with a deadline that began
    // from then on.
    std::vector<double> delaysMs() const;

    // The scratch directory as typed after the prompt's backslash ("tmp\bannerix-...").
    std::string typedDirectory() const;
    // The full path that the read-file command builds for a file of the scratch directory.
    std::string fullPath(std::string_view name) const;
};
