#include "platform/terminal/TerminalStrings.h"

#include "platform/terminal/Curses.h"
#include <term.h>

#include "platform/terminal/TerminalCapabilities.h"

namespace {

std::string plainCapability(const char* name) { return withoutPadding(capability(name)); }

bool flag(const char* name) { return tigetflag(name) > 0; }

int number(const char* name) {
    int n = tigetnum(name);
    return n > 0 ? n : 0;
}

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
    s.clear = plainCapability("clear");
    s.eraseLine = plainCapability("el");
    s.eraseChars = plainCapability("ech");
    s.repeatChar = plainCapability("rep");
    s.scrollRegion = plainCapability("csr");
    s.index = plainCapability("ind");
    s.indexMany = plainCapability("indn");
    s.foreground = plainCapability("setaf");
    s.background = plainCapability("setab");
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
    s.backColourErase = flag("bce");
    s.autoMargins = flag("am");
    s.lastColumnWraps = s.autoMargins && !flag("xenl");
    s.colours = number("colors");
    s.pairs = number("pairs");
    return s;
}

bool TerminalStrings::readType(const char* term, TerminalStrings& out) {
    int status = 0;
    if (setupterm(term, -1, &status) != OK) return false;
    out = fromTerminfo();
    del_curterm(cur_term);
    return true;
}

std::string filled(const std::string& value, int first, int second) {
    if (value.empty()) return {};
    return withoutPadding(withParameters(value, first, second));
}
