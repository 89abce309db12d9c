// Prints the least bytes that could show each step of the session that the
// pseudo-terminal measurement types (the title's key, "A", Enter): the title
// screen, the curtain with the edit screen after it, the glyph, the line
// break. Each step's figure adds up the change of every frame it hands over.
#include <cstdio>
#include <iterator>

#include "BenchSession.h"
#include "FrameRecorder.h"
#include "ShownScreen.h"

int main() {
    BenchSession<FrameRecorder> session;
    Script script(session.platform);
    script.press(" ").press("A").press("\r");
    session.run();
    const auto& frames = session.platform.frames;
    const auto& keys = session.platform.framesBeforeKey;
    constexpr const char* steps[] = {"title", "curtain", "glyph", "linebreak"};
    if (keys.size() + 1 != std::size(steps)) {
        std::fprintf(stderr, "bannerix_least_bytes: the session took %zu keys, not 3\n", keys.size());
        return 1;
    }
    ShownScreen shown = blankTerminal();
    std::size_t from = 0;
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        std::size_t to = step < keys.size() ? keys[step] : frames.size();
        std::size_t bytes = 0;
        for (std::size_t f = from; f < to; ++f) {
            ShownScreen next = shownScreen(frames[f]);
            bytes += leastBytes(shown, next);
            shown = next;
        }
        std::printf("%s %zu %zu\n", steps[step], bytes, to - from);
        from = to;
    }
    return 0;
}
