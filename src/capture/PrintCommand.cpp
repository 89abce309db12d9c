/*
 * Feeds the freshly saved TEMP.SCR to the printer line by line, then restarts the program by
 * throwing instead of returning.
 */
#include "console/Console.h"
#include "editor/Program.h"

// F8: saves, then sends the capture to the printer, one page.
void Program::printCommand() {
    // Makes generatePrograms, the last step of saveCommand, return here instead of throwing to a
    // restart.
    st.saveThenReturn = 1;
    saveCommand();
    con.setErrorHandler([this] { printerErrorHandler(); });
    con.closeAll();
    con.openInput("TEMP.SCR", 3);
    con.setColor(15);
    con.locate(24, 1);
    con.printText("Start Printer...");
    con.tone(300, 1);
    while (!con.fileAtEnd(3)) {
        st.keyIn = con.fileReadLine(3);
        con.printerText(st.keyIn, false);
    }
    con.printerText("\f", true);
    con.closeAll();
    con.printText("   Press Enter when printer stops...");
    con.sleepFor(0);
    throw ResumeAt{FixedPoint::restartProgram};
}
