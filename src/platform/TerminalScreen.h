#pragma once

#include <array>
#include <optional>
#include <string>

#include "console/TextScreen.h"
#include "platform/TerminalLook.h"

// Draws the text screen on the terminal through ncurses: the 25 rows at the
// top left, each cell two terminal columns wide in 40-column width, the
// colours and blink, the cursor with its position, visibility and shape. A
// terminal smaller than 80x25 shows a centred notice instead, while the
// screen goes on being kept, and gets it back whole when it grows.
class TerminalScreen {
public:
    explicit TerminalScreen(ColourDepth depth);

    // Draws the screen and sends what changed.
    void present(const TextScreen& screen);
    // Draws the last screen again whole (after a resize or when the terminal
    // comes back from another program).
    void redraw();
    // Gives the terminal's own cursor shape back, before it is closed.
    void releaseCursorShape();
    // Lends the terminal to another program: its normal mode, plain
    // attributes, a visible cursor where the screen's cursor stands, and the
    // screen as it is, so that the program writes on below what is shown.
    void handOver();
    // Takes the terminal back from that program and draws the screen whole.
    void takeBack();

    static constexpr int neededLines = TextScreen::rows;
    static constexpr int neededColumns = TextScreen::maxWidth;

private:
    bool fits() const;
    void drawGrid(const TextScreen& screen);
    void drawRow(const TextScreen& screen, int row);
    void drawChanges(const TextScreen& screen, const TextScreen& before);
    void drawNotice();
    void placeCursor(const TextScreen& screen);
    void setVisibility(int visibility);
    void setShape(int style);
    short pairFor(const CellLook& look);

    ColourDepth depth_;
    std::optional<TextScreen> last_;
    // Colour pairs handed out so far, by terminal foreground (0-15) and
    // background (0-7); -1 for none yet.
    std::array<std::array<short, 8>, 16> pairs_{};
    int nextPair_ = 1;
    int drawnLines_ = -1;  // terminal size at the last whole draw
    int drawnColumns_ = -1;
    int visibility_ = -1;  // cursor visibility last set, -1 unknown
    int shape_ = 0;        // cursor style last sent, 0 the terminal's own
    std::string shapeCapability_;
    std::string shapeReset_;
};
