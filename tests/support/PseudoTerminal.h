#pragma once

#include <termios.h>

// A pseudo-terminal for the tests that play the terminal's far end: what a
// test writes on the master arrives at the slave, and what the program
// writes on the slave can be read on the master. Both ends are closed with
// it; `opened()` says whether it could be made.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool opened() const { return master >= 0 && slave >= 0; }
    // The slave's mode, as a program in raw mode that reads without waiting
    // has it.
    static termios rawMode(termios mode);

    int master = -1;
    int slave = -1;
};
