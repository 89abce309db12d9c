#include "console/Console.h"
#include "editor/Program.h"
#include "font/DrawGlyph.h"
#include "font/GlyphTable.h"

using namespace std::literals;

void Program::armTraps() {
    for (st.loopIndex = 1; st.loopIndex <= 10; ++st.loopIndex) con.trapOn(st.loopIndex);
}

// The function keys' handlers are made once; every pass of the key loop
// binds them again (kept where nothing else has bound a handler since). Each
// calls its command directly, so that the compiler may take a command called
// from one place only (F9's tool) into its handler: the throw that ends it
// then has a frame less to unwind.
void Program::makeFunctionKeys() {
    functionKeys.add(1, [] { throw ResumeAt{FixedPoint::restartProgram}; });
    functionKeys.add(2, [this] {
        if (drawingScreen()) saveAndRestart();
    });
    functionKeys.add(3, [] { throw ResumeAt{FixedPoint::smallTextMode}; });
    functionKeys.add(4, [this] {
        if (drawingScreen()) boxTool();
    });
    functionKeys.add(5, [this] { readFileCommand(); });
    functionKeys.add(6, [this] { helpCommand(); });
    functionKeys.add(7, [this] {
        if (drawingScreen()) copyCommand();
    });
    functionKeys.add(8, [this] {
        if (drawingScreen()) printCommand();
    });
    functionKeys.add(9, [this] {
        if (drawingScreen()) shadowTool();
    });
    functionKeys.add(10, [this] { shellCommand(); });
}

void Program::bindFunctionKeys() { functionKeys.bind(con); }

// F2 always ends in its message and a restart, also when it cuts into
// the save of a print or a copy, whose return it must not take.
void Program::saveAndRestart() {
    st.saveThenReturn = 0;
    saveCommand();
}

// The save, the print, the copy and the two tools work on the 80-column
// drawing. Taken while the read-file prompts have the screen at 40 columns,
// such a command is not started: its key is dropped as an unbound key is.
// Taken in the help viewer, it works over rows 1 to 24 like everywhere else.
bool Program::drawingScreen() {
    if (con.screen().width() != TextScreen::maxWidth) return false;
    wholeDrawingArea();
    return true;
}

// The print area of the drawing is rows 1 to 24; the help viewer's leaves out
// row 1. Setting it homes the cursor, so it is set only when it differs.
void Program::wholeDrawingArea() {
    const TextScreen& screen = con.screen();
    if (screen.printTop() != 1 || screen.printBottom() != 24) con.setPrintArea(1, 24);
}

// Seven bare line ends: the finished line of glyphs moves up and the band is free.
void Program::lineBreak() {
    for (st.loopIndex = 1; st.loopIndex <= 7; ++st.loopIndex) con.printLine();
}

void Program::keyStep() {
    armTraps();
    if (st.cursorHidden == 0) con.setCursor(1, 1, 14);
    st.savedRow = con.cursorRow();
    st.savedCol = con.cursorCol();
    if (st.feedFromFile == 0) st.keyIn = con.inkey();
    if (st.penCol > lastPenColumn(TextScreen::maxWidth) || st.keyIn == "\r"sv) {
        st.penCol = 1;
        lineBreak();
    }
    if (st.keyIn == "\x1b"sv) throw ResumeAt{FixedPoint::exitProgram};
    con.locate(st.penRow + 7, st.penCol);
    bindFunctionKeys();
    if (st.keyIn.empty()) return;
    drawKeyGlyph();
}

void Program::drawKeyGlyph() {
    if (st.keyIn == " "sv) {
        drawGlyph(con, st.penRow, st.penCol, *findGlyph(" "));
        return;
    }
    if (st.keyIn == "\b"sv && st.penCol > 1) --st.penCol;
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
