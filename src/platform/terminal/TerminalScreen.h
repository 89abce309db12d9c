#pragma once

#include <optional>
#include <string>

#include "console/screen/TextScreen.h"
#include "platform/terminal/TerminalLook.h"
#include "platform/terminal/TerminalWriter.h"

// The size of the terminal, in lines and columns.
struct TerminalSize {
    int lines;
    int columns;
    bool operator==(const TerminalSize&) const = default;
};

// Shows the text screen on the terminal through the terminal writer, one
// write a frame: the 25 rows at the top left, each cell two terminal columns
// wide in 40-column width, the colours and blink, the cursor with its
// position, visibility and shape. A terminal smaller than 80x25 shows a
// centred notice instead, while the screen goes on being kept, and gets it
// back whole when it grows.
class TerminalScreen {
public:
    // For the terminal described by the loaded description, of the given
    // size, in the colours chosen for it (pcColoursOfTerminal).
    TerminalScreen(ColourDepth depth, TerminalSize size);

    // Sends what changed.
    void present(const TextScreen& screen);
    // The terminal has this size now: the last screen drawn again whole.
    void resize(TerminalSize size);
    TerminalSize size() const { return size_; }
    // Clears the terminal and draws the last screen again whole (when the
    // terminal comes back from another program).
    void redraw();
    // Gives the terminal's own cursor shape back, with plain attributes and
    // its cursor shown, before it is closed.
    void releaseCursorShape();
    // Readies the terminal for another program: plain attributes, a visible
    // cursor where the screen's cursor stands, and the screen as it is, so
    // that the program writes on below what is shown.
    void handOver();
    // Takes the terminal back from that program and draws the screen whole.
    void takeBack();

    // Whether the terminal is large enough for the screen (else it shows the notice).
    bool fits() const;

    static constexpr int neededLines = TextScreen::rows;
    static constexpr int neededColumns = TextScreen::maxWidth;

private:
    void showNotice();

    TerminalWriter writer_;
    // The screen last presented, for a redraw: the console's own, which
    // outlives every redraw; a copy would double the memory a frame touches.
    const TextScreen* last_ = nullptr;
    // Where its cursor stood, for the release at the very end, which comes
    // after the console and its screen are gone.
    struct Cursor {
        int row;
        int col;
        int width;
    };
    std::optional<Cursor> lastCursor_;
    std::string clear_;  // plain attributes, the terminal's own colours, a clear
    TerminalSize size_;
    TerminalSize drawn_{-1, -1};  // the terminal's size at the last whole draw
};
