/*
 * Restarts or ends the editor, and decides after a failure which of the two follows. Nothing here
 * returns to its caller: control leaves by a throw that Program::run catches, or passes into
 * another function that does not return.
 */
#include "console/Console.h"
#include "console/ErrorCode.h"
#include "console/screen/TextColour.h"
#include "editor/Program.h"

void Program::restartProgram() {
    st = EditState{};
    con.setErrorHandler(nullptr);
    con.resetTraps();
    con.closeAll();
    startUp();
}

void Program::exitProgram() {
    con.setCursor(1, 6, 7);
    con.setColor(11, 0, 0);
    con.tone(900, 1);
    con.sleepFor(1);
    con.clearScreen();
    con.present();
    throw ProgramEnd{0};
}

// Failures of the replay (an unreadable TEMP.SCR) are passed over: editing
// goes on in the main loop, where every later failure is reported.
void Program::startupErrorHandler() { beginEditing(); }

void Program::editErrorHandler() {
    con.setColor(TextColour::blinkingBrightWhite);
    con.setCursor(0);
    con.tone(900, 1);
    int code = con.errorCode();
    // A missing file costs only a restart, which zeroes the editor's state; other codes end the
    // program.
    if (code == ErrorCode::fileNotFound || code == ErrorCode::pathNotFound) {
        con.locate(24, 1);
        con.printText("File or path not found!               ");
        con.sleepFor(3);
        throw ResumeAt{FixedPoint::restartProgram};
    }
    con.locate(23, 1);
    con.printText(" BASIC ERROR #");
    con.printNumber(code);
    con.printLine("            ");
    throw ResumeAt{FixedPoint::exitProgram};
}

void Program::printerErrorHandler() {
    con.closeAll();
    con.locate(24, 1);
    con.setColor(TextColour::blinkingLightRed);
    con.printText("Printer not on line!");
    con.tone(900, 1);
    throw ResumeAt{FixedPoint::printClosing};
}

void Program::printClosing() {
    // After a printer failure this continues the message on its row, since the run loop enters
    // here without touching cursor or colour.
    con.printText("   Enter to continue...");
    con.sleepFor(0);
    throw ResumeAt{FixedPoint::restartProgram};
}
