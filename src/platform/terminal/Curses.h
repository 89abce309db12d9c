#pragma once

// ncurses without its function-like macros (border, move, timeout, clear...),
// which would rewrite ordinary names of the program; every one of them is
// also a real function.
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS
#endif
#include <curses.h>
