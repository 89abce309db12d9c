#include "platform/terminal/TerminalModes.h"

#include "platform/terminal/TerminalCapabilities.h"

namespace {

termios programMode(termios mode) {
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
    // An interrupt character, should one come through, flushes nothing.
    mode.c_lflag |= NOFLSH;
    mode.c_iflag &=
        ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR | ISTRIP);
    mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    mode.c_cflag = (mode.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    // A look at the keyboard is one read, which returns at once.
    mode.c_cc[VMIN] = 0;
    mode.c_cc[VTIME] = 0;
    return mode;
}

}  // namespace

TerminalModes::TerminalModes(int fd)
    : fd_(fd),
      keypadOn_(withoutPadding(capability("smkx"))),
      keypadOff_(withoutPadding(capability("rmkx"))) {
    tcgetattr(fd_, &user_);
    program_ = programMode(user_);
}

void TerminalModes::toProgram() const {
    tcsetattr(fd_, TCSANOW, &program_);
    sendNow(keypadOn_);
}

void TerminalModes::toUser() const {
    sendNow(keypadOff_);
    tcsetattr(fd_, TCSANOW, &user_);
}
