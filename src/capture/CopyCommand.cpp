#include "console/Console.h"
#include "console/host/CommandInterpreter.h"
#include "editor/Program.h"

// F7: saves, then copies the capture under a typed name and ends the program.
// The name is quoted for the interpreter that runs the line, so it can only
// ever name the copy; a name that interpreter cannot quote is refused (64).
void Program::copyCommand() {
    st.saveThenReturn = 1;
    saveCommand();
    con.locate(24, 1);
    st.copyName = con.inputField("Enter NEW name of file or Enter for TEMP.BAK_");
    if (st.copyName.empty()) st.copyName = "TEMP.BAK";
    st.copyName = copyCommandLine("TEMP.SCR", st.copyName);
    con.printLine(st.copyName);
    con.runShell(st.copyName);
    con.sleepFor(2);
    throw ResumeAt{FixedPoint::exitProgram};
}
