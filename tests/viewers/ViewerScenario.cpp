/*
 * Queues the keys and files of an editor session, plays it, and turns what the platform recorded
 * into values a test can compare. The calls that script keys come before run(); delays, tones and
 * frames are read afterwards. The free functions at the end turn screen cells and glyphs into
 * strings of the same shape, so that a drawn band can be compared with an expected one.
 */
#include "viewers/ViewerScenario.h"

#include <algorithm>

#include "font/GlyphTable.h"

namespace viewerTest {

void RecordingSim::waitInput(std::optional<Nanos> deadline) {
    // A wait resumed with the same deadline stays one entry and keeps its first start: calls at
    // 100 and 130, both until 200, are recorded as 100 to 200.
    if (deadline && (timedWaits.empty() || timedWaits.back().until != *deadline)) {
        timedWaits.push_back({now(), *deadline});
    }
    SimPlatform::waitInput(deadline);
}

void RecordingSim::present(const TextScreen& screen) {
    shownFrames.push_back(screen);
    SimPlatform::present(screen);
}

void ViewerScenario::writeCapture(char fill) {
    std::string capture;
    for (int row = 1; row <= 23; ++row) capture += std::string(78, fill) + "\r\n";
    dir.write("TEMP.SCR", capture);
}

ViewerScenario& ViewerScenario::command(int n) {
    sim.key(" ");
    sim.fkey(n, commandAt);
    return *this;
}

ViewerScenario& ViewerScenario::readFile(std::string_view directory, std::string_view name) {
    command(5);
    sim.type(directory).key("\r");
    sim.type(name).key("\r");
    return *this;
}

ViewerScenario& ViewerScenario::play(const std::string& name, const std::string& bytes) {
    dir.write(name, bytes);
    return readFile(typedDirectory(), name);
}

std::optional<int> ViewerScenario::run() {
    try {
        // A value is the program's own exit code; nullopt means ScriptEnded broke the session off.
        // The recordings can be read in both cases.
        return program.run();
    } catch (const ScriptEnded&) {
        return std::nullopt;
    }
}

std::string ViewerScenario::typedDirectory() const {
    // "/tmp/x" becomes "\tmp\x", then "tmp\x" without its first character, so the path has to be
    // absolute.
    std::string path = dir.path().string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path.substr(1);
}

std::string ViewerScenario::fullPath(std::string_view name) const {
    return "\\" + typedDirectory() + "\\" + std::string(name);
}

std::vector<double> ViewerScenario::delaysMs() const {
    std::vector<double> delays;
    for (const auto& wait : sim.timedWaits) {
        if (wait.from < commandAt) continue;
        // This is the delay asked for, from the first call to the deadline: 3 s to 3.05 s gives
        // 50.
        delays.push_back(std::chrono::duration<double, std::milli>(wait.until - wait.from).count());
    }
    return delays;
}

std::vector<int> ViewerScenario::tonesAfterCommand() const {
    std::vector<int> hz;
    for (const auto& tone : sim.tones) {
        if (tone.start >= commandAt) hz.push_back(tone.hz);
    }
    return hz;
}

const TextScreen* ViewerScenario::firstFrame(
    const std::function<bool(const TextScreen&)>& test) const {
    for (const TextScreen& frame : sim.shownFrames) {
        // The pointer leads into shownFrames, so a further present() can invalidate it.
        if (test(frame)) return &frame;
    }
    return nullptr;
}

std::string rowText(const TextScreen& screen, int row, int from, int to) {
    std::string out;
    for (int col = from; col <= to; ++col) out += static_cast<char>(screen.cell(row, col).code);
    return out;
}

std::vector<std::string> bannerLine(std::string_view keys, int width) {
    std::vector<std::string> rows(6, std::string(width, ' '));
    int col = 1;
    for (char key : keys) {
        // Each key must have an entry in the glyph table, as the result is dereferenced at once.
        const Glyph& glyph = *findGlyph(std::string(1, key));
        for (int r = 0; r < 6; ++r) {
            // A glyph is cut at the right edge: with width 80 and col 76, at most 5 characters
            // remain.
            std::string_view part = glyph.rows[r].substr(0, width - (col - 1));
            rows[r].replace(col - 1, part.size(), part);
        }
        col += glyph.advance;
    }
    return rows;
}

std::vector<std::string> bandRows(const TextScreen& screen, int top, int width) {
    std::vector<std::string> rows;
    for (int r = top; r < top + 6; ++r) rows.push_back(rowText(screen, r, 1, width));
    return rows;
}

}  // namespace viewerTest
