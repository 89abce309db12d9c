#pragma once

// The program ends at once with this status (the user break of the line editor,
// the end of the exit sequence).
struct ProgramEnd {
    int status;
};
