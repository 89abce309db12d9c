/*
 * Asks the system whether standard output is a terminal and how many columns its window has.
 */
#include "platform/host/StandardOutput.h"

#include <sys/ioctl.h>
#include <unistd.h>

bool StandardOutput::isTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

int StandardOutput::terminalColumns() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
    return size.ws_col;
}
