// The terminal writer alone: the CPU of the frames a typed glyph and a line
// break hand over, for a terminal type. The frames come from a simulated
// session typing lines of six letters; each run plays every frame of it through
// a fresh writer, in order, and only the frames of the measured keys count.
//
//   bannerix_writer_bench [benchmark options]
//   bannerix_writer_bench --once TERM glyph|linebreak
//
// With --once it plays the session once for the type and prints how many
// keys of the step it measured, for counting instructions under callgrind:
// `--toggle-collect='*writeKeyFrames*'`, divided by the keys.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "FrameRecorder.h"
#include "platform/terminal/TerminalStrings.h"
#include "platform/terminal/TerminalWriter.h"

namespace {

constexpr int lines = 12;
constexpr std::size_t glyphsPerLine = 6;

// Each line other letters, so that a scroll does not bring in what was there.
std::string lineText(int n) {
    constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return std::string(letters.substr(static_cast<std::size_t>(n * 5 % 20), glyphsPerLine));
}

ColourDepth depthOf(int colours) {
    if (colours >= 16) return ColourDepth::sixteen;
    return colours >= 8 ? ColourDepth::eight : ColourDepth::mono;
}

// The frames of the session, and for each key the frames it handed over.
struct Recording {
    std::vector<TextScreen> frames;
    struct Key {
        std::size_t from;
        std::size_t to;
        bool lineBreak;
    };
    std::vector<Key> keys;  // the typed glyphs and line breaks, not the title's key
};

const Recording& recording() {
    static const Recording recorded = [] {
        BenchSession<FrameRecorder> session;
        Script script(session.platform);
        script.press(" ");
        for (int i = 0; i < lines; ++i) script.type(lineText(i)).press("\r");
        session.run();
        Recording r;
        r.frames = session.platform.frames;
        const auto& starts = session.platform.framesBeforeKey;
        for (std::size_t k = 1; k < starts.size(); ++k) {
            std::size_t to = k + 1 < starts.size() ? starts[k + 1] : r.frames.size();
            r.keys.push_back({starts[k], to, (k - 1) % (glyphsPerLine + 1) == glyphsPerLine});
        }
        return r;
    }();
    return recorded;
}

// Kept out of line so that callgrind can count it alone.
[[gnu::noinline]] std::size_t writeKeyFrames(TerminalWriter& writer, const Recording& r,
                                             const Recording::Key& key) {
    std::size_t bytes = 0;
    for (std::size_t f = key.from; f < key.to; ++f) bytes += writer.frame(r.frames[f]).size();
    return bytes;
}

// Plays the whole session through a fresh writer. With `snapshots`, keeps
// the writer as it stands before each measured key; else counts the keys.
int playSession(const TerminalStrings& strings, bool lineBreaks,
                std::vector<TerminalWriter>* snapshots = nullptr) {
    const Recording& r = recording();
    TerminalWriter writer(strings, depthOf(strings.colours));
    int keys = 0;
    std::size_t played = 0;
    for (const Recording::Key& key : r.keys) {
        for (; played < key.from; ++played) benchmark::DoNotOptimize(writer.frame(r.frames[played]));
        bool measured = key.lineBreak == lineBreaks;
        if (measured && snapshots) snapshots->push_back(writer);
        if (measured) {
            benchmark::DoNotOptimize(writeKeyFrames(writer, r, key));
            ++keys;
        } else {
            for (std::size_t f = key.from; f < key.to; ++f) benchmark::DoNotOptimize(writer.frame(r.frames[f]));
        }
        played = key.to;
    }
    return keys;
}

// Each iteration is one measured key's frames, from the writer as it stood
// before that key.
void writerFrames(benchmark::State& state, const char* term, bool lineBreaks) {
    TerminalStrings strings;
    if (!TerminalStrings::readType(term, strings)) {
        state.SkipWithError("no terminfo entry for this type");
        return;
    }
    std::vector<TerminalWriter> before;
    playSession(strings, lineBreaks, &before);
    std::vector<const Recording::Key*> keys;
    for (const Recording::Key& key : recording().keys) {
        if (key.lineBreak == lineBreaks) keys.push_back(&key);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        TerminalWriter writer = before[next];
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(writeKeyFrames(writer, recording(), *keys[next]));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        next = (next + 1) % keys.size();
    }
}

int playOnce(const char* term, const std::string& step) {
    TerminalStrings strings;
    if (!TerminalStrings::readType(term, strings) || (step != "glyph" && step != "linebreak")) {
        std::fprintf(stderr, "usage: bannerix_writer_bench --once TERM glyph|linebreak\n");
        return 2;
    }
    int keys = playSession(strings, step == "linebreak");
    std::printf("%s %d\n", step.c_str(), keys);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) return playOnce(argv[2], argv[3]);
    for (const char* term : {"xterm-256color", "tmux-256color", "vt220"}) {
        for (bool lineBreaks : {false, true}) {
            std::string name = std::string(lineBreaks ? "WriterLineBreak/" : "WriterTypedGlyph/") + term;
            benchmark::RegisterBenchmark(name.c_str(), writerFrames, term, lineBreaks)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
