#include "console/Console.h"
#include "editor/Program.h"

// F10: the host's command interpreter on the editor's terminal; the editor
// starts again when the user leaves it.
void Program::shellCommand() {
    con.setColor(11, 0, 0);
    con.clearScreen();
    con.printLine("Type EXIT to return to BANNERIX...");
    con.runShell("");
    throw ResumeAt{FixedPoint::restartProgram};
}
