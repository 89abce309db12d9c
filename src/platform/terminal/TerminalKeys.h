#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// What came at once after an Escape that ncurses did not take for a key
// (the tail): nothing is a lone Escape; a letter or digit is that key with
// Alt (code 0 and the PC scan code of Alt and the key); a control sequence
// of a key the terminal description does not know ("[" or "O" and the rest)
// is no key, so that it can never pass for an Escape and typed text.
// escapeTailComplete tells whether the tail needs no more characters.
bool escapeTailComplete(std::u32string_view tail);
std::optional<std::string> decodeEscapeTail(std::u32string_view tail);

// Finds the codes of the current terminal and teaches ncurses the usual
// xterm sequences its description lacks. Needs keypad mode on stdscr.
TerminalKeyCodes prepareKeys();
