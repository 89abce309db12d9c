// CPU costs of the editor's main paths on the simulated platform, one key
// press at a time: each iteration's time is the CPU time the program spent
// on one key, from taking it to waiting for the next (the screen handed over
// on the way). Waits for tones and delays pass on the virtual clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "BenchSession.h"
#include "PacedPlatform.h"

namespace {

// Six glyphs: the pen ends at column 63, short of the automatic break past 70.
constexpr std::string_view line = "BANNER";
constexpr int lines = 20;
constexpr char fullBlock = '\xDB';
constexpr char lightShade = '\xB0';

bool rowsHold(const TextScreen& screen, int from, int to, char code) {
    for (int row = from; row <= to; ++row) {
        if (rowText(screen, row).find(code) != std::string::npos) return true;
    }
    return false;
}

void typeLines(Script& s, bool measureGlyphs) {
    s.press(" ");  // leaves the title; the curtain runs, then the edit loop
    for (int i = 0; i < lines; ++i) {
        s.type(line, measureGlyphs);
        s.press("\r", !measureGlyphs);
    }
}

std::string typedLinesShown(const ScratchDir&, const TextScreen& screen) {
    return rowsHold(screen, 11, 16, fullBlock) ? "" : "the typed lines are not on the screen";
}

// The frames a glyph and a line break hand over on a real clock: how many,
// and whether the first already shows the key's whole work.
struct FrameCheck {
    double mostFrames = 0;
    double wholeInFirst = 0;  // share of the keys whose first frame is the finished screen
};

FrameCheck checkFrames(bool glyphs) {
    BenchSession<PacedPlatform> session;
    session.platform.key(" ");
    for (int i = 0; i < lines; ++i) session.platform.type(std::string(line) + "\r");
    session.run();
    FrameCheck check;
    int counted = 0;
    int whole = 0;
    for (const auto& key : session.platform.keys) {
        bool isBreak = key.key == "\r";
        if (key.key == " " || isBreak == glyphs) continue;
        ++counted;
        check.mostFrames = std::max(check.mostFrames, static_cast<double>(key.frames.size()));
        if (!key.frames.empty() && sameScreen(key.frames.front(), key.frames.back())) ++whole;
    }
    check.wholeInFirst = counted == 0 ? 0 : static_cast<double>(whole) / counted;
    return check;
}

void reportCosts(benchmark::State& state, CostSource& source) {
    for (auto _ : state) {
        try {
            state.SetIterationTime(std::chrono::duration<double>(source.next()).count());
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
            break;
        }
    }
}

void reportFrames(benchmark::State& state, const FrameCheck& check) {
    state.counters["frames"] = check.mostFrames;
    state.counters["whole_in_first_frame"] = check.wholeInFirst;
}

void TypedGlyph(benchmark::State& state) {
    static CostSource source([](const ScratchDir&, Script& s) { typeLines(s, true); },
                             typedLinesShown);
    static const FrameCheck frames = checkFrames(true);
    reportCosts(state, source);
    reportFrames(state, frames);
}

void LineBreak(benchmark::State& state) {
    static CostSource source([](const ScratchDir&, Script& s) { typeLines(s, false); },
                             typedLinesShown);
    static const FrameCheck frames = checkFrames(false);
    reportCosts(state, source);
    reportFrames(state, frames);
}

// F9 over a drawing area with three lines of glyphs.
void ShadowScan(benchmark::State& state) {
    static CostSource source(
        [](const ScratchDir&, Script& s) {
            s.press(" ");
            for (int i = 0; i < 3; ++i) s.type(std::string(line) + (i < 2 ? "\r" : ""));
            for (int i = 0; i < lines; ++i) s.fkey(9, true);
        },
        [](const ScratchDir&, const TextScreen& screen) -> std::string {
            return rowsHold(screen, 4, 23, lightShade) ? "" : "no shadow was drawn";
        });
    reportCosts(state, source);
}

// F2 with one line of glyphs: the capture, the curtain and both generated
// programs, up to the closing message's wait. Enter restarts, the title's
// key leads back to the edit loop with the capture replayed.
void SaveAndGenerate(benchmark::State& state) {
    static CostSource source(
        [](const ScratchDir&, Script& s) {
            s.press(" ").type(line);
            for (int i = 0; i < lines; ++i) s.fkey(2, true).press("\r").press(" ");
        },
        [](const ScratchDir& dir, const TextScreen&) -> std::string {
            bool written = dir.exists("TEMP.SCR") && dir.exists("TEMP-I.BAS") &&
                           dir.exists("TEMP-C.BAS") && !dir.read("TEMP-C.BAS").empty();
            return written ? "" : "the save did not write its three files";
        });
    reportCosts(state, source);
}

// About 100 KB of text in lines of words, CR LF at each end.
std::string bannerText() {
    constexpr std::string_view words[] = {"GRAND", "OPENING", "SALE", "TODAY,", "ALL",
                                          "SIGNS", "50%", "OFF!", "OPEN", "9", "TO", "5."};
    std::string text;
    std::string current;
    for (std::size_t i = 0; text.size() < 100 * 1024; ++i) {
        current += words[i % std::size(words)];
        current += ' ';
        if (current.size() > 50) {
            text += current + "\r\n";
            current.clear();
        }
    }
    return text;
}

// The directory as the read-file command asks for it: from the root, with
// backslashes, without the leading one (the prompt shows it).
std::string promptedDirectory(const ScratchDir& dir) {
    std::string path = std::filesystem::absolute(dir.path()).string().substr(1);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// F5 on a 100 KB file at the fastest speed (the default), from the Enter
// that names the file to the wait after "End of file".
void PlayFile100K(benchmark::State& state) {
    static CostSource source(
        [](const ScratchDir& dir, Script& s) {
            dir.write("BIG.TXT", bannerText());
            s.press(" ").fkey(5);
            s.type(promptedDirectory(dir)).press("\r");
            s.type("BIG.TXT").press("\r", true);
        },
        [](const ScratchDir&, const TextScreen& screen) -> std::string {
            for (int row = 1; row <= 24; ++row) {
                if (rowText(screen, row).find("End of file") != std::string::npos) return "";
            }
            return "the file was not played to its end";
        });
    reportCosts(state, source);
}

}  // namespace

BENCHMARK(TypedGlyph)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(LineBreak)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ShadowScan)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveAndGenerate)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlayFile100K)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
