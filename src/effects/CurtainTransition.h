#pragma once

class Console;

// CURTINS: the wipe between the program's phases. Empties the keyboard and
// switches the function-key traps off, then closes two blank edges in from the
// sides to the middle, one column pair per 50 Hz tick, ending on a 900 Hz tone.
// Leaves the whole screen blank in 0 on 9, the colours 15 on 1 with border 0,
// all files closed, the cursor at row 25, column 41, and curtainMode 0.
void curtainTransition(Console& con, int& curtainMode);
