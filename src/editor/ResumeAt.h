#pragma once

#include "console/ProgramEnd.h"

// The fixed points at which every command ends. A handler ends with
// `throw ResumeAt{point}`: everything that was running is abandoned and the
// program's run loop continues at that point.
enum class FixedPoint {
    restartProgram,
    exitProgram,
    restoreScreen,
    keyStep,
    smallTextMode,
    printClosing,
};

struct ResumeAt {
    FixedPoint point;
};
