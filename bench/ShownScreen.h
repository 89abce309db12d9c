#pragma once

#include <array>
#include <cstddef>

#include "console/TextScreen.h"

// The text screen as an 80x25 terminal shows it (each cell of the 40-column
// width taking two terminal columns), and the least output that turns one
// such picture into another.
struct ShownCell {
    char32_t glyph = U' ';
    int fg = -1;  // terminal colour; -1 the terminal's own
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

struct ShownScreen {
    std::array<std::array<ShownCell, TextScreen::maxWidth>, TextScreen::rows> cells{};
    int cursorRow = 1;  // terminal row and column, from 1
    int cursorCol = 1;
    bool cursorVisible = true;
};

// A fresh terminal: blanks in its own colours, the cursor at the top left.
ShownScreen blankTerminal();

// The screen in 16 colours, as the terminal layer draws it.
ShownScreen shownScreen(const TextScreen& screen);

// The least bytes that show the change from `before` to `after`: the UTF-8
// bytes of every cell that looks different (a blank's foreground does not
// show), one cursor address per run of such cells in reading order (a run
// goes on across a row end, as the terminal's writing does), then one cursor
// address to put the cursor where it stands and a cursor visibility switch
// when that changes. Colour switches are not counted.
std::size_t leastBytes(const ShownScreen& before, const ShownScreen& after);
