/*
 * Drives a whole editor session from scripted keys and reads back the results. The helpers queue
 * presses on the simulated platform and return the scenario, so a chain of calls reads in the
 * order the keys arrive. Files and keys must be in place before run() starts the program.
 * Afterwards the screen comes from the console, and the frames, tones and timed waits from the
 * platform's records.
 */
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/Gcc12Restrict.h"

void Scenario::writeCapture(char fill) const {
    writeCapture(std::vector<std::string>(23, std::string(78, fill)));
}

void Scenario::writeCapture(const std::vector<std::string>& lines) const {
    dir.write("TEMP.SCR", withLineEnds(lines));
}

Scenario& Scenario::play(const std::string& name, const std::string& bytes) {
    // The title key is not queued here; that is left to startEditing().
    dir.write(name, bytes);
    return readFile(typedDirectory(), name);
}

Scenario& Scenario::startEditing(std::string_view keys) {
    sim.key(" ");
    if (keys.empty()) return *this;
    sim.key(std::string(1, keys[0]), afterCurtain);
    sim.type(keys.substr(1));
    return *this;
}

Scenario& Scenario::startEditing(const std::vector<std::string>& keys) {
    sim.key(" ");
    return press(keys, afterCurtain);
}

Scenario& Scenario::press(const std::vector<std::string>& keys, SimPlatform::Nanos delay) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The delay applies once, before the first key; an empty list queues nothing and drops it.
        sim.key(keys[i], i == 0 ? delay : SimPlatform::Nanos{0});
    }
    return *this;
}

Scenario& Scenario::command(int n, SimPlatform::Nanos delay) {
    sim.fkey(n, delay);
    return *this;
}

Scenario& Scenario::readFile(std::string_view directory, std::string_view name) {
    command(5);
    sim.type(directory).key("\r");
    sim.type(name).key("\r");
    return *this;
}

std::optional<int> Scenario::run() {
    try {
        return program.run();
    } catch (const ScriptEnded&) {
        return std::nullopt;
    } catch (const Spinning&) {
        // This marks the test failed but does not stop it, and the caller gets the same empty
        // result as when the script ends.
        ADD_FAILURE() << "the program read the keyboard " << SimPlatform::spinLimit
                      << " times without waiting for anything";
        return std::nullopt;
    }
}

std::string Scenario::text(int row, int from, int to) const {
    return rowText(screen(), row, from, to);
}

std::string Scenario::show(int row, int from, int to) const {
    return rowGlyphs(screen(), row, from, to);
}

const SimPlatform::Frame* Scenario::firstFrame(
    const std::function<bool(const TextScreen&)>& test) const {
    auto found = std::find_if(sim.shown.begin(), sim.shown.end(),
                              [&](const SimPlatform::Frame& f) { return test(f.screen); });
    // The pointer leads into `sim.shown` and is good only while that list is unchanged.
    return found == sim.shown.end() ? nullptr : &*found;
}

std::vector<int> Scenario::toneHz(std::size_t from) const {
    std::vector<int> hz;
    for (std::size_t i = from; i < sim.tones.size(); ++i) hz.push_back(sim.tones[i].hz);
    return hz;
}

std::vector<int> Scenario::tonesAfterCommand() const {
    std::vector<int> hz;
    for (const auto& tone : sim.tones) {
        // A tone that starts at exactly three seconds counts as the command's.
        if (tone.start >= afterCurtain) hz.push_back(tone.hz);
    }
    return hz;
}

std::vector<double> Scenario::delaysMs() const {
    std::vector<double> delays;
    for (const auto& wait : sim.timedWaits) {
        // The start decides: a wait begun before the curtain time is left out even if it ends
        // later.
        if (wait.from < afterCurtain) continue;
        // Fractions are kept, so 1500 microseconds give 1.5.
        delays.push_back(std::chrono::duration<double, std::milli>(wait.until - wait.from).count());
    }
    return delays;
}

std::string Scenario::typedDirectory() const {
    std::string path = dir.path().string();
    std::replace(path.begin(), path.end(), '/', '\\');
    // "/tmp/x" becomes "\tmp\x", then "tmp\x", since the prompt already shows the leading
    // backslash.
    return path.substr(1);
}

GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
std::string Scenario::fullPath(std::string_view name) const {
    // The backslash cut off by typedDirectory() is put back: "A.TXT" in "/tmp/x" gives
    // "\tmp\x\A.TXT".
    return "\\" + typedDirectory() + "\\" + std::string(name);
}
GCC12_RESTRICT_FALSE_POSITIVE_END
