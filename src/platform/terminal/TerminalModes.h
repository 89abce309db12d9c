#pragma once

#include <termios.h>

#include <string>

// The two modes of the terminal: the user's own, as the program found it,
// and the program's, in which every key comes as it is typed (no line
// editing, no echo, no signal keys, no flow control, Return as a carriage
// return, 8-bit characters), a read returns at once with what has arrived,
// and a line feed moves only down. The keypad sends its application
// sequences while the program's mode is on.
class TerminalModes {
  public:
    // Takes the user's mode from the terminal on fd; nothing is switched yet.
    explicit TerminalModes(int fd);

    const termios& user() const { return user_; }
    const termios& program() const { return program_; }
    // What switches the keypad to its application sequences.
    const std::string& keypadOn() const { return keypadOn_; }
    // The program's mode and keypad.
    void toProgram() const;
    // The keypad and the mode as the user had them.
    void toUser() const;

  private:
    int fd_;
    termios user_{};
    termios program_{};
    std::string keypadOn_;
    std::string keypadOff_;
};
