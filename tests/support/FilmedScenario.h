#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "editor/Program.h"
#include "support/ScratchDir.h"
#include "support/SimPlatform.h"

// The simulated platform that also keeps every frame it was shown, so a test
// can look at a message that a later screen has replaced.
class FilmedSim : public SimPlatform {
  public:
    void present(const TextScreen& screen) override;

    std::vector<TextScreen> shown;
};

// A whole editor session, as Scenario, on the filming platform.
struct FilmedScenario {
    // Long enough for the curtain (40 ticks and the closing tone) to have run.
    static constexpr auto afterCurtain = std::chrono::seconds(3);

    ScratchDir dir;
    FilmedSim sim;
    Console con{sim};
    Program program{con};

    // TEMP.SCR with one CR LF line for each row, written as look-alikes
    // (see cp437FromGlyphs); the start-up replays it onto rows 1, 2, ...
    void writeCapture(const std::vector<std::string>& rows) const;
    // The title key, then `keys` typed once the curtain has run.
    FilmedScenario& startEditing(std::string_view keys = "");
    // The keys, each as one press, the first after `delay`.
    FilmedScenario& press(const std::vector<std::string>& keys,
                          SimPlatform::Nanos delay = SimPlatform::Nanos{0});
    // Runs until the script is used up while the program waits (nothing) or
    // the program ends (its exit status).
    std::optional<int> run();

    const TextScreen& screen() const { return con.screen(); }
    std::string text(int row, int from = 1, int to = 80) const;
    std::string show(int row, int from = 1, int to = 80) const;
    // The first frame shown for which the test holds, or null.
    const TextScreen* firstFrame(const std::function<bool(const TextScreen&)>& test) const;
    // The frequencies of the tones from the n-th on.
    std::vector<int> toneHz(std::size_t from = 0) const;
};

// Columns from..to of a row of any screen.
std::string frameRow(const TextScreen& screen, int row, int from = 1, int to = 80);
std::string frameGlyphs(const TextScreen& screen, int row, int from = 1, int to = 80);

// Text written with the look-alikes of code page 437 (as cp437ToUtf8Glyphs
// shows it) turned back into the screen's bytes.
std::string cp437FromGlyphs(std::string_view utf8);

// n presses of the same key.
std::vector<std::string> repeated(int n, const std::string& key);
// The key lists one after another.
std::vector<std::string> joinKeys(std::initializer_list<std::vector<std::string>> parts);
// Each character of the text as one press.
std::vector<std::string> typed(std::string_view text);
// In small-text mode, the arrows that take the cursor to (row, col) from
// wherever it stands: Left to column 1, Down to row 24, then Up and Right.
std::vector<std::string> smallTextCursorTo(int row, int col);
// F3 from the main loop, then the arrows to (row, col).
std::vector<std::string> smallTextAt(int row, int col);
