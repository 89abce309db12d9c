#include "console/Console.h"
#include "editor/PenLoan.h"
#include "editor/Program.h"
#include "font/Glyph.h"
#include "tools/ShadowRule.h"

// F9: scans the drawing area in reading order and puts a light shade into the
// first blank after every run of solid characters, rewriting every visited
// cell in the colours in force.
void Program::shadowTool() {
    PenLoan pen{st};
    st.penRow = 1;
    st.penCol = 1;
    con.tone(900, 1);
    ShadowRule::scanDrawingArea(con, st.penRow, st.penCol, st.shadowScan);
    con.tone(300, 1);
    con.closeAll();
    pen.kept = true;
    st.penRow = bandTopRow;
    st.penCol = 1;
    con.locate(st.savedRow, st.savedCol);
    throw ResumeAt{FixedPoint::keyStep};
}
