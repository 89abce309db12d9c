#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/Console.h"
#include "editor/Program.h"
#include "support/ScratchDir.h"
#include "support/SimPlatform.h"

// A whole editor session on the simulated platform in a scratch directory.
// Script keys on `sim`, call run(), then read the screen, files and records.
struct Scenario {
    // Long enough for the curtain (40 ticks and the closing tone) to have run.
    static constexpr auto afterCurtain = std::chrono::seconds(3);

    ScratchDir dir;
    SimPlatform sim;
    Console con{sim};
    Program program{con};

    // Scripts the key that leaves the title, then `keys` typed after the curtain.
    Scenario& startEditing(std::string_view keys = "");
    // Runs until the script is used up while the program waits (nothing) or
    // the program ends (its exit status).
    std::optional<int> run();

    const TextScreen& screen() const { return con.screen(); }
    // The code page 437 bytes of columns from..to of a row.
    std::string text(int row, int from = 1, int to = 80) const;
    // The row with code page 437 block and line characters shown as their
    // Unicode look-alikes, for readable expectations.
    std::string show(int row, int from = 1, int to = 80) const;
};
