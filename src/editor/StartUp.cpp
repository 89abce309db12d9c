#include "capture/CaptureReplay.h"
#include "console/Console.h"
#include "console/ErrorCode.h"
#include "console/screen/TextColour.h"
#include "editor/Program.h"
#include "effects/CurtainTransition.h"
#include "effects/TitleBanner.h"
#include "font/Glyph.h"

namespace {
// The capture's lines as the console's input channel delivers them.
struct CaptureChannel {
    Console& con;
    int channel;
    bool atEnd() { return con.fileAtEnd(channel); }
    std::string readLine() { return con.fileReadLine(channel); }
};
}  // namespace

void Program::startUp() {
    st = EditState{};
    con.closeAll();
    con.resetTraps();
    con.setCursor(0);
    con.setColor(14, 6, 0);
    // A restart from the 40-column read-file screen switches back before the
    // clear, so the title's field is brown across the whole screen.
    if (con.screen().width() != 80) con.setWidth(80);
    con.clearScreen();
    con.setPrintArea(1, 24);
    con.setWidth(80);
    con.tone(300, 1);
    titleBanner(con);
    st.keyIn = std::string(1, con.waitKey());
    if (st.keyIn == "\x1b") throw ResumeAt{FixedPoint::exitProgram};
    curtainTransition(con, st.curtainMode);
    st = EditState{};
    con.closeAll();
    con.setCursor(0);
    con.setErrorHandler([this] { startupErrorHandler(); });
    con.setColor(14, 4, 0);
    st.penRow = bandTopRow;
    st.penCol = 1;
    restoreScreen();
}

void Program::restoreScreen() {
    do {
        st.pollKey = con.inkey();
    } while (!st.pollKey.empty());
    con.tone(500, 1);
    con.setColor(15, 4, 0);
    con.locate(25, 1);
    for (st.loopIndex = 1; st.loopIndex <= 80; ++st.loopIndex) con.printText(" ");
    con.locate(25, 1);
    con.printText(statusLine);
    con.setColor(TextColour::drawingForeground, TextColour::drawingBackground, 0);
    con.clearPrintArea();
    if (!openCapture()) beginEditing();
    CaptureChannel capture{con, 3};
    replayCapture(con, capture, st.keyIn, st.savedRow, st.savedCol);
    editLoopHead();
}

// Without a TEMP.SCR (a first run, or one deleted while the help was shown)
// there is nothing to replay: the drawing area stays empty, silently.
bool Program::openCapture() {
    try {
        con.openInput("TEMP.SCR", 3);
    } catch (const ServiceError& failure) {
        if (failure.code != ErrorCode::fileNotFound) throw;
        return false;
    }
    return true;
}

// A capture that replays no line (an empty one, or one that starts with the
// end-of-file byte) has remembered no cursor: the cursor stays where the
// clear of the drawing area put it.
void Program::editLoopHead() {
    con.closeAll();
    if (st.savedRow > 0) con.locate(st.savedRow, st.savedCol);
    beginEditing();
}

void Program::beginEditing() {
    con.setErrorHandler([this] { editErrorHandler(); });
    throw ResumeAt{FixedPoint::keyStep};
}
