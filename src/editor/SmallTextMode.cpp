#include "console/Console.h"
#include "editor/Program.h"

void Program::smallTextMode() {
    for (;;) smallTextPass();
}

void Program::smallTextPass() {
    if (st.savedRow > 24 || st.savedRow < 1) st.savedRow = 24;
    con.setCursor(1, 5, 7);
    if (st.savedCol < 1 || st.savedCol > 80) st.savedCol = 1;
    con.locate(st.savedRow, st.savedCol);
    armTraps();
    con.setTrapHandler(3, [] { throw ResumeAt{FixedPoint::keyStep}; });
    con.setTrapHandler(4, [this] { drawingCommand(&Program::boxTool); });
    if (st.keyIn == "\x1b") throw ResumeAt{FixedPoint::exitProgram};
    st.keyIn = con.inkey();
    if (st.keyIn.empty()) {
        con.idleWait();
        return;
    }
    if (st.keyIn == Key::extended(Key::up)) --st.savedRow;
    if (st.keyIn == Key::extended(Key::down)) ++st.savedRow;
    if (st.keyIn == Key::extended(Key::left)) --st.savedCol;
    if (st.keyIn == Key::extended(Key::right)) ++st.savedCol;
    if (st.keyIn.find('\0') != std::string::npos) return;
    if (st.keyIn == "\b") {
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
