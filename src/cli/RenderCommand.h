#pragma once

#include "cli/CliIo.h"
#include "cli/Options.h"

// bannerix render: the text of the operands, or each line of standard input
// as soon as it is read, in the editor's glyphs. Returns the exit status.
int renderCommand(const CliOptions& options, CliIo& io);
