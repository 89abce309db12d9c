#pragma once

#include <string>
#include <vector>

#include "cli/CliIo.h"

// Runs bannerix with arguments (the program's name not included): --help,
// --version, render or export. Returns the exit status: 0 when done, 1 when
// a file could not be read or written, 2 for a wrong command line.
int runCommandLine(const std::vector<std::string>& args, CliIo& io);

// The real setting: the standard streams, the terminal's width, the environment.
CliIo processIo();
