// Prints the honest floor, for a terminal type, of each step of the session
// that the pseudo-terminal measurement types (the title's key, "A", Enter,
// F9, F3, "x"): the title screen, the curtain with the edit screen after it,
// the glyph, the line break, the shadow over that line, small-text mode and
// a character in it. Each step's figure adds up the floor of every frame it
// hands over. Beside it: the frames, and what the terminal writer sends for
// the same frames. With --frames, each frame's floor and writer's bytes too,
// to find where the writer sends more than the floor. With --palette, in
// those colours (terminal, 256 or pc: the PC's exact values), else in the
// colours the editor chooses for the type when the environment says
// nothing; with --size, on a terminal that large, the screen at its top left.
//
//   bannerix_least_bytes TERM [--frames] [--palette NAME] [--size COLUMNSxLINES]
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "BenchSession.h"
#include "FrameRecorder.h"
#include "HonestFloor.h"
#include "platform/terminal/TerminalPalette.h"

namespace {

ColourDepth depthOf(int colours) {
    if (colours >= 16) return ColourDepth::sixteen;
    return colours >= 8 ? ColourDepth::eight : ColourDepth::mono;
}

}  // namespace

int main(int argc, char** argv) {
    TerminalStrings strings;
    if (argc < 2 || !TerminalStrings::readType(argv[1], strings)) {
        std::fprintf(stderr,
                     "usage: bannerix_least_bytes TERM [--frames] [--palette terminal|256|pc] "
                     "[--size COLUMNSxLINES] (a terminal type known here)\n");
        return 2;
    }
    bool perFrame = false;
    PcColours colours = choosePcColours("", "", strings.colours, false);
    int width = TerminalWriter::columns;
    int lines = TerminalWriter::rows;
    for (int i = 2; i < argc; ++i) {
        std::string_view option = argv[i];
        std::string_view value = i + 1 < argc ? argv[i + 1] : "";
        if (option == "--frames") perFrame = true;
        if (option == "--palette") {
            colours = value == "256"  ? PcColours::nearest256
                      : value == "pc" ? PcColours::exact
                                      : PcColours::terminal;
        }
        if (option == "--size") std::sscanf(std::string(value).c_str(), "%dx%d", &width, &lines);
        if (option == "--palette" || option == "--size") ++i;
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
    HonestFloor floor(strings, depthOf(strings.colours), colours);
    TerminalWriter writer(strings, depthOf(strings.colours), colours);
    floor.setSize(lines, width);
    writer.setSize(lines, width);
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
