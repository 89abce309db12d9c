#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TextScreen;

// The one interface between the editor and the outside world: clock, keyboard,
// the terminal that shows the screen, bell and speaker, spooler and processes.
// The real implementation drives a terminal; the simulated one in the tests has
// a virtual clock and scripted key presses.
class Platform {
public:
    using Nanos = std::chrono::nanoseconds;

    virtual ~Platform() = default;

    // Monotonic time.
    virtual Nanos now() = 0;

    // The same clock read cheaply, for pacing the work between two steps: it
    // may lag behind now() by a few milliseconds.
    virtual Nanos roughNow() { return now(); }

    // The next key press already taken in and decoded, as a key text (one
    // character, or code 0 and a scan code), or nothing when none is waiting.
    // Never blocks, and costs no more than a look at what was taken in.
    virtual std::optional<std::string> readKey() = 0;
    // False when readKey surely has nothing to return, so that the check
    // between two steps can skip it.
    virtual bool mayHaveKey() { return true; }

    // Takes in every key press that has arrived by now, without waiting, so
    // that readKey returns them. Nothing to do where presses are taken in as
    // they arrive.
    virtual void pollInput() {}

    // Blocks until input may be waiting or the absolute deadline has come
    // (no deadline: until input), and takes in every key press that has
    // arrived by then. May return early.
    virtual void waitInput(std::optional<Nanos> deadline) = 0;

    // Shows the screen model; only what changed need go out.
    virtual void present(const TextScreen& screen) = 0;

    virtual void bell() = 0;

    // Starts a square-wave tone and returns at once.
    virtual void tone(int hz, Nanos duration) = 0;

    // 0 when the printer can take a job, else the failure code (68, 24, 57...).
    virtual int printerStatus() = 0;

    // Hands one finished print job (code page 437 bytes) to the printer; 0 or a failure code.
    virtual int printJob(const std::string& bytes) = 0;

    // Runs a program with the terminal handed over in its normal mode and waits
    // for it. 0 when it could be started, else 5 (or 7 when memory is short).
    virtual int runInterpreter(const std::vector<std::string>& argv) = 0;

    // Runs a program that carries out one command line, as runInterpreter
    // does, but what it writes (its output and its errors) is put in `output`
    // instead of on the terminal, to be shown on the screen.
    virtual int runCommand(const std::vector<std::string>& argv, std::string& output) = 0;
    // The directories of the installed copy's data, in the order to search
    // them for a file that is not in the current directory.
    virtual std::vector<std::filesystem::path> dataDirectories() = 0;
};
