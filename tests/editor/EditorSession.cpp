/*
 * Runs the whole editor program against a simulated platform and gives tests the means to script
 * keys and inspect the result. Keys are queued first, through startEditing, command and readFile,
 * and run then plays them until the program ends or the script runs out. Meanwhile the recorder
 * keeps a copy of every frame presented, which firstFrame searches afterwards. The free functions
 * at the end compare text and colours on any screen, live or recorded.
 */
#include "editor/EditorSession.h"

#include <algorithm>

#include "console/KeyInput.h"

void FrameRecorder::present(const TextScreen& screen) {
    SimPlatform::present(screen);
    shown.push_back({now(), screen});
}

std::optional<std::string> FrameRecorder::readKey() {
    // Counts reads since the last wait; waitInput sets the count back to 0, so only an unbroken
    // stretch of more than spinLimit reads throws.
    if (++sinceWait_ > spinLimit) throw Spinning{};
    if (onReadKey) onReadKey();
    return SimPlatform::readKey();
}

void FrameRecorder::waitInput(std::optional<Nanos> deadline) {
    sinceWait_ = 0;
    SimPlatform::waitInput(deadline);
}

void EditorSession::writeCapture(char fill) {
    // Each line gains CR LF when written, so the file holds 23 x 80 = 1840 bytes.
    writeCapture(std::vector<std::string>(23, std::string(78, fill)));
}

void EditorSession::writeCapture(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    dir.write("TEMP.SCR", bytes);
}

EditorSession& EditorSession::startEditing(std::string_view keys) {
    sim.key(" ");
    if (keys.empty()) return *this;
    // Only the first key carries the long delay. With "A\r", the A comes three seconds after the
    // title key and the rest follows through type.
    sim.key(std::string(1, keys[0]), afterCurtain);
    sim.type(keys.substr(1));
    return *this;
}

EditorSession& EditorSession::command(int n, Platform::Nanos delay) {
    sim.fkey(n, delay);
    return *this;
}

EditorSession& EditorSession::readFile(std::string_view directory, std::string_view name) {
    command(5);
    sim.type(directory).key("\r");
    sim.type(name).key("\r");
    return *this;
}

std::optional<int> EditorSession::run() {
    try {
        return program.run();
    } catch (const ScriptEnded&) {
        return std::nullopt;
    } catch (const Spinning&) {
        // This also returns nothing, like a script that ran out, so the recorded failure is what
        // tells the two apart.
        ADD_FAILURE() << "the program ran " << FrameRecorder::spinLimit
                      << " trap points without waiting for anything";
        return std::nullopt;
    }
}

const FrameRecorder::Frame* EditorSession::firstFrame(
    const std::function<bool(const TextScreen&)>& test) const {
    auto found = std::find_if(sim.shown.begin(), sim.shown.end(),
                              [&](const FrameRecorder::Frame& f) { return test(f.screen); });
    // The pointer leads into sim.shown and may dangle once another frame is recorded, so use it
    // before running further.
    return found == sim.shown.end() ? nullptr : &*found;
}

std::vector<int> EditorSession::toneHz() const {
    std::vector<int> hz;
    for (const SimPlatform::Tone& t : sim.tones) hz.push_back(t.hz);
    return hz;
}

std::string statusRow() { return std::string(Program::statusLine) + "    "; }

std::string rowText(const TextScreen& screen, int row, int from, int to) {
    std::string out;
    // Columns count from 1 and both ends are included: 1 to 11 gives 11 bytes.
    for (int col = from; col <= to; ++col) out += static_cast<char>(screen.cell(row, col).code);
    return out;
}

::testing::AssertionResult hasColours(const TextScreen& screen, int top, int bottom, int from,
                                      int to, Colours colours) {
    for (int row = top; row <= bottom; ++row) {
        for (int col = from; col <= to; ++col) {
            const Cell& c = screen.cell(row, col);
            if (c.fg != colours.fg || c.bg != colours.bg || c.blink != colours.blink) {
                return ::testing::AssertionFailure()
                       << "cell " << row << "," << col << " is " << int{c.fg} << " on "
                       << int{c.bg} << (c.blink ? " blinking" : "");
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isBlank(const TextScreen& screen, int top, int bottom,
                                   Colours colours) {
    for (int row = top; row <= bottom; ++row) {
        std::string text = rowText(screen, row);
        // Always compares 80 columns, so this check is meant for the full-width screen. Text is
        // tested before colours, so a failure shows stray characters first.
        if (text != std::string(80, ' ')) {
            return ::testing::AssertionFailure() << "row " << row << " holds \"" << text << "\"";
        }
    }
    return hasColours(screen, top, bottom, 1, 80, colours);
}
