/*
 * Lets keys type plain characters straight onto the screen, one key a pass, with savedRow and
 * savedCol carrying the position between passes until a throw ends the mode.
 */
#include "console/Console.h"
#include "editor/Program.h"

using namespace std::literals;

void Program::makeSmallTextKeys() {
    smallTextKeys.add(3, [] { throw ResumeAt{FixedPoint::keyStep}; });
    smallTextKeys.add(4, [this] {
        if (drawingScreen()) boxTool();
    });
}

void Program::smallTextMode() {
    for (;;) smallTextPass();
}

void Program::smallTextPass() {
    // The arrow keys below step unchecked and are corrected here: up from row 1 gives 0, then 24,
    // and right from column 80 gives 81, then 1.
    if (st.savedRow > 24 || st.savedRow < 1) st.savedRow = 24;
    con.setCursor(1, 5, 7);
    if (st.savedCol < 1 || st.savedCol > 80) st.savedCol = 1;
    con.locate(st.savedRow, st.savedCol);
    armTraps();
    smallTextKeys.bind(con);
    if (st.keyIn == "\x1b"sv) throw ResumeAt{FixedPoint::exitProgram};
    st.keyIn = con.inkey();
    if (st.keyIn.empty()) {
        con.idleWait();
        return;
    }
    if (Key::isExtended(st.keyIn, Key::up)) --st.savedRow;
    if (Key::isExtended(st.keyIn, Key::down)) ++st.savedRow;
    if (Key::isExtended(st.keyIn, Key::left)) --st.savedCol;
    if (Key::isExtended(st.keyIn, Key::right)) ++st.savedCol;
    // Returning here keeps the arrows' new position from being overwritten by the cursor's below.
    if (st.keyIn.find('\0') != std::string::npos) return;
    if (st.keyIn == "\b"sv) {
        if (st.savedCol > 1) {
            con.locate(st.savedRow, st.savedCol - 1);
            con.printText(" ");
            con.locate(st.savedRow, st.savedCol - 1);
        }
    } else {
        con.printText(st.keyIn);
    }
    st.savedRow = con.cursorRow();
    st.savedCol = con.cursorCol();
}
