#pragma once

#include "cli/CliIo.h"
#include "cli/Options.h"

// bannerix import: a drawing made elsewhere (the operand, or standard input
// without one or with "-") becomes the capture the editor replays at its
// next start (TEMP.SCR, or -o's name, found as the editor finds its files;
// "-" for standard output). What it had to change or leave out is said on
// standard error, unless quiet. Returns the exit status.
int importCommand(const CliOptions& options, CliIo& io);
