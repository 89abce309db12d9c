#pragma once

#include <string>

// What ends a subcommand with status 1: a file that could not be read or
// written, a format this build cannot write, or a document a format cannot
// make (a picture too big, a library that fails). The message names the file
// and the reason in the user's terms. The format writers throw it too, so
// the command line has one failure to tell.
struct CliFailure {
    std::string message;
};
