#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/TerminalCapabilities.h"
#include "platform/terminal/TerminalGuard.h"
#include "platform/terminal/TerminalModes.h"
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

bool canSetColours() {
    auto has = [](const char* name) { return !capability(name).empty(); };
    return (has("setaf") && has("setab")) || (has("setf") && has("setb")) || has("scp");
}

ColourDepth colourDepth() {
    int colours = numberCapability("colors");
    if (!canSetColours() || colours < 8 || numberCapability("pairs") == 0) {
        return ColourDepth::mono;
    }
    return colours >= 16 ? ColourDepth::sixteen : ColourDepth::eight;
}

}  // namespace

// What puts the terminal back when the program ends: plain attributes and
// colours, the normal cursor and its shape, the keypad in its normal mode,
// the cursor on the last line, the normal screen. A terminal without a
// screen of the program's own is cleared in its own colours instead, so
// that none of the program's colours stays on it.
std::string TerminalPlatform::resetSequence(int lines) {
    std::string reset;
    for (const char* name : {"sgr0", "op", "cnorm", "Se", "rmkx"}) reset += capability(name);
    std::string normalScreen = capability("rmcup");
    std::string address = capability("cup");
    if (normalScreen.empty()) {
        reset += capability("clear");
    } else if (!address.empty()) {
        reset += withParameters(address, lines - 1, 0);
    }
    reset += normalScreen;
    return withoutPadding(reset);
}

// What readies the terminal for the program: its own screen, the scroll
// region over all lines, no insert mode, and a glyph in the last column
// going on at the next line where the terminal can. The clear that always
// follows sets plain attributes.
std::string TerminalPlatform::startSequence(int lines) {
    std::string start = capability("smcup");
    std::string region = capability("csr");
    if (!region.empty()) start += withParameters(region, 0, lines - 1);
    for (const char* name : {"rmir", "smam"}) start += capability(name);
    return withoutPadding(start);
}

void TerminalPlatform::guardAt(TerminalSize size) const {
    TerminalGuard::setReset(resetSequence(size.lines));
    TerminalGuard::setResume(modes_.program(), startSequence(size.lines) + modes_.keypadOn());
}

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
    if (!loadDescription(term)) {
        error = "The terminal (TERM=" + std::string(term) +
                ") could not be set up. Set TERM to the type of this terminal (for example "
                "TERM=xterm-256color) and start BANNERIX again.";
        return nullptr;
    }
    TerminalModes modes(STDIN_FILENO);
    TerminalSize size = currentSize({numberCapability("lines"), numberCapability("cols")});
    TerminalGuard::arm(STDIN_FILENO, STDOUT_FILENO, modes.user(), resetSequence(size.lines));
    sendNow(startSequence(size.lines));
    modes.toProgram();
    std::unique_ptr<TerminalPlatform> platform(
        new TerminalPlatform(colourDepth(), size, terminalKeySequences(), modes));
    platform->guardAt(size);
    platform->view_.redraw();
    return platform;
}
