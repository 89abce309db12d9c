#pragma once

#include <string_view>

struct termios;

// Puts the terminal back however the program ends: any signal whose default
// action ends the process (only SIGKILL cannot be caught), std::terminate or
// exit() without the normal shutdown. While armed, SIGPIPE and SIGXFSZ are
// ignored, so that a write into a pipe nobody reads or past the file size
// limit fails with its error instead of ending the program. The restore writes
// a prepared reset sequence (attributes, colours, cursor shape and
// visibility, keypad, the normal screen) and the terminal's original mode,
// using only calls that are safe in a signal handler; a signal then takes its
// default action, so the process still ends as the signal says. A stop from
// outside (SIGTSTP) gives the terminal back the same way before the process
// stops, and the continue (SIGCONT) brings the program's terminal back.
namespace TerminalGuard {

// Arms the guard for the terminal on inputFd/outputFd. `reset` is cut to a
// few hundred bytes.
void arm(int inputFd, int outputFd, const termios& original, std::string_view reset);

// The terminal has been put back the normal way: removes the handlers.
void disarm();

// The reset sequence from now on (the terminal's size changed).
void setReset(std::string_view reset);

// What a continue after a stop sets: the program's mode and the sequence
// that readies the terminal for it (cut to a few hundred bytes).
void setResume(const termios& program, std::string_view ready);

// While another program has the terminal, a stop and continue leave the
// terminal as they find it.
void setHandedOver(bool handedOver);

// True once after a continue brought the program's terminal back: its
// screen is to be drawn whole.
bool takeContinued();

// Puts the terminal back the normal way, as a restore does, and removes the
// handlers.
void release();

// Puts the terminal back now, once; does nothing when not armed.
void restoreNow();

// The terminal has gone (hung up) without a SIGHUP reaching this process:
// ends it as that signal would.
[[noreturn]] void endAsHungUp();

}  // namespace TerminalGuard
