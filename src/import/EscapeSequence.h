#pragma once

#include <cstddef>
#include <string_view>

#include "import/ImportCanvas.h"

// A terminal's escape sequence in what is imported (ANSI art, coloured
// text): the cursor moves are made on the canvas (up, down, forward, back,
// to a row and column, to a column, to the next or previous line, saved and
// restored); colours (SGR), erasing and modes are dropped, as is any other
// sequence. `bytes` starts with the escape byte; returns how many bytes the
// sequence takes, all that is left when it is cut short.
std::size_t applyEscape(std::string_view bytes, ImportCanvas& canvas);
