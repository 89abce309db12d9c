#pragma once

#include <string_view>

#include "console/screen/PcPalette.h"

// Which colours the screen is drawn in on this terminal. The user's choice
// (BANNERIX_PALETTE) "terminal" keeps the terminal's own 16 colours, as its
// theme shows them. Otherwise the PC's own values: exact where the terminal
// is known to take 24-bit colour (its description's RGB or Tc flag, or
// COLORTERM truecolor or 24bit), the nearest of the 256 colours where its
// description has that many or the terminal is xterm itself (TERM xterm
// or xterm-something and XTERM_VERSION set, which xterm sets for the
// programs it runs: its TERM=xterm claims 8 colours, it shows 256); and
// "pc" asks for them, as the 256 colours, where the description claims
// fewer. Any other choice is no choice.
PcColours choosePcColours(std::string_view choice, std::string_view colourTerm, int colours,
                          bool directColour, bool xtermItself = false);

// The same for the terminal of the loaded description and the environment.
PcColours pcColoursOfTerminal();
