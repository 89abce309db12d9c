// A test-only program that runs the terminal platform in a real terminal, for
// the end-to-end checks in run_e2e.py:
//
//   terminal_probe screen DUMPFILE   draws a known screen (all 256 codes,
//       every colour pair, blink, the cursor in a pending line end) and
//       writes the screen model to DUMPFILE before each frame: every cell as
//       code,fg,bg,blink,glyph with the glyph's UTF-8 bytes in hex. Keys: c
//       changes a few cells, w switches to 40 columns, i hands the terminal
//       to a shell that shows the terminal mode and waits for a line, I runs
//       a program that does not exist, T ends with an exception nobody
//       catches, q quits. Row 25 shows the answer of the last run.
//   terminal_probe keys              shows the key text of every key pressed.
//
// Row 25 (screen) or row 1 (keys) carries a counter that moves with every
// frame, so a test can wait for what the screen shows.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/screen/Cp437.h"
#include "console/screen/TextScreen.h"
#include "platform/terminal/TerminalPlatform.h"

namespace {

void writeCodes(TextScreen& s, int row, int col, std::string_view codes) {
    s.locate(row, col);
    s.writeChars(codes, true);
}

void drawKnownScreen(TextScreen& s) {
    s.setColor(7, 0);
    s.clearScreen();
    for (int row = 0; row < 8; ++row) {
        std::string codes;
        for (int i = 0; i < 32; ++i) codes += static_cast<char>(row * 32 + i);
        writeCodes(s, row + 1, 1, codes);
    }
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            s.setColor(fg, bg);
            writeCodes(s, 10 + bg, 1 + fg, "X");
            s.setColor(fg + 16, bg);
            writeCodes(s, 10 + bg, 21 + fg, "B");
        }
    }
    s.setColor(15, 4);
    writeCodes(s, 19, 1, "BRIGHT WHITE ON RED");
}

void changeSomeCells(TextScreen& s) {
    s.setColor(12, 2);
    writeCodes(s, 1, 1, "\xDB");
    s.setColor(30, 5);
    writeCodes(s, 12, 5, "\x01");
    s.setColor(0, 7);
    writeCodes(s, 8, 32, "\xB0");
}

void drawNarrowScreen(TextScreen& s) {
    s.setWidth(40);
    s.setColor(14, 1);
    writeCodes(s, 1, 1, "W40 \xDB\xCD\xC9\xDD\xDE\xB1 ab");
    s.setColor(7, 0);
    writeCodes(s, 3, 1, "second row");
}

void stamp(TextScreen& s, int row, const std::string& text) {
    s.setColor(7, 0);
    s.locate(row, 1);
    s.writeChars(text + std::string(s.width() - text.size(), ' '), true);
}

void placeCursor(TextScreen& s, int stage) {
    s.setCursor(1, 1, 14);
    if (stage < 2) {
        s.setColor(7, 0);
        s.locate(20, 1);
        s.writeChars(std::string(80, 'P'), true);  // leaves a pending line end
    } else {
        s.setCursor(1, 6, 7);
        s.locate(5, 7);
    }
}

// The bytes of a text in hex, each followed by the separator.
std::string hex(const std::string& text, const char* separator = " ") {
    std::string out;
    for (char c : text) {
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c));
        out += buf;
        out += separator;
    }
    return out;
}

void dump(const TextScreen& s, int frame, const std::string& path) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp);
        out << "frame " << frame << "\nwidth " << s.width() << "\ncursor " << s.row() << ' '
            << s.col() << ' ' << s.cursorVisible() << "\n";
        for (int row = 1; row <= TextScreen::rows; ++row) {
            for (int col = 1; col <= s.width(); ++col) {
                const Cell& c = s.cell(row, col);
                out << int(c.code) << ',' << int(c.fg) << ',' << int(c.bg) << ',' << c.blink << ','
                    << hex(cp437Glyph(c.code), "") << ' ';
            }
            out << '\n';
        }
    }
    std::rename(temp.c_str(), path.c_str());
}

const std::vector<std::string> handOverShell = {"/bin/sh", "-c",
                                                "stty -a; echo HANDED-OVER; read line"};

int runScreen(TerminalPlatform& platform, const std::string& dumpPath) {
    TextScreen s;
    int stage = 0;
    int run = -1;
    for (int frame = 1;; ++frame) {
        if (stage == 0) drawKnownScreen(s);
        stamp(s, 25,
              "FRAME " + std::to_string(frame) + " PID " + std::to_string(getpid()) + " RUN " +
                  std::to_string(run));
        placeCursor(s, stage);
        dump(s, frame, dumpPath);
        platform.present(s);
        std::optional<std::string> key;
        while (!(key = platform.readKey())) platform.waitInput(std::nullopt);
        if (*key == "q") return 0;
        if (*key == "i") run = platform.runInterpreter(handOverShell);
        if (*key == "I") run = platform.runInterpreter({"/nonexistent/program"});
        if (*key == "T") throw std::runtime_error("terminal_probe: an exception nobody catches");
        if (*key == "c" && stage == 0) {
            changeSomeCells(s);
            stage = 1;
        }
        if (*key == "w" && stage < 2) {
            drawNarrowScreen(s);
            stage = 2;
        }
    }
}

[[noreturn]] void runKeys(TerminalPlatform& platform) {
    TextScreen s;
    s.clearScreen();
    stamp(s, 1, "KEYS 0");
    for (int count = 1;; ++count) {
        platform.present(s);
        std::optional<std::string> key;
        while (!(key = platform.readKey())) platform.waitInput(std::nullopt);
        stamp(s, 1, "KEYS " + std::to_string(count));
        stamp(s, 2, "LAST " + hex(*key));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (!(mode == "keys" || (mode == "screen" && argc > 2))) {
        std::fprintf(stderr, "usage: terminal_probe screen DUMPFILE | terminal_probe keys\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<TerminalPlatform> platform = TerminalPlatform::open(error);
    if (!platform) {
        std::fprintf(stderr, "terminal_probe: %s\n", error.c_str());
        return 1;
    }
    if (mode == "keys") runKeys(*platform);
    return runScreen(*platform, argv[2]);
}
