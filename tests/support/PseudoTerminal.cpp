/*
 * Opens a master and slave pair and closes whichever ends were opened.
 */
#include "support/PseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // Returning here leaves `slave` at -1, so opened() is false.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
}

PseudoTerminal::~PseudoTerminal() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
}

termios PseudoTerminal::rawMode(termios mode) {
    cfmakeraw(&mode);
    // With both at zero, a read returns at once even without input.
    mode.c_cc[VMIN] = 0;
    mode.c_cc[VTIME] = 0;
    return mode;
}
