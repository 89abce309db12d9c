// Prints the honest floor, for a terminal type, of each step of the session
// that the pseudo-terminal measurement types (the title's key, "A", Enter,
// F9, F3, "x"): the title screen, the curtain with the edit screen after it,
// the glyph, the line break, the shadow over that line, small-text mode and
// a character in it. Each step's figure adds up the floor of every frame it
// hands over. Beside it: the frames, and what the terminal writer sends for
// the same frames. With --frames, each frame's floor and writer's bytes too,
// to find where the writer sends more than the floor.
//
//   bannerix_least_bytes TERM [--frames]
#include <cstdio>
#include <iterator>
#include <string_view>

#include "BenchSession.h"
#include "FrameRecorder.h"
#include "HonestFloor.h"

namespace {

ColourDepth depthOf(int colours) {
    if (colours >= 16) return ColourDepth::sixteen;
    return colours >= 8 ? ColourDepth::eight : ColourDepth::mono;
}

}  // namespace

int main(int argc, char** argv) {
    TerminalStrings strings;
    bool perFrame = argc == 3 && std::string_view(argv[2]) == "--frames";
    if ((argc != 2 && !perFrame) || !TerminalStrings::readType(argv[1], strings)) {
        std::fprintf(stderr,
                     "usage: bannerix_least_bytes TERM [--frames] (a terminal type known here)\n");
        return 2;
    }
    BenchSession<FrameRecorder> session;
    Script script(session.platform);
    script.press(" ").press("A").press("\r").fkey(9).fkey(3).press("x");
    session.run();
    const auto& frames = session.platform.frames;
    const auto& keys = session.platform.framesBeforeKey;
    constexpr const char* steps[] = {"title", "curtain", "glyph", "linebreak", "f9", "f3", "f3char"};
    if (keys.size() + 1 != std::size(steps)) {
        std::fprintf(stderr, "bannerix_least_bytes: the session took %zu keys, not %zu\n",
                     keys.size(), std::size(steps) - 1);
        return 1;
    }
    HonestFloor floor(strings, depthOf(strings.colours));
    TerminalWriter writer(strings, depthOf(strings.colours));
    std::size_t from = 0;
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        std::size_t to = step < keys.size() ? keys[step] : frames.size();
        std::size_t bytes = 0;
        std::size_t written = 0;
        for (std::size_t f = from; f < to; ++f) {
            std::size_t least = floor.frame(frames[f]);
            std::size_t sent = writer.frame(frames[f]).size();
            if (perFrame) std::printf("  %s frame %zu: %zu %zu\n", steps[step], f - from, least, sent);
            bytes += least;
            written += sent;
        }
        std::printf("%s %zu %zu %zu\n", steps[step], bytes, to - from, written);
        from = to;
    }
    return 0;
}
