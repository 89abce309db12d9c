/*
 * Queues scripted keys on a simulated platform, runs the whole editor on them, then reads back
 * what it drew and sounded. Keys must be queued before run(), which gives up once the script is
 * used up. The readers afterwards look at the console's final screen, at the frames copied on each
 * present, or at the recorded tones. The key-list builders feed press(), and the glyph functions
 * translate between screen bytes and UTF-8 look-alikes.
 */
#include "support/FilmedScenario.h"

#include <stdexcept>

#include "console/Cp437.h"
#include "console/KeyInput.h"

void FilmedSim::present(const TextScreen& screen) {
    SimPlatform::present(screen);
    shown.push_back(screen);
}

void FilmedScenario::writeCapture(const std::vector<std::string>& rows) const {
    std::string bytes;
    for (const std::string& row : rows) bytes += cp437FromGlyphs(row) + "\r\n";
    dir.write("TEMP.SCR", bytes);
}

FilmedScenario& FilmedScenario::startEditing(std::string_view keys) {
    sim.key(" ");
    if (keys.empty()) return *this;
    // Only the first key carries the delay: for "abc", 'a' waits out the curtain and "bc" is typed
    // after it.
    sim.key(std::string(1, keys[0]), afterCurtain);
    sim.type(keys.substr(1));
    return *this;
}

FilmedScenario& FilmedScenario::press(const std::vector<std::string>& keys,
                                      SimPlatform::Nanos delay) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        sim.key(keys[i], i == 0 ? delay : SimPlatform::Nanos{0});
    }
    return *this;
}

std::optional<int> FilmedScenario::run() {
    try {
        return program.run();
    } catch (const ScriptEnded&) {
        return std::nullopt;
    }
}

std::string FilmedScenario::text(int row, int from, int to) const {
    return frameRow(screen(), row, from, to);
}

std::string FilmedScenario::show(int row, int from, int to) const {
    return frameGlyphs(screen(), row, from, to);
}

const TextScreen* FilmedScenario::firstFrame(
    const std::function<bool(const TextScreen&)>& test) const {
    // The result points into `shown`, so it holds only until another frame is pushed.
    for (const TextScreen& frame : sim.shown) {
        if (test(frame)) return &frame;
    }
    return nullptr;
}

std::vector<int> FilmedScenario::toneHz(std::size_t from) const {
    std::vector<int> hz;
    for (std::size_t i = from; i < sim.tones.size(); ++i) hz.push_back(sim.tones[i].hz);
    return hz;
}

std::string frameRow(const TextScreen& screen, int row, int from, int to) {
    std::string out;
    // Both ends count, so 1 to 80 gives 80 bytes; `from` beyond `to` gives an empty string.
    for (int col = from; col <= to; ++col) out += static_cast<char>(screen.cell(row, col).code);
    return out;
}

std::string frameGlyphs(const TextScreen& screen, int row, int from, int to) {
    return cp437ToUtf8Glyphs(frameRow(screen, row, from, to));
}

std::string cp437FromGlyphs(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        int code = 1;
        // Code 0 also looks like a blank; a blank stands for 32.
        if (utf8.front() == ' ') code = 32;
        // The lowest code whose glyph begins the remaining text wins, so a look-alike shared by
        // two codes turns back into the lower one. Reaching 256 means that none matched.
        for (; code < 256 && !utf8.starts_with(cp437Glyph(static_cast<unsigned char>(code)));
             ++code) {
        }
        if (code == 256) throw std::invalid_argument("no code page 437 look-alike");
        out += static_cast<char>(code);
        // A glyph may take several bytes in UTF-8, so its whole length is dropped, not one byte.
        utf8.remove_prefix(cp437Glyph(static_cast<unsigned char>(code)).size());
    }
    return out;
}

std::vector<std::string> repeated(int n, const std::string& key) {
    // n must not be negative: the cast would turn it into a huge size.
    return std::vector<std::string>(static_cast<std::size_t>(n), key);
}

std::vector<std::string> joinKeys(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

std::vector<std::string> typed(std::string_view text) {
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    return keys;
}

std::vector<std::string> smallTextAt(int row, int col) {
    return joinKeys({{Key::function(3)}, smallTextCursorTo(row, col)});
}

std::vector<std::string> smallTextCursorTo(int row, int col) {
    // The starting place is unknown, so enough Lefts and Downs are sent to reach the bottom left
    // corner from anywhere, and the rest counts from there. Row 20, column 5 then takes 4 Ups and
    // 4 Rights. Row must be at most 24 and column at least 1.
    return joinKeys({repeated(80, Key::extended(Key::left)), repeated(24, Key::extended(Key::down)),
                     repeated(24 - row, Key::extended(Key::up)),
                     repeated(col - 1, Key::extended(Key::right))});
}
