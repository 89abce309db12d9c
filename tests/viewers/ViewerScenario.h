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

namespace viewerTest {

// The simulated platform that also keeps every frame it was shown and every
// wait that had a deadline, so a test can look at a message that a later
// screen has replaced and at the time between two characters of a display.
class RecordingSim : public SimPlatform {
public:
    struct TimedWait {
        Nanos from;
        Nanos until;
    };

    void waitInput(std::optional<Nanos> deadline) override;
    void present(const TextScreen& screen) override;

    std::vector<TextScreen> shownFrames;
    std::vector<TimedWait> timedWaits;
};

// A loop that never waits would run on for ever: a key scripted with
// keyAfterOps after this many trap points ends it, long after an editor that
// works has gone idle.
constexpr long spinLimit = 100000;

// A whole session, as Scenario, on the recording platform.
struct ViewerScenario {
    // The function key that opens a viewer comes this long after the title
    // key: the curtain has run by then.
    static constexpr auto commandAt = std::chrono::seconds(3);

    ScratchDir dir;
    RecordingSim sim;
    Console con{sim};
    Program program{con};

    // A capture of 23 lines as the save command writes it, so that the start
    // reaches the edit loop and its error handler.
    void writeCapture(char fill = '.');

    // The title key, then function key n once the curtain has run.
    ViewerScenario& command(int n);
    // F5 with the two answers, each ended by Enter.
    ViewerScenario& readFile(std::string_view directory, std::string_view name);
    // Writes the file into the scratch directory and plays it from there.
    ViewerScenario& play(const std::string& name, const std::string& bytes);

    std::optional<int> run();

    // The scratch directory as typed after the prompt's backslash ("tmp\bannerix-...").
    std::string typedDirectory() const;
    // The full path that the command builds for a file of the scratch directory.
    std::string fullPath(std::string_view name) const;

    // The delays of the display, in milliseconds: every wait with a deadline
    // that began once the command's key had come.
    std::vector<double> delaysMs() const;
    // Tones (in Hz) that began once the command's key had come.
    std::vector<int> tonesAfterCommand() const;

    const TextScreen& screen() const { return con.screen(); }
    // The first frame shown for which the test holds.
    const TextScreen* firstFrame(const std::function<bool(const TextScreen&)>& test) const;
};

// The code page 437 bytes of columns from..to of a row.
std::string rowText(const TextScreen& screen, int row, int from = 1, int to = 80);

// The six rows of a banner line as the glyph keys draw it from column 1, on
// blank rows of the given width.
std::vector<std::string> bannerLine(std::string_view keys, int width = 80);

// The six rows from top, compared with a banner line.
std::vector<std::string> bandRows(const TextScreen& screen, int top, int width = 80);

}  // namespace viewerTest
