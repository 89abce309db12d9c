#include "console/Console.h"
#include "console/screen/TextColour.h"
#include "editor/PenLoan.h"
#include "editor/Program.h"
#include "effects/CurtainTransition.h"

namespace {
// A save abandoned by a function key before its capture is complete (a
// restart, small-text mode...) leaves the previous TEMP.SCR whole and the
// channel free for the next save.
struct UnfinishedCapture {
    Console& con;
    bool complete = false;
    ~UnfinishedCapture() {
        if (!complete) con.discardOutput(4);
    }
};
}  // namespace

// F2: rows 1 to 23, columns 1 to 78 of the screen go to TEMP.SCR, one line of
// 78 bytes each; then the curtain and the generated programs.
void Program::saveCommand() {
    // F7 or F8 pressed during a save's scan runs another save inside it; the
    // interrupted one never resumes, so its unfinished capture gives way.
    con.discardOutput(4);
    con.openOutput("TEMP.SCR", 4);
    UnfinishedCapture capture{con};
    PenLoan pen{st};
    con.setCursor(0);
    con.locate(25, 1);
    con.setColor(0, 7);
    for (st.loopIndex = 1; st.loopIndex <= 80; ++st.loopIndex) con.printText(" ");
    con.locate(25, 1);
    con.printText(" Saving screen,");
    con.setColor(TextColour::blinkingBlack);
    con.printText(" WAIT!");
    st.penRow = 1;
    st.penCol = 1;
    con.tone(900, 1);
    for (st.loopIndex = 1; st.loopIndex <= 1920; ++st.loopIndex) {
        if (st.penRow == 24) break;
        st.workValue = con.charAt(st.penRow, st.penCol);
        con.fileWriteText(4, std::string(1, static_cast<char>(st.workValue)));
        if (st.penCol == 78) {
            con.fileLineEnd(4);
            st.penCol = 80;
        }
        ++st.penCol;
        if (st.penCol == 81) {
            st.penCol = 1;
            ++st.penRow;
        }
    }
    con.tone(300, 1);
    capture.complete = true;
    con.closeAll();
    con.setColor(11, 0, 0);
    // F2 in the help viewer finds the print area at rows 2 to 24; the curtain
    // and the echo of the capture need the whole drawing area.
    con.setPrintArea(1, 24);
    curtainTransition(con, st.curtainMode);
    con.setColor(TextColour::drawingForeground, TextColour::drawingBackground);
    generatePrograms();
}
