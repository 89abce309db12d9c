#pragma once

class Console;

// Draws the title screen on the cleared yellow-on-brown screen: the program's
// name in shadowed block letters on rows 8 to 13, four credit lines on rows 17
// to 20, and a red frame of rows 1 and 25 and two-column bars at both sides.
// Returns with the colours 0 on 4 and the cursor past the last cell of row 24.
void titleBanner(Console& con);
