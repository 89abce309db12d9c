// Drives the terminal writer with random changes of a text screen, for the
// terminal type given, and prints one line per frame: the bytes the writer
// sent (hex) and the screen the terminal must show after them. An emulator
// fed the bytes in turn must show each screen cell for cell.
//
//   writer_stream TERM SEED FRAMES [nobce] [256|exact] [COLUMNSxLINES]
//
// With nobce the writer takes the terminal for one without background
// colour erase (for an emulator whose screen dump cannot show it); with 256
// or exact it draws in the PC's colours (the nearest of the 256 colours, or
// 24-bit); with a size, the terminal is that large (at least 80x25) and the
// screen at its top left.
//
// Each line: "frame" or "resize" (a frame after the terminal's size
// changed, whose notice went before it), the bytes, the cursor (row,
// column from 0 and visibility; a hidden cursor at 0,0), and the 2000 cells as
// glyph,fg,bg,bold,blink,reverse (glyph as a Unicode number, colours as
// terminal colours, -1 the terminal's own).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "console/ErrorCode.h"
#include "console/screen/TextScreen.h"
#include "platform/terminal/TerminalStrings.h"
#include "platform/terminal/TerminalWriter.h"

namespace {

ColourDepth depthOf(int colours) {
    if (colours >= 16) return ColourDepth::sixteen;
    return colours >= 8 ? ColourDepth::eight : ColourDepth::mono;
}

class Changes {
public:
    explicit Changes(unsigned seed) : random_(seed) {}

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    // One change of the kinds the editor makes, most often printing.
    void apply(TextScreen& s) {
        int kind = pick(0, 99);
        if (kind < 35) {
            s.printText(text(pick(1, 12)), pick(0, 3) == 0);
        } else if (kind < 45) {
            s.writeChars(text(pick(1, 6)), true);
        } else if (kind < 55) {
            for (int n = pick(1, 9); n > 0; --n) s.lineEnd();
        } else if (kind < 68) {
            s.setColor(pick(0, 31), pick(0, 15));
        } else if (kind < 78) {
            int row = pick(0, 4) == 0 ? 25 : pick(s.printTop(), s.printBottom());
            s.locate(row, pick(1, s.width()));
        } else if (kind < 83) {
            s.setCursor(pick(0, 1), pick(0, 7), pick(0, 7));
        } else if (kind < 88) {
            int top = pick(1, 24);
            s.setPrintArea(top, pick(top, 25));
        } else if (kind < 91) {
            s.setWidth(pick(0, 1) == 0 ? 40 : 80);
        } else if (kind < 94) {
            s.clearPrintArea();
        } else if (kind < 96) {
            s.clearScreen();
        } else {
            // A long line of one glyph, as the editor's bands are drawn.
            s.printText(std::string(static_cast<std::size_t>(pick(8, 80)),
                                    static_cast<char>(pick(0, 1) == 0 ? 219 : 'x')),
                        false);
        }
    }

private:
    std::string text(int length) {
        std::string t;
        for (int i = 0; i < length; ++i) {
            int kind = pick(0, 19);
            if (kind == 0) {
                constexpr char controls[] = {9, 10, 11, 13, 28, 29, 30, 31};
                t += controls[pick(0, 7)];
            } else if (kind < 6) {
                t += static_cast<char>(pick(128, 255));
            } else {
                t += static_cast<char>(pick(32, 126));
            }
        }
        return t;
    }

    std::mt19937 random_;
};

void printFrame(const char* kind, const std::string& bytes, const TextScreen& s,
                TerminalWriter& writer) {
    std::string line = kind;
    line += ' ';
    static const char hex[] = "0123456789abcdef";
    for (unsigned char b : bytes) {
        line += hex[b >> 4];
        line += hex[b & 15];
    }
    if (bytes.empty()) line += '-';
    // A hidden cursor waits at the top left.
    int span = TerminalWriter::columns / s.width();
    bool shown = s.cursorVisible();
    int col = shown ? (std::min(s.col(), s.width()) - 1) * span : 0;
    line += ' ' + std::to_string(shown ? s.row() - 1 : 0) + ',' + std::to_string(col) + ',' +
            std::to_string(shown ? 1 : 0);
    TerminalWriter::Row want;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        writer.wantedRow(s, row, want);
        for (const TerminalCell& c : want) {
            line += ' ' + std::to_string(static_cast<unsigned>(c.glyph)) + ',' +
                    std::to_string(c.fg) + ',' + std::to_string(c.bg) + ',' +
                    std::to_string(c.bold ? 1 : 0) + ',' + std::to_string(c.blink ? 1 : 0) +
                    ',' + std::to_string(c.reverse ? 1 : 0);
        }
    }
    std::puts(line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: writer_stream TERM SEED FRAMES [nobce] [256|exact] [COLUMNSxLINES]\n");
        return 2;
    }
    TerminalStrings strings;
    if (!TerminalStrings::readType(argv[1], strings)) {
        std::fprintf(stderr, "writer_stream: no terminfo entry for %s\n", argv[1]);
        return 1;
    }
    PcColours colours = PcColours::terminal;
    int width = TerminalWriter::columns;
    int lines = TerminalWriter::rows;
    for (int i = 4; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "nobce") strings.backColourErase = false;
        if (option == "256") colours = PcColours::nearest256;
        if (option == "exact") colours = PcColours::exact;
        if (std::sscanf(argv[i], "%dx%d", &width, &lines) == 2 &&
            (width < TerminalWriter::columns || lines < TerminalWriter::rows)) {
            std::fprintf(stderr, "writer_stream: a terminal of at least 80x25\n");
            return 2;
        }
    }
    ColourDepth depth = depthOf(strings.colours);
    TerminalWriter writer(strings, depth, colours);
    writer.setSize(lines, width);
    Changes changes(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    TextScreen screen;
    int frames = std::atoi(argv[3]);
    for (int f = 0; f < frames; ++f) {
        const char* kind = "frame";
        std::string before;
        if (f > 0 && changes.pick(0, 29) == 0) {
            // The terminal grew back from too small: its notice, then the screen whole.
            before = writer.notice(20, 60, "too small", "60 x 20");
            kind = "resize";
        }
        for (int n = changes.pick(1, 6); n > 0; --n) {
            try {
                changes.apply(screen);
            } catch (const ServiceError&) {
            }
        }
        printFrame(kind, before + writer.frame(screen), screen, writer);
        // As the console does after each frame: the next frame's changes
        // then carry their columns.
        screen.startFrame();
    }
    return 0;
}
