#include "platform/terminal/TerminalScreen.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/terminal/Curses.h"
#include "platform/terminal/TerminalCapabilities.h"

namespace {

// One frame in one write, whatever interrupts it.
void send(const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(STDOUT_FILENO, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

TerminalScreen::TerminalScreen(ColourDepth depth)
    : writer_(TerminalStrings::fromTerminfo(), depth) {}

bool TerminalScreen::fits() const {
    return getmaxy(stdscr) >= neededLines && getmaxx(stdscr) >= neededColumns;
}

void TerminalScreen::showNotice() {
    int lines = getmaxy(stdscr);
    int columns = getmaxx(stdscr);
    send(writer_.notice(lines, columns, "BANNERIX needs a terminal of 80 x 25.",
                        "This one is " + std::to_string(columns) + " x " + std::to_string(lines) +
                            ": please make it larger."));
}

void TerminalScreen::present(const TextScreen& screen) {
    if (last_) {
        last_->catchUp(screen);
    } else {
        last_ = screen;
    }
    int height = getmaxy(stdscr);
    int width = getmaxx(stdscr);
    bool resized = height != drawnLines_ || width != drawnColumns_;
    if (resized) {
        drawnLines_ = height;
        drawnColumns_ = width;
        writer_.setSize(height, width);
        writer_.forget();
    }
    if (!fits()) {
        if (resized) showNotice();
        return;
    }
    send(writer_.frame(screen));
}

void TerminalScreen::redraw() {
    // ncurses has been told the new size; its refresh clears the terminal
    // whole, beside and below the screen too.
    refresh();
    drawnLines_ = -1;
    writer_.forget();
    if (last_) {
        TextScreen screen = *last_;
        present(screen);
    }
}

void TerminalScreen::releaseCursorShape() {
    if (last_) send(writer_.release(*last_));
}

void TerminalScreen::handOver() {
    releaseCursorShape();
    def_prog_mode();
    reset_shell_mode();
}

void TerminalScreen::takeBack() {
    reset_prog_mode();
    // Whatever attributes the program left, back to plain ones.
    sendNow(capability("sgr0") + capability("op"));
    redraw();
}
