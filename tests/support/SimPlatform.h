#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/Platform.h"
#include "console/screen/TextScreen.h"

// Thrown when the program waits for input and the script has no key left:
// the scenario is over. Nothing in the program catches it.
struct ScriptEnded {};

// Thrown when the program runs on and on without ever waiting: a spinning
// loop would otherwise hang the test, since the virtual clock never moves.
struct Spinning {};

// The simulated platform: a virtual clock that moves only while the program
// waits, scripted key presses, and records of frames, bells, tones, print
// jobs and interpreter runs. A program that reads the keyboard on and on
// without ever waiting is stopped with Spinning.
class SimPlatform : public Platform {
public:
    struct Tone {
        int hz;
        Nanos start;
        Nanos duration;
    };
    // A screen as the terminal was shown it, and when.
    struct Frame {
        Nanos at;
        TextScreen screen;
    };
    // A wait with a deadline, from the time it began.
    struct TimedWait {
        Nanos from;
        Nanos until;
    };

    // Far more reads of the keyboard than any stretch of work between two
    // waits needs: one more without a wait throws Spinning.
    static constexpr long spinLimit = 2'000'000;

    // A key delivered at the program's next wait, `delay` after the previous
    // key's delivery (the clock is moved on to it).
    SimPlatform& key(std::string text, Nanos delay = Nanos{0});
    // Each character of the text as one key press.
    SimPlatform& type(std::string_view text);
    // A function key F1 to F12.
    SimPlatform& fkey(int n, Nanos delay = Nanos{0});
    // Keys that arrive together, in one write (a paste, a fast key repeat):
    // all delivered at the program's next wait, `delay` after the previous
    // key's delivery.
    SimPlatform& together(const std::vector<std::string>& texts, Nanos delay = Nanos{0});
    // A key delivered without a wait, once the program has passed `ops`
    // further trap points after the previous delivery.
    SimPlatform& keyAfterOps(std::string text, long ops);

    Nanos now() override { return now_; }
    std::optional<std::string> readKey() override;
    void waitInput(std::optional<Nanos> deadline) override;
    void present(const TextScreen& screen) override;
    void bell() override { ++bells; }
    void tone(int hz, Nanos duration) override { tones.push_back({hz, now_, duration}); }
    int printerStatus() override { return printerFailure; }
    int printJob(const std::string& bytes) override;
    int runInterpreter(const std::vector<std::string>& argv) override;
    int runCommand(const std::vector<std::string>& argv, std::string& output) override;
    std::vector<std::filesystem::path> dataDirectories() override { return dataDirs; }

    bool scriptDone() const { return script_.empty(); }

    // Records.
    int bells = 0;
    int frames = 0;
    int waits = 0;
    std::vector<Tone> tones;
    std::vector<std::string> printJobs;
    std::vector<std::vector<std::string>> interpreterRuns;
    std::optional<TextScreen> lastFrame;
    // Every frame and every timed wait, kept only with keepHistory.
    std::vector<Frame> shown;
    std::vector<TimedWait> timedWaits;

    // Settings.
    int printerFailure = 0;
    // Keeps `shown` and `timedWaits`. Off by default: a benchmark's long
    // session would pay for a copy of every frame.
    bool keepHistory = false;
    // The installed copy's data directories; none by default, so that no
    // installed help text on the machine reaches a test.
    std::vector<std::filesystem::path> dataDirs;
    // Called at every read of the keyboard. Every trap point reads it, so the
    // hook sees the program between any two of its steps.
    std::function<void()> onReadKey;
    // Runs an interpreter; by default it runs for real with its input from
    // /dev/null and its output discarded (kept, for runCommand), and answers
    // 0 or 5. A run through this hook writes nothing.
    std::function<int(const std::vector<std::string>&)> interpreter;

private:
    struct Scripted {
        std::string text;
        Nanos delay{0};
        std::optional<long> afterOps;
        bool withPrevious = false;
    };
    void deliver();

    Nanos now_{0};
    Nanos lastDelivery_{0};
    long opsSinceDelivery_ = 0;
    long readsSinceWait_ = 0;
    std::deque<Scripted> script_;
    std::deque<std::string> arrived_;
};
