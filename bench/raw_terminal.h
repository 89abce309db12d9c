/* Raw mode for the bench's own small programs on a pseudo-terminal. */
#ifndef BANNERIX_BENCH_RAW_TERMINAL_H
#define BANNERIX_BENCH_RAW_TERMINAL_H

#include <termios.h>
#include <unistd.h>

/* Puts standard input in raw mode; returns the mode to give back. */
static inline struct termios enterRawMode(void) {
    struct termios original, raw;
    tcgetattr(STDIN_FILENO, &original);
    raw = original;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    return original;
}

static inline void leaveRawMode(const struct termios* original) {
    tcsetattr(STDIN_FILENO, TCSANOW, original);
}

#endif
