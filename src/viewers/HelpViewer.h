#pragma once

class Console;

// The HELP viewer: shows the help text "$$$.$$$" of the current directory (or,
// when it has none, the installed copy's) in a framed screen, a page at a time. On return the print area is rows 1 to 24
// again and no file is open.
void helpViewer(Console& con);
