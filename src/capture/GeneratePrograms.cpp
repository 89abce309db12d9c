/*
 * Reads TEMP.SCR once and writes each line to both program files as a quoted string after a "?".
 * It then either returns to a caller with more to do or shows closing messages, waits for a key
 * and restarts the program by throwing.
 */
#include "console/Console.h"
#include "editor/Program.h"

// Writes TEMP-I.BAS (numbered lines) and TEMP-C.BAS (unnumbered), one PRINT
// line for each line of TEMP.SCR, echoing each line on the screen.
void Program::generatePrograms() {
    con.openInput("TEMP.SCR", 3);
    con.openOutput("TEMP-I.BAS", 4);
    con.openOutput("TEMP-C.BAS", 5);
    while (!con.fileAtEnd(3)) {
        st.keyIn = con.fileReadLine(3);
        con.printText(st.keyIn);
        // Counted up before it is written, so the first number is one more than lineNo held on
        // entry.
        ++st.lineNo;
        con.fileWriteNumber(4, st.lineNo);
        con.fileWriteText(4, "?");
        con.fileWriteQuoted(4, st.keyIn);
        con.fileWriteText(5, "?");
        con.fileWriteQuoted(5, st.keyIn);
    }
    // Set by commands that go on after the save, such as printCommand; cleared here so that it
    // serves one save only.
    if (st.saveThenReturn == 1) {
        st.saveThenReturn = 0;
        con.closeAll();
        return;
    }
    con.closeAll();
    con.sleepFor(2);
    con.printLine("The name of this new ASCII file is TEMP.SCR");
    con.printLine("You can use any ASCII Editor to edit this file further.");
    con.printLine("Once you do, BANNERIX can no longer utilize the file.");
    con.printLine("After editing TEMP.SCR with an ASCII editor, RENAME the file.");
    con.printLine();
    con.printText("Enter to resume...");
    st.keyIn = std::string(1, con.waitKey());
    throw ResumeAt{FixedPoint::restartProgram};
}
