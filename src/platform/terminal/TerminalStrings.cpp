/*
 * Copies the terminal's drawing abilities out of terminfo into one plain value. fromTerminfo reads
 * whichever description is loaded at the time, so one must be loaded first; readType loads one
 * itself for a named type and frees it again. Parameterised strings are stored unfilled, and
 * filled puts the numbers in when they are needed.
 */
#include "platform/terminal/TerminalStrings.h"

#include <term.h>

#include "platform/terminal/TerminalCapabilities.h"

namespace {

std::string plainCapability(const char* name) { return withoutPadding(capability(name)); }

}  // namespace

TerminalStrings TerminalStrings::fromTerminfo() {
    TerminalStrings s;
    s.cursorAddress = plainCapability("cup");
    s.columnAddress = plainCapability("hpa");
    s.rowAddress = plainCapability("vpa");
    s.right = plainCapability("cuf");
    s.left = plainCapability("cub");
    s.up = plainCapability("cuu");
    s.down = plainCapability("cud");
    s.right1 = plainCapability("cuf1");
    s.left1 = plainCapability("cub1");
    s.up1 = plainCapability("cuu1");
    s.carriageReturn = plainCapability("cr");
    s.home = plainCapability("home");
    s.clear = plainCapability("clear");
    s.eraseLine = plainCapability("el");
    s.eraseChars = plainCapability("ech");
    s.repeatChar = plainCapability("rep");
    s.scrollRegion = plainCapability("csr");
    s.index = plainCapability("ind");
    s.indexMany = plainCapability("indn");
    s.foreground = plainCapability("setaf");
    s.background = plainCapability("setab");
    // Kept apart from setaf and setab because the numbering differs: here blue is 1 and red is 4.
    s.legacyForeground = plainCapability("setf");
    s.legacyBackground = plainCapability("setb");
    s.originalColours = plainCapability("op");
    s.plain = plainCapability("sgr0");
    s.bold = plainCapability("bold");
    s.blink = plainCapability("blink");
    s.reverse = plainCapability("rev");
    s.hideCursor = plainCapability("civis");
    s.showCursor = plainCapability("cnorm");
    s.cursorShape = plainCapability("Ss");
    s.cursorShapeReset = plainCapability("Se");
    s.backColourErase = flagCapability("bce");
    s.autoMargins = flagCapability("am");
    // With xenl the wrap waits for the next glyph; without it, writing the last column moves the
    // cursor on at once.
    s.lastColumnWraps = s.autoMargins && !flagCapability("xenl");
    s.colours = numberCapability("colors");
    s.pairs = numberCapability("pairs");
    return s;
}

bool TerminalStrings::readType(const char* term, TerminalStrings& out) {
    int status = 0;
    // Passing a status pointer makes setupterm return an error instead of ending the program; out
    // is then left untouched.
    if (setupterm(term, -1, &status) != 0) return false;
    out = fromTerminfo();
    // Freed only after fromTerminfo has copied everything out.
    del_curterm(cur_term);
    return true;
}

std::string filled(const std::string& value, int first, int second) {
    // An empty string stands for an ability the terminal lacks, and stays empty.
    if (value.empty()) return {};
    return withoutPadding(withParameters(value, first, second));
}
