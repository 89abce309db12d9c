#include "editor/Program.h"

#include "console/Console.h"
#include "console/ErrorCode.h"

Program::Program(Console& console) : con(console) {
    makeFunctionKeys();
    makeSmallTextKeys();
}

int Program::run() {
    FixedPoint next = FixedPoint::restartProgram;
    for (;;) {
        try {
            enter(next);
        } catch (const ResumeAt& resume) {
            next = resume.point;
        } catch (const ServiceError& failure) {
            next = recover(failure.code);
        } catch (const ProgramEnd& end) {
            return end.status;
        }
    }
}

void Program::enter(FixedPoint point) {
    switch (point) {
        case FixedPoint::restartProgram: restartProgram();
        case FixedPoint::exitProgram: exitProgram();
        case FixedPoint::restoreScreen: restoreScreen();
        case FixedPoint::keyStep:
            editingScreen();
            keyStepLoop();
        case FixedPoint::smallTextMode:
            editingScreen();
            smallTextMode();
        case FixedPoint::printClosing: printClosing();
    }
}

// Editing goes on at 80 columns over rows 1 to 24 only: a command abandoned
// at the read-file prompts leaves the 40-column screen behind, one abandoned
// in the help viewer its text area, and whatever continues in the main loop
// or in small-text mode puts the drawing's screen back on the way in.
void Program::editingScreen() {
    con.restoreFullWidth();
    wholeDrawingArea();
}

// The failed step is already abandoned; the active handler decides where the
// program goes on. A handler never returns into the failed step.
FixedPoint Program::recover(int code) {
    if (errorTrapWatch) errorTrapWatch(code);
    if (!con.hasErrorHandler()) throw UnhandledError{code};
    try {
        con.handleError(code);
    } catch (const ResumeAt& resume) {
        return resume.point;
    } catch (const ServiceError& failure) {
        throw UnhandledError{failure.code};
    }
    return FixedPoint::keyStep;
}
