#include "platform/terminal/TerminalScreen.h"

#include <unistd.h>

#include <string>

#include "platform/terminal/TerminalCapabilities.h"
#include "platform/terminal/TerminalOutput.h"
#include "platform/terminal/TerminalPalette.h"

namespace {

// One frame in one write, whatever interrupts it.
void send(const std::string& bytes) {
    writeAll(STDOUT_FILENO, bytes);
}

}  // namespace

TerminalScreen::TerminalScreen(ColourDepth depth, TerminalSize size)
    : writer_(TerminalStrings::fromTerminfo(), depth, pcColoursOfTerminal()),
      clear_(withoutPadding(capability("sgr0") + capability("op") + capability("clear"))),
      size_(size) {}

bool TerminalScreen::fits() const {
    return size_.lines >= neededLines && size_.columns >= neededColumns;
}

void TerminalScreen::showNotice() {
    send(writer_.notice(size_.lines, size_.columns, "BANNERIX needs a terminal of 80 x 25.",
                        "This one is " + std::to_string(size_.columns) + " x " +
                            std::to_string(size_.lines) + ": please make it larger."));
}

void TerminalScreen::present(const TextScreen& screen) {
    last_ = &screen;
    lastCursor_ = Cursor{screen.row(), screen.col(), screen.width()};
    bool resized = size_ != drawn_;
    if (resized) {
        drawn_ = size_;
        writer_.setSize(size_.lines, size_.columns);
        writer_.forget();
    }
    if (!fits()) {
        if (resized) showNotice();
        return;
    }
    send(writer_.frame(screen));
}

void TerminalScreen::resize(TerminalSize size) {
    size_ = size;
    redraw();
}

void TerminalScreen::redraw() {
    // The terminal cleared whole in its own colours, beside and below the
    // screen too, so that nothing of what was there before stays.
    send(clear_);
    drawn_ = {-1, -1};
    writer_.forget();
    if (last_) present(*last_);
}

void TerminalScreen::releaseCursorShape() {
    if (lastCursor_) send(writer_.release(lastCursor_->row, lastCursor_->col, lastCursor_->width));
}

void TerminalScreen::handOver() {
    releaseCursorShape();
}

void TerminalScreen::takeBack() {
    // Whatever attributes the program left go with the clear.
    redraw();
}
