#include <algorithm>

#include "console/Console.h"
#include "editor/Program.h"
#include "tools/BoxLines.h"

namespace {
struct Corner {
    int scan;
    char code;
};
// Home, End, Page Up and Page Down draw the four corners of a double-line frame.
constexpr Corner corners[] = {
    {Key::home, BoxLines::topLeft},
    {Key::end, BoxLines::bottomLeft},
    {Key::pageUp, BoxLines::topRight},
    {Key::pageDown, BoxLines::bottomRight},
};
constexpr char horizontalEdge = BoxLines::horizontal;
constexpr char verticalEdge = BoxLines::vertical;
}  // namespace

// F4: Right and Down draw edges, Up and Left move, a corner key draws the
// corner and hands over to small-text mode.
void Program::boxTool() {
    for (;;) boxPass();
}

void Program::boxPass() {
    armTraps();
    con.setCursor(1, 1, 7);
    st.keyIn = con.inkey();
    con.setTrapHandler(3, [] { throw ResumeAt{FixedPoint::smallTextMode}; });
    if (st.keyIn == "\x1b") throw ResumeAt{FixedPoint::exitProgram};
    if (st.keyIn == "\r") con.printLine();
    if (st.keyIn == Key::extended(Key::up)) {
        st.savedRow = std::max(st.savedRow - 1, 1);
        con.locate(st.savedRow, st.savedCol);
        return;
    }
    if (st.keyIn == Key::extended(Key::down)) {
        con.printText(std::string(1, verticalEdge));
        st.savedRow = std::min(st.savedRow + 1, 24);
        con.locate(st.savedRow, st.savedCol);
        return;
    }
    if (st.keyIn == Key::extended(Key::left)) {
        st.savedCol = std::max(st.savedCol - 1, 1);
        con.locate(st.savedRow, st.savedCol);
        return;
    }
    if (st.keyIn == Key::extended(Key::right)) {
        con.printText(std::string(1, horizontalEdge));
        return;
    }
    for (const Corner& corner : corners) {
        if (st.keyIn != Key::extended(corner.scan)) continue;
        con.printLine(std::string(1, corner.code));
        throw ResumeAt{FixedPoint::smallTextMode};
    }
    if (st.keyIn.find('\0') != std::string::npos) return;
    con.printText(st.keyIn);
    st.savedRow = con.cursorRow();
    st.savedCol = con.cursorCol();
    if (st.keyIn.empty()) con.idleWait();
}
