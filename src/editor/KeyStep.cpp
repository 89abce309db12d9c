#include "console/Console.h"
#include "editor/Program.h"
#include "font/DrawGlyph.h"
#include "font/GlyphTable.h"

void Program::armTraps() {
    for (st.loopIndex = 1; st.loopIndex <= 10; ++st.loopIndex) con.trapOn(st.loopIndex);
}

void Program::bindFunctionKeys() {
    con.setTrapHandler(1, [] { throw ResumeAt{FixedPoint::restartProgram}; });
    con.setTrapHandler(2, [this] { saveCommand(); });
    con.setTrapHandler(3, [] { throw ResumeAt{FixedPoint::smallTextMode}; });
    con.setTrapHandler(4, [this] { boxTool(); });
    con.setTrapHandler(5, [this] { readFileCommand(); });
    con.setTrapHandler(6, [this] { helpCommand(); });
    con.setTrapHandler(7, [this] { copyCommand(); });
    con.setTrapHandler(8, [this] { printCommand(); });
    con.setTrapHandler(9, [this] { shadowTool(); });
    con.setTrapHandler(10, [this] { shellCommand(); });
}

// Seven bare line ends: the finished line of glyphs moves up and the band is free.
void Program::lineBreak() {
    for (st.loopIndex = 1; st.loopIndex <= 7; ++st.loopIndex) con.printText("", true);
}

void Program::keyStep() {
    armTraps();
    if (st.cursorHidden == 0) con.setCursor(1, 1, 14);
    st.savedRow = con.cursorRow();
    st.savedCol = con.cursorCol();
    if (st.feedFromFile == 0) st.keyIn = con.inkey();
    if (st.penCol > 70 || st.keyIn == "\r") {
        st.penCol = 1;
        lineBreak();
    }
    if (st.keyIn == "\x1b") throw ResumeAt{FixedPoint::exitProgram};
    con.locate(st.penRow + 7, st.penCol);
    bindFunctionKeys();
    if (st.keyIn.empty()) return;
    drawKeyGlyph();
}

void Program::drawKeyGlyph() {
    if (st.keyIn == " ") {
        drawGlyph(con, st.penRow, st.penCol, *findGlyph(" "));
        return;
    }
    if (st.keyIn == "\b" && st.penCol > 1) --st.penCol;
    if (const Glyph* glyph = findGlyph(st.keyIn)) drawGlyph(con, st.penRow, st.penCol, *glyph);
}

// The first pass without a key still moves the remembered cursor (to the
// cursor that the last glyph or the loop head left); only from the second
// such pass on is every pass the same, and the loop may block until a key or
// a trap comes. Commands that start then see the cursor a spinning loop
// would have left them: row 25 under the pen.
void Program::keyStepLoop() {
    bool settled = false;
    for (;;) {
        keyStep();
        if (!st.keyIn.empty()) {
            settled = false;
            continue;
        }
        if (settled) con.idleWait();
        settled = true;
    }
}
