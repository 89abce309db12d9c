#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/Curses.h"
#include "platform/terminal/TerminalCapabilities.h"
#include "platform/terminal/TerminalGuard.h"
#include "platform/terminal/TerminalPlatform.h"

namespace {

bool codesetIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The user's locale, or C.UTF-8 for the character type when theirs is not UTF-8.
bool useUtf8Locale() {
    std::setlocale(LC_ALL, "");
    if (codesetIsUtf8()) return true;
    return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && codesetIsUtf8();
}

// What puts the terminal back when there is no time for ncurses: plain
// attributes and colours, the normal cursor and its shape, the keypad in
// its normal mode, the cursor on the last line, the normal screen.
std::string resetSequence() {
    std::string reset;
    for (const char* name : {"sgr0", "op", "cnorm", "Se", "rmkx"}) reset += capability(name);
    std::string address = capability("cup");
    if (!address.empty()) reset += withParameters(address, LINES - 1, 0);
    reset += capability("rmcup");
    return withoutPadding(reset);
}

ColourDepth colourDepth() {
    if (!has_colors() || start_color() != OK || COLORS < 8) return ColourDepth::mono;
    return COLORS >= 16 ? ColourDepth::sixteen : ColourDepth::eight;
}

void enterRawMode() {
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    // The program reads the keys itself: a read returns at once, with what
    // has arrived or with nothing, so that a look at the keyboard is one
    // system call. ncurses keeps this mode as the program's own, for the
    // hand-over to another program and back.
    termios mode{};
    tcgetattr(STDIN_FILENO, &mode);
    mode.c_cc[VMIN] = 0;
    mode.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    def_prog_mode();
}

}  // namespace

std::unique_ptr<TerminalPlatform> TerminalPlatform::open(std::string& error) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        error =
            "BANNERIX must run in a terminal, with its standard input and output not "
            "redirected. Start it directly from a terminal window.";
        return nullptr;
    }
    if (!useUtf8Locale()) {
        error =
            "BANNERIX needs a UTF-8 terminal, and neither the locale set nor C.UTF-8 is "
            "UTF-8 here. Set LANG to a UTF-8 locale (for example LANG=en_US.UTF-8) and "
            "start BANNERIX again.";
        return nullptr;
    }
    const char* term = std::getenv("TERM");
    error = terminalTypeProblem(term);
    if (!error.empty()) return nullptr;
    termios original{};
    tcgetattr(STDIN_FILENO, &original);
    screen* terminal = newterm(term, stdout, stdin);
    if (terminal == nullptr) {
        error = "The terminal (TERM=" + std::string(term) +
                ") could not be set up. Set TERM to the type of this terminal (for example "
                "TERM=xterm-256color) and start BANNERIX again.";
        return nullptr;
    }
    enterRawMode();
    ColourDepth depth = colourDepth();
    KeySequences keys = terminalKeySequences();
    // The terminal writer draws the screen; ncurses draws only the blank
    // screen of a refresh, here once before the writer draws and again after
    // a resize. In the terminal's own colours that refresh is a plain clear,
    // where it would otherwise write every blank in colour on a terminal
    // without background colour erase.
    if (depth != ColourDepth::mono) use_default_colors();
    refresh();
    TerminalGuard::arm(STDIN_FILENO, STDOUT_FILENO, original, resetSequence());
    return std::unique_ptr<TerminalPlatform>(
        new TerminalPlatform(terminal, depth, std::move(keys)));
}
