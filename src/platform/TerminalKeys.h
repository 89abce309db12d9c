#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Key codes of the keys that ncurses has no fixed name for; each terminal
// description numbers them its own way, so they are found at start-up.
// -1: the terminal cannot send the key.
struct TerminalKeyCodes {
    int ctrlLeft = -1;
    int ctrlRight = -1;
    int ctrlEnd = -1;
};

// The key text of one input from get_wch: a key code (isKeyCode) or a
// character. Plain keys are their code page 437 code, Backspace (DEL, BS or
// the key code) is 8, and the editing, cursor and function keys are code 0
// with the PC scan code. Nothing for input that stands for no key (resize,
// characters outside code page 437, keys the editor does not know).
std::optional<std::string> decodeKey(bool isKeyCode, std::uint32_t value,
                                     const TerminalKeyCodes& codes);

// Finds the codes of the current terminal and teaches ncurses the usual
// xterm sequences its description lacks. Needs keypad mode on stdscr.
TerminalKeyCodes prepareKeys();
