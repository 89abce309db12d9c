#pragma once

#include "cli/CliIo.h"
#include "cli/Options.h"

// bannerix export: a capture laid out as the start-up replays it, rows 1 to
// 23 written in a format. Returns the exit status.
int exportCommand(const CliOptions& options, CliIo& io);
